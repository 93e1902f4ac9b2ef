# Shared by the real-window tests: an Xvfb of our own on a free display, under a window manager
# when ZROUT_WM names one (openbox, metacity, mutter, kwin_x11), the game started in it as a
# user would start it, and helpers that watch it from outside.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

: "${ZROUT:?path of the zrout binary}"
: "${SCREENPROBE:?path of screenprobe}"
# what a desktop session provides, so that Qt has nothing to say about its absence
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# What a failure adds: where the window system then stood, the window manager's log and a
# picture of the screen.
fail_details() {
    local state
    if [[ -n ${window:-} && -n ${DISPLAY:-} ]] &&
        state=$(xprop -id "$window" _NET_WM_STATE WM_STATE 2>/dev/null); then
        echo "the game's window: $(tr -s '\n\t' '  ' <<<"$state")" >&2
        echo "the keyboard: $(xdotool getwindowfocus getwindowname 2>&1)" >&2
    fi
    [[ -s $work/wm.log ]] && cp "$work/wm.log" "$failed_as-$ZROUT_WM.log"
    [[ -n ${DISPLAY:-} ]] && "$SCREENPROBE" shot "$failed_as-screen.png" 2>/dev/null &&
        echo "the screen then: $failed_as-screen.png" >&2
    return 0
}

start_x() {
    start_xvfb
    export QT_QPA_PLATFORM=xcb
    [[ -z ${ZROUT_WM:-} ]] || start_wm
    # No key repeat: the tests type taps, but a tap whose release comes after the repeat delay
    # (660 ms) repeats, as a held key does, and on a busy machine xdotool can be that slow: ten
    # presses of w once moved the player 62 px, not 50. metacity and mutter turn repeat on as
    # they start, so this comes after the window manager. A test of a held key turns it on.
    "${PRESSPROBE:?path of pressprobe}" repeat off
}

# A window manager on our display, ready once it has announced itself on the root window.
# Now and then openbox finds a display that has just come up not yet open to it, and gives
# up at once: then it is started again.
start_wm() {
    local wm args=()
    # mutter is GNOME's window manager on X11 only when told, and from GNOME 50 on not at all:
    # there the test cannot run, and says so to CTest (status 77: skipped)
    if [[ $ZROUT_WM == mutter ]]; then
        args=(--x11)
        if ! mutter --help 2>&1 | grep -q -e '--x11'; then
            echo "SKIP: this mutter ($(mutter --version 2>/dev/null | head -n1)) no longer runs as an X11 window manager"
            exit 77
        fi
    fi
    for _ in 1 2 3; do
        "$ZROUT_WM" "${args[@]}" >"$work/wm.log" 2>&1 &
        wm=$!
        pids+=($wm)
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.1
        done
        sleep 0.5
    done
    fail "$ZROUT_WM did not start: $(cat "$work/wm.log")"
}

# Where a window's frame is, as the player sees it: "x y width height", the window manager's
# decorations included.
frame_geometry() {
    local x y w h left=0 right=0 top=0 bottom=0 extents
    eval "$(xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ {print "x=" $2+0}
        /Absolute upper-left Y/ {print "y=" $2+0} /Width/ {print "w=" $2+0}
        /Height/ {print "h=" $2+0}')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' || true)
    [[ -n $extents ]] && IFS=', ' read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Starts the game; its pid is in $game, its exit status goes to $work/status.
start_game() {
    # ZROUT_WRAPPER runs the game under a tool, such as valgrind
    # The game traces its play on stderr, which is also its record for the replay at the end,
    # unless ZROUT_TRACE=0 (a test that holds stderr to silence).
    local rules=${QT_LOGGING_RULES:-}
    if [[ ${ZROUT_TRACE:-1} != 0 ]]; then
        rules="zrout.play.debug=true"
        new_trace "$work/err"
    fi
    # (the subshell inherits set -e: a game that failed must not end it before its status is
    # written)
    (status=0
     QT_LOGGING_RULES=$rules ${ZROUT_WRAPPER:-} "$ZROUT" >"$work/out" 2>"$work/err" || status=$?
     echo "$status" >"$work/status") &
    game=$!
    pids+=($game)
    window=$(wait_window Form2 "${START_TIMEOUT:-20}") ||
        fail "no window named Form2 appeared; stderr: $(cat "$work/err")"
    wait_game_focus
}

# Waits until the game has the keyboard: its window, or the question of a chaser that caught
# the player before we looked (one that starts close by can, in a new game too).
wait_game_focus() {
    wait_focus "$window" Confirm Potvrzení
}

