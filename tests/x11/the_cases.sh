#!/usr/bin/env bash
# The cases every window plays (tests/cases), played on the Qt window as a user plays it: keys
# and clicks from xdotool, and what the window shows read as a screen reader reads it, through
# the accessibility bus (a session bus of the test's own).
source "$(dirname "$0")/lib.sh"
: "${A11YPROBE:?path of a11yprobe}"
if [[ -z ${DBUS_SESSION_BUS_ADDRESS_OURS:-} ]]; then
    rerun_with_own_session_bus
fi
source "$(dirname "$0")/../cases/cases.sh"
source "$(dirname "$0")/../cases/atspi.sh"
start_x
# (the accessibility bus up before the game, which then joins it as it starts)
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null

case_launch() {
    local locale=cs_CZ.UTF-8
    [[ $2 == cs ]] || locale=en_US.UTF-8
    language=$2
    rm -f "$work/status"
    ZROUT_SEED=$1 LANG=$locale start_game
    zrout=$(pgrep -P "$game" -x zrout) || fail "no zrout process under $game"
    # (on the bus a moment after its window is)
    wait_until 10 tree_has "$zrout" || fail "the game never came onto the accessibility bus"
    origin=
    origin=$(form_origin)
}
tree_has() { [[ -n $("$A11YPROBE" tree "$1") ]]; }
case_finish() { stop_game; }
# (a player's quick fingers: a walk through the dots is some 150 keys, which a chaser given
# seconds catches)
case_press() {
    local keys
    mapfile -t keys < <(xdotool_keys "$@")
    xdotool key --delay 15 "${keys[@]}"
}
tree() { "$A11YPROBE" tree "$zrout"; }
watch() { "$A11YPROBE" watch "$1" "$2" "$zrout"; }
# (the accessibility bus places the controls on the screen, as X does)
case_click() {
    local x y
    read -r x y <<<"$(widget_middle "$1" "${rects[$1]}")"
    xdotool mousemove "$x" "$y" click 1
}
# (as a player answers: once the box is seen to have the keyboard; a key typed before goes to
# the game window, which drops it under a box)
# (xdotool's search by name finds no title beyond ASCII, such as Czech's "Potvrzení")
case_answer() {
    local title focus=
    title=$(read_box | cut -d'|' -f1)
    for _ in $(seq 100); do
        focus=$(xdotool getwindowfocus 2>/dev/null) || focus=
        [[ -n $focus && $(xdotool getwindowname "$focus" 2>/dev/null) == "$title" ]] && break
        sleep 0.1
    done
    [[ $(xdotool getwindowname "${focus:-0}" 2>/dev/null) == "$title" ]] ||
        { why="the box \"$title\" never took the keyboard"; return 1; }
    case $1 in
    yes) [[ $language == cs ]] && xdotool key a || xdotool key y ;; # Ano, Yes
    no) xdotool key n ;;
    escape) xdotool key Escape ;;
    ok) xdotool key Return ;;
    closebox)
        [[ -n ${ZROUT_WM:-} ]] || { skip="a bare X server draws no close box"; return 3; }
        wmctrl -i -c "$focus"
        ;;
    esac
}
case_close() {
    [[ -n ${ZROUT_WM:-} ]] || { skip="a bare X server has no window manager to close a window"; return 3; }
    wmctrl -c Form2
}
read_end() {
    [[ -s $work/status ]] || return 0
    cat "$work/status"
}

run_cases "x11${ZROUT_WM:+-$ZROUT_WM}" || fail "a case failed (above)"
echo "1 passed, 0 failed"
