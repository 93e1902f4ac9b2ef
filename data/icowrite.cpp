// Writes the application icon as a Windows icon file: the 32 x 32, 16-colour picture as it is,
// and for the shell the same picture at 16, 48, 64 and 128 pixels, nearest pixel for pixel,
// each in the same 16 colours.
//   icowrite OUT.ico
#include "icon.xpm"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A square picture, its pixels row by row from the top, so pixel (x, y) is at y * size + x.
struct Picture {
    int size = 0;
    std::vector<int> pixels; // palette index, or -1 where transparent
};

// The one output buffer that u8, u16 and u32 append to. image() borrows it for a while, so the
// order of calls is the order of bytes in the file.
std::vector<std::uint8_t> bytes;
void u8(unsigned v) {
    bytes.push_back(std::uint8_t(v));
}
// Low byte first, as the icon format wants it; u32 builds on this, so u32(40) appends 40, 0, 0, 0.
void u16(unsigned v) {
    u8(v & 0xff), u8(v >> 8);
}
void u32(std::uint32_t v) {
    u16(v & 0xffff), u16(v >> 16);
}

// The bitmap of one size: its header, the palette, the colours (4 bits a pixel) and the mask,
// rows bottom up, each padded to 32 bits.
std::vector<std::uint8_t> image(const Picture& p, const std::vector<std::uint32_t>& palette) {
    // Sets aside what the buffer holds, so that the writers below fill an empty one; the swap at
    // the end restores it and leaves this bitmap in saved.
    std::vector<std::uint8_t> saved;
    std::swap(saved, bytes);
    // Bytes in a row, rounded up to whole 32-bit words: at size 48, 24 for the colours and 8 for
    // the mask.
    const int colourRow = (p.size * 4 + 31) / 32 * 4, maskRow = (p.size + 31) / 32 * 4;
    // The height is given doubled because it counts the colour rows and the mask rows together.
    u32(40), u32(std::uint32_t(p.size)), u32(std::uint32_t(p.size * 2)), u16(1), u16(4), u32(0);
    u32(std::uint32_t((colourRow + maskRow) * p.size)), u32(0), u32(0), u32(16), u32(0);
    // The header promises 16 colours, so a shorter palette is filled up with black. Each entry
    // goes blue, green, red, zero.
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = i < int(palette.size()) ? palette[std::size_t(i)] : 0;
        u8(rgb & 0xff), u8((rgb >> 8) & 0xff), u8(rgb >> 16), u8(0);
    }
    for (int y = p.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(colourRow), 0);
        for (int x = 0; x < p.size; ++x) {
            // A transparent pixel has no colour of its own and takes index 0; its bit in the mask
            // below marks it.
            const int index = std::max(p.pixels[std::size_t(y * p.size + x)], 0);
            // The left pixel of each pair goes in the high four bits.
            row[std::size_t(x / 2)] |= std::uint8_t(x % 2 ? index : index << 4);
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    for (int y = p.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskRow), 0);
        for (int x = 0; x < p.size; ++x)
            if (p.pixels[std::size_t(y * p.size + x)] < 0)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    std::swap(saved, bytes);
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    int width = 0, height = 0, colours = 0, perPixel = 0;
    std::sscanf(zrout_icon_xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel);
    // A Picture is square, the lookup below takes one character a pixel, and an index must fit in
    // 4 bits.
    if (width != height || perPixel != 1 || colours > 16)
        return 1;
    std::map<char, int> index;
    std::vector<std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const char* line = zrout_icon_xpm[i];
        const char* hash = std::strchr(line, '#');
        if (hash) {
            index[line[0]] = int(palette.size());
            palette.push_back(std::uint32_t(std::stoul(hash + 1, nullptr, 16)));
        } else {
            index[line[0]] = -1; // None
        }
    }
    Picture original{width, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            original.pixels.push_back(index.at(zrout_icon_xpm[1 + colours + y][x]));

    std::vector<std::vector<std::uint8_t>> images;
    const int sizes[] = {16, 32, 48, 64, 128};
    for (int size : sizes) {
        // Division comes before the multiplication by width, to land on a whole source row. At
        // size 48, x = 47 takes column 47 * 32 / 48 = 31.
        Picture p{size, {}};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                p.pixels.push_back(
                    original.pixels[std::size_t(y * height / size * width + x * width / size)]);
        images.push_back(image(p, palette));
    }
    u16(0), u16(1), u16(unsigned(images.size()));
    // The first bitmap follows the 6-byte header and the 16-byte entries: 86 for five sizes.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        u8(sizes[i] & 0xff), u8(sizes[i] & 0xff), u8(16), u8(0), u16(1), u16(4);
        u32(std::uint32_t(images[i].size())), u32(offset);
        offset += std::uint32_t(images[i].size());
    }
    // Must keep the order of the entries, whose offsets were summed that way.
    for (const auto& image : images)
        bytes.insert(bytes.end(), image.begin(), image.end());
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closes the file even after a short write, and counts a failed close as failure, since
    // buffered bytes may be written only then.
    return out && std::fclose(out) == 0 && ok ? 0 : 1;
}
