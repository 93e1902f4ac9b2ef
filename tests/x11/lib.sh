# Shared by the real-window tests: an Xvfb of our own on a free display, the game started in
# it as a user would start it, and helpers that watch it from outside.
set -euo pipefail

: "${ZROUT:?path of the zrout binary}"
: "${SCREENPROBE:?path of screenprobe}"
ARTIFACTS=${ARTIFACTS:-$PWD/artifacts}
mkdir -p "$ARTIFACTS"
work=$(mktemp -d)
pids=()

cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -n ${DISPLAY:-} ]] && "$SCREENPROBE" shot "$ARTIFACTS/$(basename "$0" .sh)-failure.png" 2>/dev/null || true
    exit 1
}

# Xvfb picks a free display itself and tells us which.
start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    export QT_QPA_PLATFORM=xcb
}

# Starts the game; its pid is in $game, its exit status goes to $work/status.
start_game() {
    # ZROUT_WRAPPER runs the game under a tool, such as valgrind
    (${ZROUT_WRAPPER:-} "$ZROUT" >"$work/out" 2>"$work/err"; echo $? >"$work/status") &
    game=$!
    pids+=($game)
    window=$(timeout "${START_TIMEOUT:-20}" xdotool search --sync --onlyvisible --name '^Form2$' | head -n1) ||
        fail "no window named Form2 appeared; stderr: $(cat "$work/err")"
    wait_game_focus
}

# Waits until the game has the keyboard: its window, or the question of a chaser that caught
# the player before we looked (one that starts close by can, in a new game too).
wait_game_focus() {
    wait_focus "$window" Confirm
}

# Waits until the game has ended and prints its exit status.
game_status() {
    for _ in $(seq "${END_TIMEOUT:-300}"); do
        [[ -s $work/status ]] && { cat "$work/status"; return; }
        sleep 0.1
    done
    fail "the game did not end; stderr: $(cat "$work/err")"
}

# The window of the given exact title, waiting up to $2 seconds for it.
wait_window() {
    timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# Waits until the keyboard goes to the given window, as a user waits to see it before typing;
# or, when a title is given too, to a window of that title.
wait_focus() {
    local focus
    for _ in $(seq 100); do
        focus=$(xdotool getwindowfocus 2>/dev/null) || focus=
        [[ $focus == "$1" ]] && return
        [[ -n ${2:-} && -n $focus && $(xdotool getwindowname "$focus" 2>/dev/null) == "$2" ]] && return
        sleep 0.1
    done
    fail "window $1 never took the keyboard; it went to ${focus:-nobody}"
}

# Where the player's mouth is on the screen: "x y".
player_at() {
    for _ in $(seq 50); do
        "$SCREENPROBE" blue 0 0 466 312 && return
        sleep 0.1
    done
    fail "the player is nowhere to be seen"
}
