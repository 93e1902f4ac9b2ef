#!/usr/bin/env bash
# The line that skips the XWayland test under a sway that reads wtype's keys in another keymap
# names the sway, the key typed and the keys that came, whole.
set -euo pipefail
source "$(dirname "$0")/keymap_skip.sh"
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
printf 'zrout.play: game: new, player at 120,80\n' >"$trace"
printf 'zrout.play: key: Esc to Form2\n%.0s' 1 2 3 4 >>"$trace"
printf 'zrout.play: key: Shift+Esc to Form2\n' >>"$trace"
fails=0
check() {
    [[ $1 == "$2" ]] && return 0
    echo "FAIL: the message is \"$1\", not \"$2\"" >&2
    fails=$((fails + 1))
}
check "$(keymap_skip_message '{"human_readable": "1.10.1", "variant": "sway", "major": 1}' "$trace" d)" \
    "SKIP: sway 1.10.1: its XWayland reads wtype's keys in another keymap; d came as: 4 key: Esc to Form2; 1 key: Shift+Esc to Form2"
check "$(keymap_skip_message '' "$trace" y)" \
    "SKIP: sway (its version unknown): its XWayland reads wtype's keys in another keymap; y came as: 4 key: Esc to Form2; 1 key: Shift+Esc to Form2"
((fails == 0)) && echo "2 passed, 0 failed"
