#!/usr/bin/env bash
# The cases every window plays (tests/cases), played on the Qt window as a native Wayland client:
# of a headless sway, typed at by wtype's virtual keyboard; or, with ZROUT_DESKTOP=gnome or kde,
# of that desktop's compositor, typed at through its own remote input (desktop-*.sh). What the
# window shows is read as a screen reader reads it, through the accessibility bus of the
# session's own D-Bus. The compositors refuse to run as root: as root, they, the bus and the game
# run as a user of the tests' own.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
: "${ZROUT:?path of the zrout binary}" "${A11YPROBE:?path of a11yprobe}"
source "$here/user.sh"
source "$here/../cases/cases.sh"
source "$here/../cases/atspi.sh"
# the session's folder, the user's alone, inside the work folder (which the user may cross)
chmod 711 "$work"
run=$work/run
mkdir -m 700 "$run"
desktop=${ZROUT_DESKTOP:-}
on=wayland

if [[ -z $desktop ]]; then
    source "$here/sway.sh"
    session_bus=unix:path=$run/bus
    also=("$A11YPROBE")
    start_sway
    "${as_user[@]}" dbus-daemon --session --nofork --address="$session_bus" >/dev/null 2>&1 &
    pids+=($!)
    wait_until 10 test -S "$run/bus" || fail "the session bus did not start"
    # (the accessibility bus up before the game, which then joins it as it starts)
    "${as_user[@]}" gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null || fail "the session has no accessibility bus"
    as_client=("${as_user[@]}" QT_QPA_PLATFORM=wayland)
    # wtype's keys: a letter as it is typed (a capital with its Shift), a key by its name, held
    # modifiers around a letter
    type_case_keys() {
        local args=() key held m
        for key in "$@"; do
            held=()
            while [[ $key == *+?* ]]; do
                held+=("${key%%+*}")
                key=${key#*+}
            done
            for m in "${held[@]}"; do args+=(-M "$m"); done
            [[ ${#held[@]} == 0 ]] || key=${key,,}
            args+=(-k "$key")
            for m in "${held[@]}"; do args+=(-m "$m"); done
        done
        "${as_user[@]}" wtype -d 30 "${args[@]}"
    }
    # sway closes the focused window (the box, where one has the keyboard) as its close box does
    close_focused() { "${as_user[@]}" swaymsg kill >/dev/null; }
    platform=wayland-sway
else
    source "$here/desktop-$desktop.sh"
    source "$here/session.sh"
    also=("$A11YPROBE")
    start_desktop_session
    cleanup_first() { # (what the session started that is no child of ours)
        [[ -z ${compositor:-} ]] || kill -CONT "$compositor" 2>/dev/null || true
        for file in first.pid bus.pid; do
            [[ -s $run/$file ]] && kill "$(cat "$run/$file")" 2>/dev/null || true
        done
    }
    # the desktop's own typing: names in lower case, a capital as Shift and its letter
    type_case_keys() {
        local keys=() key
        for key in "$@"; do
            [[ $key != [A-Z] ]] || key=shift+$key
            keys+=("${key,,}")
        done
        type_keys 30 "${keys[@]}"
    }
    # both compositors close the active window on Alt+F4, as its close box does
    close_focused() { type_keys 0 alt+f4; }
    platform=wayland-$desktop
fi

case_launch() {
    local locale=cs_CZ.UTF-8
    [[ $2 == cs ]] || locale=en_US.UTF-8
    rm -f "$work/status"
    new_trace "$work/err"
    # (the subshell inherits set -e: a game that failed must not end it before its status is
    # written)
    (status=0
     "${as_client[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=$locale \
         QT_LOGGING_RULES=zrout.play.debug=true ZROUT_SEED=$1 "$run/zrout" >"$work/out" \
         2>"$work/err" || status=$?
     echo "$status" >"$work/status") &
    game=$!
    pids+=($game)
    wait_until 10 pgrep -P "$game" -x zrout >/dev/null || fail "the game did not start"
    zrout=$(pgrep -P "$game" -x zrout)
    wait_until 10 tree_has || fail "the game never came onto the accessibility bus"
    origin=
    origin=$(form_origin)
    # (the game's window, or a chaser's question, has the keyboard: the trace says so)
    wait_until 10 grep -a -q -e 'window: active' -e 'question: has the keyboard' "$work/err" ||
        fail "the game never took the keyboard"
}
tree() { "${as_user[@]}" "$run/a11yprobe" tree "$zrout"; }
watch() { "${as_user[@]}" "$run/a11yprobe" watch "$1" "$2" "$zrout"; }
tree_has() { [[ -n $(tree) ]]; }
case_finish() {
    [[ -s $work/status ]] || kill "$zrout" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
}
case_press() { type_case_keys "$@"; }
case_click() { skip="the headless compositor has no pointer to click with"; return 3; }
# (the game's trace says when a box has the keyboard, as a player sees it come up)
box_has_keyboard() {
    [[ $(grep -a -e '^zrout.play: question: ' -e '^zrout.play: MessageDlg: ' "$work/err" |
        tail -n1) == *'question: has the keyboard' ]]
}
case_answer() {
    wait_until 10 box_has_keyboard || { why="the box never took the keyboard"; return 1; }
    case $1 in
    yes) [[ $(read_box) == Potvrzení* ]] && case_press a || case_press y ;; # Ano, Yes
    no) case_press n ;;
    escape) case_press Escape ;;
    ok) case_press Return ;;
    closebox) close_focused ;;
    esac
}
case_close() {
    wait_until 10 grep -a -q 'window: active' "$work/err" || true
    close_focused
}
read_end() {
    [[ -s $work/status ]] || return 0
    cat "$work/status"
}

run_cases "$platform" || fail "a case failed (above)"
echo "1 passed, 0 failed"
