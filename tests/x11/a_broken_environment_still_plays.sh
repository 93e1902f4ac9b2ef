#!/usr/bin/env bash
# A locale that does not exist, a home that is not there and a runtime folder that cannot be
# made: the game still opens, moves on a key press, and ends normally.
source "$(dirname "$0")/lib.sh"
export ZROUT_WRAPPER="env LANG=xx_XX.UTF-8 LC_ALL=xx_XX.UTF-8 HOME=/nonexistent/home XDG_RUNTIME_DIR=/proc/zrout-runtime"
start_x
start_game

# Four presses of d move the player 20 px. A chaser may catch him first, even before the
# first reading: the question's icon is blue too, so player_at gives no reading while one is
# open (status 2), and the move is not compared. A player nowhere to be seen ends the test
# (player_at, in its subshell, has said so).
reading() {
    local rc=0
    at=$(player_at) || rc=$?
    ((rc == 0 || rc == 2)) || exit 1
    return $rc
}
if reading; then
    read -r x0 _ <<<"$at"
    xdotool key --delay 20 d d d d
    sleep 0.3
    # (a question that came just after the reading may be what was read)
    if reading && ! windows_named Confirm >/dev/null; then
        read -r x1 _ <<<"$at"
        ((x1 - x0 >= 12 && x1 - x0 <= 28)) || fail "four presses of d moved the player by $((x1 - x0))"
    fi
fi
[[ -n ${x1:-} ]] || echo "caught before the player was seen to move: the move is not compared"

dialog=$(wait_window Confirm 90) || fail "no capture question within 90 s"
wait_focus "$dialog"
xdotool key Escape
status=$(game_status)
echo "stderr: $(cat "$work/err")"
[[ $status == 0 ]] || fail "the game ended with status $status"
echo "1 passed, 0 failed"
