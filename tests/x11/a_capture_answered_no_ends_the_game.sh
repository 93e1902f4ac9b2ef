#!/usr/bin/env bash
# A player who does not move is caught; the question answered with No from the keyboard
# closes the window and the program ends with status 0.
source "$(dirname "$0")/lib.sh"
start_x
start_game

dialog=$(wait_window Confirm 90) || fail "no capture question within 90 s"
wait_focus "$dialog"
sleep 0.3 # drawn
"$SCREENPROBE" shot "$ARTIFACTS/capture-question.png"
xdotool key n
status=$(game_status)
[[ $status == 0 ]] || fail "the game ended with status $status"
windows_named Form2 >/dev/null && fail "the window is still there"
echo "1 passed, 0 failed"
