#!/usr/bin/env bash
# The cases every window plays (tests/cases), played on the Qt window as a native Wayland client
# of a headless sway: keys from wtype's virtual keyboard, and what the window shows read as a
# screen reader reads it, through the accessibility bus of a session bus of the test's own.
# sway refuses to run as root: as root, sway, the bus and the game run as a user of the tests'.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
: "${ZROUT:?path of the zrout binary}" "${A11YPROBE:?path of a11yprobe}"
source "$here/user.sh"
source "$here/sway.sh"
source "$here/../cases/cases.sh"
source "$here/../cases/atspi.sh"
# the session's folder, the user's alone, inside the work folder (which the user may cross)
chmod 711 "$work"
run=$work/run
mkdir -m 700 "$run"
also=("$A11YPROBE")
session_bus=unix:path=$run/bus
start_sway
"${as_user[@]}" dbus-daemon --session --nofork --address="$session_bus" >/dev/null 2>&1 &
pids+=($!)
wait_until 10 test -S "$run/bus" || fail "the session bus did not start"
# (the accessibility bus up before the game, which then joins it as it starts)
"${as_user[@]}" gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null || fail "the session bus has no accessibility bus"

case_launch() {
    local locale=cs_CZ.UTF-8
    [[ $2 == cs ]] || locale=en_US.UTF-8
    rm -f "$work/status"
    new_trace "$work/err"
    # (the subshell inherits set -e: a game that failed must not end it before its status is
    # written)
    (status=0
     "${as_user[@]}" QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=$locale \
         QT_LOGGING_RULES=zrout.play.debug=true ZROUT_SEED=$1 "$run/zrout" >"$work/out" \
         2>"$work/err" || status=$?
     echo "$status" >"$work/status") &
    game=$!
    pids+=($game)
    wait_until 10 pgrep -P "$game" -x zrout >/dev/null || fail "the game did not start"
    zrout=$(pgrep -P "$game" -x zrout)
    wait_until 10 tree_has || fail "the game never came onto the accessibility bus"
    # (the game has the keyboard once sway has focused it, or a question of a chaser's)
    wait_until 10 focused || fail "the game never took the keyboard"
}
tree() { "${as_user[@]}" "$run/a11yprobe" tree "$zrout"; }
tree_has() { [[ -n $(tree) ]]; }
focused() { "${as_user[@]}" swaymsg -t get_tree | jq -e '.. | objects | select(.focused == true and .app_id == "cz.zrout.Zrout")' >/dev/null; }
case_finish() {
    if [[ ! -s $work/status ]]; then
        kill "$zrout" 2>/dev/null || true
    fi
    wait "$game" 2>/dev/null || true
}
# wtype's keys: a letter as it is typed (a capital with its Shift), a key by its name, held
# modifiers around a letter
case_press() {
    local args=() key held
    for key in "$@"; do
        held=()
        while [[ $key == *+?* ]]; do
            held+=("${key%%+*}")
            key=${key#*+}
        done
        for m in "${held[@]}"; do args+=(-M "$m"); done
        case $key in
        Tab | space | Escape | Return) args+=(-k "$key") ;;
        *) [[ ${#held[@]} == 0 ]] || key=${key,,}; args+=(-k "$key") ;;
        esac
        for m in "${held[@]}"; do args+=(-m "$m"); done
    done
    "${as_user[@]}" wtype -d 30 "${args[@]}"
}
case_click() { skip="the headless compositor has no pointer to click with"; return 3; }
case_answer() {
    # (as a player answers: once the box is seen to have the keyboard)
    wait_until 10 box_focused || { why="the box never took the keyboard"; return 1; }
    case $1 in
    yes) [[ $(read_box) == Potvrzení* ]] && case_press a || case_press y ;; # Ano, Yes
    no) case_press n ;;
    escape) case_press Escape ;;
    ok) case_press Return ;;
    closebox) "${as_user[@]}" swaymsg kill >/dev/null ;; # (the box has the keyboard)
    esac
}
box_focused() {
    "${as_user[@]}" swaymsg -t get_tree |
        jq -e --arg title "$(read_box | cut -d'|' -f1)" '.. | objects | select(.focused == true and .name == $title)' >/dev/null
}
case_close() { "${as_user[@]}" swaymsg '[title="^Form2$"] kill' >/dev/null; }
read_end() {
    [[ -s $work/status ]] || return 0
    cat "$work/status"
}

run_cases wayland || fail "a case failed (above)"
echo "1 passed, 0 failed"
