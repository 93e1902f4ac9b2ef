#!/usr/bin/env bash
# Under a window manager: closing the window (its close button: WM_DELETE_WINDOW from the
# window manager, here as wmctrl asks for it) ends the game at once with status 0. While a
# question is open the game window is blocked, as under any modal box; closing the question
# answers No, which ends the game just as well.
source "$(dirname "$0")/lib.sh"
: "${ZROUT_WM:?a window manager, such as openbox}"
start_x

for what in "the game window" "the question"; do
    rm -f "$work/status"
    start_game
    target=$window
    if [[ $what == "the question" ]]; then
        target=$(wait_window Confirm 90) || fail "no capture question within 90 s"
        wait_focus "$target"
    fi
    xprop -id "$target" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "$what takes no WM_DELETE_WINDOW"
    for attempt in $(seq 5); do
        wmctrl -i -c "$target"
        # at once; a sanitized build checks for leaks first
        for _ in $(seq 100); do
            [[ -s $work/status ]] && break
            sleep 0.1
        done
        [[ -s $work/status ]] && break
        # a chaser that caught the player just then blocks the game window with its question,
        # as any open box does: answered, the window is closed again
        [[ $what == "the game window" ]] && dialog=$(windows_named Confirm) ||
            fail "$what closed, the game did not end"
        echo "a question came first; answered Yes, closing again"
        wait_focus "$dialog"
        xdotool key y
        sleep 0.5
    done
    status=$(game_status)
    [[ $status == 0 ]] || fail "$what closed, the game ended with status $status"
    # (nothing on stderr but the trace of play)
    said=$(grep -v '^zrout\.play: ' "$work/err" || true)
    [[ -z $said ]] || fail "$what closed: stderr: $said"
    echo "$what closed by the window manager: the game ended with status 0"
done
echo "1 passed, 0 failed"
