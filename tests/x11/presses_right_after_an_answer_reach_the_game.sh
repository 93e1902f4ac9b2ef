#!/usr/bin/env bash
# A question answered with y, and ten presses of d typed right behind it, 20 ms apart: all ten
# reach the new game, which the player sees 50 px further right than it began. Then the same
# with the game too busy to read any of them until all are typed (it is stopped meanwhile), as
# on a loaded machine: the window system gave every one of them to the question.
source "$(dirname "$0")/lib.sh"
: "${PRESSPROBE:?path of pressprobe}"
export ZROUT_TRACE=1
start_x
start_game

# the trace's lines after the last answer: "Button2Click: player at X,Y"
moves_since_answer() {
    awk '/MessageDlg:/ {moves = ""} /Button2Click: player at/ {moves = moves $0 "\n"}
         END {printf "%s", moves}'
}

# answer_and_type [busy]: succeeds once the ten presses were counted; fails the test if any was
# lost; returns 1 if a chaser caught the player again before they were all in.
answer_and_type() {
    local dialog lines new moves count first last seen
    dialog=$(wait_window Confirm 90) || fail "no capture question within 90 s"
    wait_focus "$dialog"
    lines=$(wc -l <"$work/err")
    [[ -z ${1:-} ]] || kill -STOP "$game_pid"
    xdotool key --delay 20 y d d d d d d d d d d
    [[ -z ${1:-} ]] || kill -CONT "$game_pid"
    # the game may read them late, the more so on a loaded machine: up to 10 s for it to have
    # been handed y and the ten d (whichever of its windows took them), and then for ten moves
    # or a new question
    for _ in $(seq 100); do
        new=$(tail -n +"$((lines + 1))" "$work/err")
        if (($(grep -c 'key: Y to ' <<<"$new") >= 1 && $(grep -c 'key: D to ' <<<"$new") >= 10)); then
            (($(moves_since_answer <<<"$new" | grep -c .) >= 10)) && break
            windows_named Confirm >/dev/null && break
        fi
        sleep 0.1
    done
    # one answer, Yes, and no new question since
    [[ $(tail -n +"$((lines + 1))" "$work/err" | grep -c 'MessageDlg:') == 1 ]] &&
        tail -n +"$((lines + 1))" "$work/err" | grep -q 'MessageDlg: Yes' &&
        ! windows_named Confirm >/dev/null || return 1
    moves=$(tail -n +"$((lines + 1))" "$work/err" | moves_since_answer)
    count=$(grep -c . <<<"$moves" || true)
    first=$(head -n1 <<<"$moves" | grep -o '[0-9-]*,' | tr -d ,)
    last=$(tail -n1 <<<"$moves" | grep -o 'at [0-9-]*,[0-9-]*' | cut -c4-)
    echo "after y${1:+ (game $1)}: $count moves; the first to x=$first, the last to $last"
    [[ $count == 10 ]] || fail "$count of the ten presses after y reached the game${1:+ ($1)}"
    [[ ${last%,*} == $((first - 5 + 50)) ]] || fail "the player ended at x=${last%,*}, not $((first + 45))"
    seen=$(player_or_capture) || { (($? == 1)) && return 1; fail "the player is not to be seen"; }
    [[ ${seen/ /,} == "$last" ]] || fail "the screen shows the player at $seen, the game at $last"
}

# the game's own process, not the subshell that waits for it
game_pid=$(pgrep -n -x -P "$game" "$(basename "$ZROUT")") || fail "the game's process is not to be found"
for busy in "" busy; do
    for attempt in $(seq 10); do
        answer_and_type $busy && continue 2
        echo "caught again before the presses were in; once more"
    done
    fail "caught every time"
done
echo "2 passed, 0 failed"
