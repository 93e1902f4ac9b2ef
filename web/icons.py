"""Writes the web app's icons, icon-192.png and icon-512.png, from the Windows program's icon: its
64 and 128 px images (16 colours, with their masks) scaled by whole pixels, 3 and 4 times.
    python3 icons.py zrout.ico FOLDER"""

import struct
import sys
import zlib


def images(ico):
    """{size: rows of (r, g, b, a)} of each 4-bit image in the icon."""
    count = struct.unpack_from("<H", ico, 4)[0]
    found = {}
    for i in range(count):
        width, _, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        width = width or 256
        header, w, h, _, depth = struct.unpack_from("<IiiHH", ico, offset)
        if depth != 4:
            continue
        palette = ico[offset + header:offset + header + 64]
        pixels = offset + header + 64
        stride = (width * 4 + 31) // 32 * 4
        mask = pixels + stride * width
        mask_stride = (width + 31) // 32 * 4
        rows = []
        for y in range(width - 1, -1, -1):  # (bottom up)
            row = []
            for x in range(width):
                byte = ico[pixels + y * stride + x // 2]
                index = byte >> 4 if x % 2 == 0 else byte & 15
                b, g, r = palette[index * 4:index * 4 + 3]
                clear = ico[mask + y * mask_stride + x // 8] >> (7 - x % 8) & 1
                row.append((r, g, b, 0 if clear else 255))
            rows.append(row)
        found[width] = rows
    return found


def png(rows, times):
    raw = b"".join(b"\0" + bytes(c for pixel in row for _ in range(times) for c in pixel)
                   for row in rows for _ in range(times))
    size = len(rows) * times

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    with open(sys.argv[1], "rb") as file:
        found = images(file.read())
    for size, source in [(192, 64), (512, 128)]:
        with open(f"{sys.argv[2]}/icon-{size}.png", "wb") as out:
            out.write(png(found[source], size // source))


if __name__ == "__main__":
    main()
