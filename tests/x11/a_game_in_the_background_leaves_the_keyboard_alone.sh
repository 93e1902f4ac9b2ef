#!/usr/bin/env bash
# Under a window manager: while the player types in another program, a capture does not take
# his keyboard. The game asks for attention and waits; y, n and Return stay in the other
# program. Brought back, the game shows its question with the keyboard, and Return answers it.
# Then the same with the game minimised.
source "$(dirname "$0")/lib.sh"
: "${ZROUT_WM:?a window manager, such as openbox}"
export ZROUT_TRACE=1
start_x
start_game

xev -geometry 300x200+600+400 -event keyboard -name other >"$work/other.log" 2>&1 &
pids+=($!)
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^other$' | head -n1) ||
    fail "the other program did not open"

attention() {
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION
}
answers() {
    grep -c 'MessageDlg:' "$work/err" || true
}

# how: "behind" another window, or "minimised"; the game starts with the keyboard and no
# question (a new game's chaser may ask at once: answered Yes)
caught_while_away() {
    local how=$1 before keys dialog
    for _ in $(seq 10); do
        while dialog=$(xdotool search --onlyvisible --name '^Confirm$'); do
            # a question shown just before the other program took the keyboard: bring it back
            xdotool windowactivate "$window"
            wait_focus "$dialog"
            xdotool key y
            sleep 0.5
        done
        [[ $how == minimised ]] && xdotool windowminimize --sync "$window"
        xdotool windowactivate --sync "$other"
        sleep 0.2
        # a chaser that caught the player while the game still had the keyboard asked at once,
        # rightly: answer and go away again
        [[ $(xdotool getwindowfocus) == "$other" ]] && break
        [[ $how == minimised ]] && xdotool windowactivate --sync "$window"
    done
    wait_focus "$other"
    for _ in $(seq 900); do
        attention && break
        sleep 0.1
    done
    attention || fail "$how: the game never asked for attention"
    sleep 0.3
    [[ $(xdotool getwindowfocus) == "$other" ]] || fail "$how: the capture took the keyboard"
    xdotool search --onlyvisible --name '^Confirm$' >/dev/null && fail "$how: a question jumped up"
    before=$(answers)
    keys=$(grep -c KeyPress "$work/other.log" || true)
    xdotool key --delay 100 y n Return
    sleep 0.5
    [[ $(grep -c KeyPress "$work/other.log") == $((keys + 3)) ]] ||
        fail "$how: y, n and Return did not all reach the other program"
    [[ $(answers) == "$before" ]] || fail "$how: the keys answered the game's question"
    [[ ! -s $work/status ]] || fail "$how: the game ended"
    attention || fail "$how: the game stopped asking for attention"
    echo "$how: caught; the keyboard stayed with the other program; the game asks for attention"

    xdotool windowactivate "$window"
    wait_focus none Confirm
    "$SCREENPROBE" shot "$ARTIFACTS/back-from-$how.png"
    xdotool key Return
    for _ in $(seq 50); do
        [[ $(answers) -gt $before ]] && break
        sleep 0.1
    done
    grep 'MessageDlg:' "$work/err" | tail -n1 | grep -q Yes || fail "$how: Return did not answer Yes"
    attention && fail "$how: the game still asks for attention"
    echo "$how: brought back, the question had the keyboard and Return answered it"
}

caught_while_away behind
caught_while_away minimised
echo "1 passed, 0 failed"
