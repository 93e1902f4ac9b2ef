# The chaser's question is answered by Escape and by its close box as by No: each ends the game
# with status 0. (Windows' own message box with Yes and No greys its close box and takes no
# Escape; the window manager's close goes through the close box, and Wine drops it there.)
# The game is a known one, CAUGHT_AT_ONCE (tests/lib.sh).
. "$(dirname "$0")/lib.sh"
export ZROUT_SEED=$CAUGHT_AT_ONCE
start_x
make_prefix

# the game started anew, with its question open
asked() {
    rm -f "$work/status"
    start_game
    wait_until 30 box_says "Static|Dostali tě, ještě jednou?" || fail "the known capture asked nothing: $(probe box)"
    box=$(probe box)
    for part in "title|Confirm" "Button|&Yes" "Button|&No"; do
        grep -qxF "$part" <<<"$box" || fail "the question has no $part: $box"
    done
    probe idle
}
heard_no() {
    ends_with 0
    (($(traced 'MessageDlg: No') == 1)) || fail "$1 was not heard as No: $(grep -a MessageDlg "$work/err")"
    (($(traced 'game: new') == 1)) || fail "$1 began another game"
}

asked
press Escape
heard_no Escape

asked
wmctrl -c Confirm
heard_no "the close box"
