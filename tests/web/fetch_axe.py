"""Fetches axe-core, the accessibility audit that the page's tests run, from npm's registry into
FOLDER/axe.min.js, once: the version pinned here, its package checked against the integrity
that the registry gives for it. A folder that has it already is left alone; without the
registry, it says so, and the audit's tests are skipped.
    fetch_axe.py FOLDER"""

import base64
import hashlib
import io
import json
import os
import sys
import tarfile
import urllib.request

VERSION = "4.14.1"
REGISTRY = "https://registry.npmjs.org/axe-core/"


def main():
    folder = sys.argv[1]
    target = os.path.join(folder, "axe.min.js")
    if os.path.exists(os.path.join(folder, f"axe-{VERSION}")) and os.path.exists(target):
        return 0
    try:
        with urllib.request.urlopen(REGISTRY + VERSION, timeout=30) as answer:
            dist = json.load(answer)["dist"]
        with urllib.request.urlopen(dist["tarball"], timeout=60) as answer:
            package = answer.read()
    except OSError as error:
        print(f"fetch_axe: npm's registry could not be reached ({error}): the audit is skipped")
        return 0
    kind, digest = dist["integrity"].split("-", 1)
    if kind != "sha512" or base64.b64encode(hashlib.sha512(package).digest()).decode() != digest:
        print("fetch_axe: the package is not the one the registry describes", file=sys.stderr)
        return 1
    with tarfile.open(fileobj=io.BytesIO(package)) as archive:
        source = archive.extractfile("package/axe.min.js").read()
    os.makedirs(folder, exist_ok=True)
    with open(target + ".new", "wb") as out:
        out.write(source)
    os.replace(target + ".new", target)
    open(os.path.join(folder, f"axe-{VERSION}"), "w").close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
