#!/usr/bin/env bash
# Under a window manager: while the player types in another program, a capture does not take
# his keyboard; y, n and Return stay in the other program.
# - beside the other program, the game in full view shows its question at once, over the game,
#   without the keyboard; the question has the keyboard once the player brings the game back,
#   or once he clicks the question;
# - covered by the other program, or minimised, the game asks for attention and waits; brought
#   back, it shows its question with the keyboard.
# Return then answers the question.
source "$(dirname "$0")/lib.sh"
: "${ZROUT_WM:?a window manager, such as openbox}"
export ZROUT_TRACE=1
start_x
start_game

xev -geometry 300x200+600+400 -event keyboard -name other >"$work/other.log" 2>&1 &
pids+=($!)
other=$(wait_window other 10) ||
    fail "the other program did not open"

attention() {
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION
}
answers() {
    grep -c 'MessageDlg:' "$work/err" || true
}
# A question is open while the trace's last question line is newer than its last answer (with
# the game minimised, its question may be out of sight too).
asking() {
    [[ $(grep -e '^zrout.play: question: ' -e '^zrout.play: MessageDlg: ' "$work/err" | tail -n1) == *'question: '* ]]
}
# how often the game has shown a question as an active game does: at once, with the keyboard
shown_active() {
    grep -c -x 'zrout.play: question: shown' "$work/err" || true
}
# Waits (up to 10 s) until the game's trace says that it has seen its window become active or
# inactive. The game sees the keyboard come and go only as it gets to the window system's events,
# and a busy machine may keep it from them for a while: a question it shows meanwhile is shown
# as an active game shows it, and rightly.
game_sees_itself() {
    for _ in $(seq 100); do
        [[ $(grep -x -e 'zrout.play: window: active' -e 'zrout.play: window: inactive' \
            "$work/err" | tail -n1) == *" $1" ]] && return
        sleep 0.1
    done
}

# how: "beside" another window, "covered" by it, or "minimised"; back: "activate" the game or
# "click" its question; the game starts with the keyboard and no question (a new game's chaser
# may ask at once: answered Yes)
caught_while_away() {
    local how=$1 back=${2:-activate} before keys dialog
    for _ in $(seq 10); do
        while asking; do
            # a question shown just before the other program took the keyboard: bring it back
            xdotool windowactivate "$window"
            dialog=$(wait_window Confirm 10) || fail "$how: the open question is nowhere to be seen"
            wait_focus "$dialog"
            xdotool key y
            for _ in $(seq 50); do
                asking || break
                sleep 0.1
            done
        done
        game_sees_itself active
        shown=$(shown_active)
        # a question that came since the last look (a new game's chaser may catch the player at
        # once) is answered first: counted in $shown, it would pass for the question of a game in
        # the background, which asks for attention instead
        asking && continue
        [[ $how == minimised ]] && xdotool windowminimize --sync "$window"
        xdotool windowactivate --sync "$other"
        game_sees_itself inactive
        sleep 0.2
        # a chaser that caught the player while the game still had the keyboard asked at once,
        # rightly (the question may then have gone with a minimised game): answer and go away
        # again
        (($(shown_active) == shown)) && [[ $(xdotool getwindowfocus) == "$other" ]] && break
        [[ $how == minimised ]] && xdotool windowactivate --sync "$window"
    done
    wait_focus "$other"
    if [[ $how == beside ]]; then
        dialog=$(wait_window Confirm 90) || fail "$how: no question within 90 s"
        # The game puts its question right a moment after it is shown, once the window manager
        # has framed it (under mutter 48 it was once read first at 218,102, jutting out at the
        # game's right edge, and stood centred a moment later).
        over_the_game() {
            read -r qx qy qw qh < <(frame_geometry "$dialog")
            read -r gx gy gw gh < <(frame_geometry "$window")
            ((qx >= gx && qy >= gy && qx + qw <= gx + gw && qy + qh <= gy + gh))
        }
        for _ in $(seq 50); do
            over_the_game && break
            sleep 0.1
        done
        over_the_game ||
            fail "$how: the question ($qx,$qy ${qw}x$qh) is not over the game ($gx,$gy ${gw}x$gh)"
    else
        for _ in $(seq 900); do
            attention && break
            sleep 0.1
        done
        attention || fail "$how: the game never asked for attention"
    fi
    sleep 0.3
    [[ $(xdotool getwindowfocus) == "$other" ]] || fail "$how: the capture took the keyboard"
    [[ $how == beside ]] || ! windows_named Confirm >/dev/null ||
        fail "$how: a question jumped up"
    before=$(answers)
    keys=$(grep -c KeyPress "$work/other.log" || true)
    xdotool key --delay 100 y n Return
    sleep 0.5
    # xev writes what it got as it gets to it, a while later on a busy machine
    for _ in $(seq 50); do
        (($(grep -c KeyPress "$work/other.log") >= keys + 3)) && break
        sleep 0.1
    done
    [[ $(grep -c KeyPress "$work/other.log") == $((keys + 3)) ]] ||
        fail "$how: y, n and Return did not all reach the other program, which got:" \
            "$(grep -A2 KeyPress "$work/other.log" | grep -o 'keysym [^)]*' | tail -n +$((keys + 1)) |
                paste -sd ' ')"
    [[ $(answers) == "$before" ]] || fail "$how: the keys answered the game's question"
    [[ ! -s $work/status ]] || fail "$how: the game ended"
    if [[ $how == beside ]]; then
        echo "$how: caught; the question showed over the game; the keyboard stayed with the other program"
    else
        attention || fail "$how: the game stopped asking for attention"
        echo "$how: caught; the keyboard stayed with the other program; the game asks for attention"
    fi

    if [[ $back == click ]]; then
        # on the question's text, above its buttons (a click on the title bar goes to the frame,
        # which mutter 48 draws in a program of its own)
        read -r qx qy qw _ < <(xwininfo -id "$dialog" | awk -F: '/Absolute upper-left X/ {x=$2+0}
            /Absolute upper-left Y/ {y=$2+0} /Width/ {w=$2+0} END {print x, y, w}')
        xdotool mousemove $((qx + qw / 2)) $((qy + 15)) click 1
    else
        xdotool windowactivate "$window"
    fi
    wait_focus none Confirm
    "$SCREENPROBE" shot "$ARTIFACTS/back-from-$how.png"
    xdotool key Return
    for _ in $(seq 50); do
        [[ $(answers) -gt $before ]] && break
        sleep 0.1
    done
    grep 'MessageDlg:' "$work/err" | tail -n1 | grep -q Yes || fail "$how: Return did not answer Yes"
    attention && fail "$how: the game still asks for attention"
    echo "$how: brought back ($back), the question had the keyboard and Return answered it"
}

caught_while_away beside
caught_while_away beside click
# the other program over the game's middle, then back beside it
xdotool windowmove --sync "$other" 100 80
caught_while_away covered
xdotool windowmove --sync "$other" 600 400
caught_while_away minimised
echo "1 passed, 0 failed"
