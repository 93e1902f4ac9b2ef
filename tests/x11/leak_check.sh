#!/usr/bin/env bash
# The real program under valgrind memcheck in a real window: a few moves, a capture answered
# Yes, another answered No. Nothing may be definitely lost in our own code.
source "$(dirname "$0")/lib.sh"
rm -f "$ARTIFACTS"/valgrind.*.log
# one log a process: the session bus library forks a helper when there is no bus
# valgrind.supp: what Qt itself keeps, named and explained there
export ZROUT_WRAPPER="valgrind --leak-check=full --show-leak-kinds=definite --num-callers=40 --suppressions=$(dirname "$0")/valgrind.supp --log-file=$ARTIFACTS/valgrind.%p.log"
export START_TIMEOUT=120 END_TIMEOUT=1200
start_x
start_game

xdotool key --delay 100 d d s s a w
for answer in y n; do
    dialog=$(wait_window Confirm 300) || fail "no capture question"
    wait_focus "$dialog"
    sleep 1
    xdotool key "$answer"
    [[ $answer == y ]] && { sleep 1; wait_game_focus; xdotool key --delay 100 w a; }
done
status=$(game_status)
[[ $status == 0 ]] || fail "the game ended with status $status"

# A definitely-lost record is ours when a frame of its stack is in one of our sources or,
# lacking line information, in our binary.
sources=$(cd "$(dirname "$0")/../.." && ls game window | grep -E '\.(cpp|h)$' | sed 's/\./\\./' | paste -sd'|')
for log in "$ARTIFACTS"/valgrind.*.log; do
    echo "$(basename "$log"): $(grep -m1 'Command:' "$log" | sed 's/.*Command: //')"
    grep -E "definitely lost:|indirectly lost:|possibly lost:|ERROR SUMMARY" "$log" | sed 's/^==[0-9]*== */    /'
    ours=$(awk -v ours="\\((${sources}):[0-9]+\\)|window/zrout\\)" '
        /definitely lost in loss record/ { rec = 1; buf = "" }
        rec { buf = buf "\n" $0 }
        /^==[0-9]+== $/ { if (rec && buf ~ ours) print buf; rec = 0 }' "$log")
    [[ -z $ours ]] || fail "definitely lost in our code:$ours"
done
echo "1 passed, 0 failed"
