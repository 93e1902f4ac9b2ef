#!/usr/bin/env bash
# The manual pages given render through man and through groff with all warnings on, without
# a single warning, and say what a player looks for in them.
set -euo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for page in "$@"; do
    [[ -s $page ]] || { echo "FAIL: $page missing"; exit 1; }
    warnings=$(zcat -f "$page" | groff -ww -man -Tutf8 -z 2>&1)
    [[ -z $warnings ]] || { echo "FAIL: groff warns on $page: $warnings"; exit 1; }
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>"$err")
    [[ ! -s $err ]] || { echo "FAIL: man warns on $page: $(cat "$err")"; exit 1; }
    for word in ZROUT --help --version DISPLAY WAYLAND_DISPLAY LANG; do
        grep -qF -- "$word" <<<"$text" || { echo "FAIL: $page does not mention $word"; exit 1; }
    done
    echo "$page renders: $(head -c 60 <<<"$text" | tr -s ' \n' ' ')"
done
echo "1 passed, 0 failed"
