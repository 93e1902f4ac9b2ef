#!/usr/bin/env bash
# cmake --install puts the program, its launcher, its metadata and its icons where the desktop
# looks for them, and the desktop's own validators accept the launcher and the metadata.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=cz.zrout.Zrout
for f in bin/zrout share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
    share/man/man6/zrout.6.gz share/man/cs/man6/zrout.6.gz \
    share/doc/zrout/copyright share/doc/zrout/changelog.gz; do
    [[ -s $prefix/$f ]] || { echo "FAIL: $f not installed"; exit 1; }
done
file "$prefix/share/icons/hicolor/32x32/apps/$id.png" 2>/dev/null | grep -q "32 x 32" ||
    [[ ! -x /usr/bin/file ]] || { echo "FAIL: the small icon is not 32 x 32"; exit 1; }
grep -q '^License: Expat$' "$prefix/share/doc/zrout/copyright" || { echo "FAIL: no licence"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
# The project has no public home yet, and AppStream 1.0 warns of the missing address; that one
# warning is let through by name, nothing else (AppStream 0.16 neither warns nor knows the tag).
override=()
version=$(appstreamcli --version | awk '{print $NF}')
dpkg --compare-versions "$version" lt 1.0 || override=(--override=url-homepage-missing=info)
appstreamcli validate --no-net --pedantic "${override[@]}" "$prefix/share/metainfo/$id.metainfo.xml"
echo "1 passed, 0 failed"
