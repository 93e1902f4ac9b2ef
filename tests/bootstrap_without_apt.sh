#!/usr/bin/env bash
# On a system without apt, script/bootstrap installs nothing: it names what to install, one line
# per need (and for the test suite, that it wants Debian), and stops with status 1.
# ZROUT_NO_BOOTSTRAP=1 lets it, and so every script, go on with what is installed.
set -euo pipefail
bootstrap=$(cd "$(dirname "$0")/.." && pwd)/script/bootstrap
nothing=$(mktemp -d) # a PATH with no apt-get, no dpkg-query, no program at all
trap 'rm -rf "$nothing"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# bootstrap GROUP...: what it says with apt hidden from it, and its status
bootstrap() { env -i PATH="$nothing" ${NO_BOOTSTRAP:+ZROUT_NO_BOOTSTRAP=1} /bin/bash "$bootstrap" "$@" 2>&1; }

status=0
said=$(bootstrap run) || status=$?
echo "$said"
[[ $status == 1 ]] || fail "status $status, not 1"
for need in "C++20 compiler" "CMake 3.20 or later" "Qt 6 Base 6.4 or later, with its X11 (xcb) and Wayland platforms" \
    "xcb headers" "Liberation fonts"; do
    [[ $(grep -c -F -e "$need" <<<"$said") == 1 ]] || fail "no line of its own for: $need"
done
grep -q "Debian's tools" <<<"$said" && fail "the player was sent to Debian for the tests"
grep -q "ZROUT_NO_BOOTSTRAP=1" <<<"$said" || fail "nothing said of how to go on"

status=0
said=$(bootstrap test) || status=$?
[[ $status == 1 ]] || fail "status $status for the test suite, not 1"
grep -q "Debian's tools" <<<"$said" || fail "the test suite's needs were not named: $said"

status=0
said=$(NO_BOOTSTRAP=1 bootstrap run) || status=$?
[[ $status == 0 && -z $said ]] || fail "with ZROUT_NO_BOOTSTRAP=1: status $status, said '$said'"
echo "1 passed, 0 failed"
