#!/usr/bin/env bash
# A question answered with y, and ten presses of d typed right behind it, 20 ms apart: all ten
# reach the new game, which the player sees 50 px further right than it began.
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

for attempt in $(seq 10); do
    dialog=$(wait_window Confirm 90) || fail "no capture question within 90 s"
    wait_focus "$dialog"
    lines=$(wc -l <"$work/err")
    xdotool key --delay 20 y d d d d d d d d d d
    sleep 0.5
    # a chaser of the new game may have caught the player before the ten were in: try again
    # one answer, Yes, and no new question since
    if [[ $(tail -n +"$((lines + 1))" "$work/err" | grep -c 'MessageDlg:') == 1 ]] &&
        tail -n +"$((lines + 1))" "$work/err" | grep -q 'MessageDlg: Yes' &&
        ! xdotool search --onlyvisible --name '^Confirm$' >/dev/null; then
        moves=$(tail -n +"$((lines + 1))" "$work/err" | moves_since_answer)
        count=$(grep -c . <<<"$moves" || true)
        first=$(head -n1 <<<"$moves" | grep -o '[0-9-]*,' | tr -d ,)
        last=$(tail -n1 <<<"$moves" | grep -o 'at [0-9-]*,[0-9-]*' | cut -c4-)
        echo "after y: $count moves; the first to x=$first, the last to $last"
        [[ $count == 10 ]] || fail "$count of the ten presses after y reached the game"
        [[ ${last%,*} == $((first - 5 + 50)) ]] || fail "the player ended at x=${last%,*}, not $((first + 45))"
        if seen=$("$PRESSPROBE" where); then
            [[ ${seen/ /,} == "$last" ]] || fail "the screen shows the player at $seen, the game at $last"
            echo "1 passed, 0 failed"
            exit 0
        fi
        # a chaser that caught him right then hides him behind its question
        xdotool search --onlyvisible --name '^Confirm$' >/dev/null || fail "the player is not to be seen"
    fi
    echo "caught again before the presses were in; once more"
done
fail "caught every time"
