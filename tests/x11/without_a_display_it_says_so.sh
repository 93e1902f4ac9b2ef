#!/usr/bin/env bash
# With no display to open, or a dead one, the game says so in one line and exits with 1.
set -euo pipefail
: "${ZROUT:?}"
for display in "" ":987"; do
    err=$(mktemp)
    status=0
    env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM= "$ZROUT" 2>"$err" || status=$?
    lines=$(wc -l <"$err")
    echo "DISPLAY='$display': status $status, stderr: $(cat "$err")"
    [[ $status == 1 ]] || { echo "FAIL: status $status"; exit 1; }
    [[ $lines == 1 ]] || { echo "FAIL: $lines lines on stderr"; exit 1; }
    grep -q "zrout: cannot open a window" "$err" || { echo "FAIL: unclear message"; exit 1; }
    rm -f "$err"
done
echo "1 passed, 0 failed"