# Waits until the game has ended and prints its exit status.
game_status() {
    for _ in $(seq "${END_TIMEOUT:-300}"); do
        [[ -s $work/status ]] && { cat "$work/status"; return; }
        sleep 0.1
    done
    fail "the game did not end; stderr: $(cat "$work/err")"
}

# The visible windows of the given exact title that a program made, not the frames a window
# manager made around them: mutter 48 draws its frames in a program of its own, and those
# carry their client's title. A window manager marks the windows it manages (WM_STATE), and
# only those; with none, there are no frames either.
# Fails when there is none.
windows_named() {
    local id found=1
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [[ -z ${ZROUT_WM:-} ]] || xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' ||
            continue
        echo "$id"
        found=0
    done
    return $found
}

# The window of the given exact title, waiting up to $2 seconds for it.
wait_window() {
    local found
    for _ in $(seq "$(($2 * 10))"); do
        found=$(windows_named "$1" | head -n1)
        [[ -n $found ]] && { echo "$found"; return; }
        sleep 0.1
    done
    return 1
}

# Waits until the keyboard goes to the given window, as a user waits to see it before typing;
# or, when titles are given too, to a window of one of those titles.
wait_focus() {
    local focus title
    for _ in $(seq 100); do
        focus=$(xdotool getwindowfocus 2>/dev/null) || focus=
        [[ $focus == "$1" ]] && return
        for title in "${@:2}"; do
            [[ -n $focus && $(xdotool getwindowname "$focus" 2>/dev/null) == "$title" ]] && return
        done
        sleep 0.1
    done
    fail "window $1 ($(xdotool getwindowname "$1" 2>/dev/null)) never took the keyboard; it went to ${focus:-nobody} ($(xdotool getwindowname "${focus:-0}" 2>/dev/null))"
}

# Where the game's client area is on the screen: "x y" (a window manager's frame moves it).
client_origin() {
    xwininfo -id "$window" | awk -F: '/Absolute upper-left X/ {x=$2+0} /Absolute upper-left Y/ {y=$2+0}
        END {print x, y}'
}

# Runs this test again under a session bus of its own, with Qt's accessibility on, and leaves
# with its status. (Not exec: this shell's cleanup removes the work folder that the bus's
# runtime lives in.)
rerun_with_own_session_bus() {
    local status=0
    env DBUS_SESSION_BUS_ADDRESS_OURS=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        dbus-run-session -- bash "$0" 2> >(grep -v -e '^dbus-daemon' -e 'fd limit' >&2) || status=$?
    exit "$status"
}

# Where the player's button is in the game window (pressprobe's reading, "left top", as the
# game's trace gives it); or status 1 when a chaser caught him just then, 2 when neither. A
# chaser looks for the player only as it steps: one that reaches him, or that he walks into, is
# drawn over him until that step, and its question then covers him.
player_or_capture() {
    for _ in $(seq 50); do
        "${PRESSPROBE:?path of pressprobe}" where 2>/dev/null && return 0
        windows_named Confirm >/dev/null && return 1
        sleep 0.1
    done
    return 2
}

# How many games the game's trace (ZROUT_TRACE=1) says have begun so far.
games_begun() {
    grep -c 'game: new, player at' "$work/err" || true
}

# After an answer: the box goes before the new game is drawn, so for a moment the screen still
# shows the last game. Waits until more games than the given count have begun and the screen
# shows the player where the latest one put him (pressprobe's reading, as the trace gives it),
# or a question is open again.
new_game_drawn() {
    local at= seen
    for _ in $(seq 100); do
        windows_named Confirm >/dev/null && return
        if (($(games_begun) > $1)); then
            at=$(grep -o 'game: new, player at [0-9-]*,[0-9-]*' "$work/err" | tail -n1)
            at=${at##* }
            seen=$("${PRESSPROBE:?path of pressprobe}" where 2>/dev/null) &&
                [[ ${seen/ /,} == "$at" ]] && return
        fi
        sleep 0.1
    done
    fail "the screen never showed the new game (the trace puts the player at ${at:-no new place})"
}

# Where the player's mouth is on the screen: "x y"; or status 2 when a question is open, which
# may cover him (and whose icon may be blue too).
player_at() {
    local cx cy
    read -r cx cy < <(client_origin)
    for _ in $(seq 50); do
        windows_named Confirm >/dev/null && return 2
        "$SCREENPROBE" blue "$cx" "$cy" 466 312 && return
        sleep 0.1
    done
    fail "the player is nowhere to be seen"
}
