#!/usr/bin/env bash
# While a question is open, another program gives the game window the keyboard with the X
# server's "now" (a tool, a window manager or an accessibility client may): Qt, whose clock is
# behind, cannot pass it on to the question as it means to. The game puts that right: the
# question gets the keyboard back, an answer through the accessibility interface (which comes
# with no input of its own) leaves the game taking the very next presses, and the next capture
# asks again. Twice, with Qt's accessibility on, over a session bus of the test's own.
source "$(dirname "$0")/lib.sh"
: "${A11YPROBE:?path of a11yprobe}" "${PRESSPROBE:?path of pressprobe}"
if [[ -z ${DBUS_SESSION_BUS_ADDRESS_OURS:-} ]]; then
    rerun_with_own_session_bus
fi
export ZROUT_TRACE=1 # where each new game puts the player
start_x
start_game
zrout=$(pgrep -P "$game" -x zrout) || fail "no zrout process under $game"

for round in 1 2; do
    dialog=$(wait_window Confirm 90) || fail "round $round: no capture question within 90 s"
    wait_focus "$dialog"
    xdotool windowfocus "$window"
    wait_focus "$dialog" # back with the question
    echo "round $round: the keyboard given to the game came back to the question"
    games=$(games_begun)
    for _ in $(seq 50); do
        "$A11YPROBE" press Yes "$zrout" && break
        sleep 0.2
    done
    for _ in $(seq 50); do # the answered question goes
        windows_named Confirm | grep -qx "$dialog" || break
        sleep 0.1
    done
    wait_game_focus # (or a question of the new game's, whose chaser caught him at once)
    new_game_drawn "$games"
    windows_named Confirm >/dev/null && continue
    seen=$(player_or_capture) || { (($? == 1)) && continue; fail "round $round: the player is not to be seen"; }
    read -r x0 y0 <<<"$seen"
    xdotool key --delay 50 d d
    sleep 0.3
    # a capture in the new game may have come first: then there is nothing to compare
    windows_named Confirm >/dev/null && continue
    seen=$(player_or_capture) || { (($? == 1)) && continue; fail "round $round: the player is not to be seen"; }
    read -r x1 y1 <<<"$seen"
    [[ $x1 == $((x0 + 10)) && $y1 == "$y0" ]] ||
        fail "round $round: two presses of d after the answer moved the player from $x0,$y0 to $x1,$y1"
    echo "round $round: two presses after the answer moved the player 10 px"
done
dialog=$(wait_window Confirm 90) || fail "no third question: the game waits for nothing"
wait_focus "$dialog"
xdotool key n
status=$(game_status)
[[ $status == 0 ]] || fail "the game ended with status $status"
echo "1 passed, 0 failed"
