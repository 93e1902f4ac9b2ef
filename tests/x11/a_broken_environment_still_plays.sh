#!/usr/bin/env bash
# A locale that does not exist, a home that is not there and a runtime folder that cannot be
# made: the game still opens, moves on a key press, and ends normally.
source "$(dirname "$0")/lib.sh"
export ZROUT_WRAPPER="env LANG=xx_XX.UTF-8 LC_ALL=xx_XX.UTF-8 HOME=/nonexistent/home XDG_RUNTIME_DIR=/proc/zrout-runtime"
start_x
start_game

read -r x0 y0 < <(player_at)
xdotool key --delay 20 d d d d
sleep 0.3
read -r x1 y1 < <(player_at)
# a capture question open by now hides the player behind its blue icon: nothing to compare
if ! windows_named Confirm >/dev/null; then
    ((x1 - x0 >= 12 && x1 - x0 <= 28)) || fail "four presses of d moved the player by $((x1 - x0))"
fi

dialog=$(wait_window Confirm 90) || fail "no capture question within 90 s"
wait_focus "$dialog"
xdotool key Escape
status=$(game_status)
echo "stderr: $(cat "$work/err")"
[[ $status == 0 ]] || fail "the game ended with status $status"
echo "1 passed, 0 failed"
