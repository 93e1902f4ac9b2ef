#!/usr/bin/env bash
# A player who does not move is caught; the question answered with No from the keyboard
# closes the window and the program ends with status 0. The game is a known one,
# CAUGHT_AT_ONCE (tests/lib.sh), and the trace names the seed.
source "$(dirname "$0")/lib.sh"
start_x
ZROUT_SEED=$CAUGHT_AT_ONCE ZROUT_TRACE=1 start_game

dialog=$(wait_window Confirm 20) || fail "the known capture asked no question"
grep -q "^zrout.play: game: seed $CAUGHT_AT_ONCE\$" "$work/err" || fail "the trace names no seed: $(cat "$work/err")"
grep -q 'game: new, player at 294,239$' "$work/err" ||
    fail "seed $CAUGHT_AT_ONCE began another game: $(grep 'game: new' "$work/err")"
wait_focus "$dialog"
sleep 0.3 # drawn
"$SCREENPROBE" shot "$ARTIFACTS/capture-question.png"
xdotool key n
status=$(game_status)
[[ $status == 0 ]] || fail "the game ended with status $status"
windows_named Form2 >/dev/null && fail "the window is still there"
echo "1 passed, 0 failed"
