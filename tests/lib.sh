# Shared by the real-window tests of every platform (sourced by tests/x11/lib.sh and
# tests/windows/lib.sh): a work folder of the test's own, the processes it started (stopped by
# their process ids at the end, whatever the end), a failure that says why, with the game's
# last words and what the platform's library adds (fail_details), and an X server of its own.
set -euo pipefail

ARTIFACTS=${ARTIFACTS:-$PWD/artifacts}
mkdir -p "$ARTIFACTS"
work=$(mktemp -d)
pids=()

traces=() # the record of each game the test played (its trace), replayed as the test ends

# A seed whose first game begins with stihac1 on the player (294,239 and 305,242): the first tick
# of its timer catches him, whenever it comes, unless he moves first (the rules' tests check that
# the seed still does).
CAUGHT_AT_ONCE=10

# The trace of the game about to start goes to $1: a game's before it there keeps its record
# under a name of its own, for the replay at the end.
new_trace() {
    if [[ ${#traces[@]} -gt 0 && ${traces[-1]} == "$1" && -e $1 ]]; then
        mv "$1" "$1.${#traces[@]}"
        traces[-1]=$1.${#traces[@]}
    fi
    traces+=("$1")
}

cleanup() {
    local status=$?
    # (what the platform's library must stop first: Wine's server, before its clients)
    ! declare -F cleanup_first >/dev/null || cleanup_first
    # (a game runs under a subshell that waits for its status: the game goes first)
    for p in "${pids[@]}"; do
        pkill -P "$p" 2>/dev/null || true
        kill "$p" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    # A test that passed has each game it played held to the rules: what the window showed,
    # played again from what went in (zrout-replay).
    [[ $status != 0 ]] || replay_traces || status=1
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# A failure leaves the game's stderr (its trace, where the test asked for one) and what the
# platform's library keeps, named after the test (ZROUT_TEST) and the round of a repeated run
# (ZROUT_ROUND); it says, in the test's own output, what the game last said, which is all that
# a run elsewhere may leave to read.
failed_as=$ARTIFACTS/${ZROUT_TEST:-$(basename "$0" .sh)}${ZROUT_ROUND:+-round$ZROUT_ROUND}
fail() {
    echo "FAIL: $*" >&2
    if [[ -s $work/err ]]; then
        echo "the game's last words:" >&2
        tail -n 15 "$work/err" | sed 's/^/  /' >&2
        cp "$work/err" "$failed_as-stderr.txt"
    fi
    ! declare -F fail_details >/dev/null || fail_details
    exit 1
}

# Each trace in $traces played again through the rules: a failure says where the window and
# the rules parted, and keeps the trace.
replay_traces() {
    local trace verdict n=0
    for trace in "${traces[@]}"; do
        n=$((n + 1))
        [[ -s $trace ]] || continue
        verdict=$("${ZROUT_REPLAY:?path of zrout-replay}" "$trace" 2>&1) && continue
        cp "$trace" "$failed_as-game$n-trace.txt"
        echo "FAIL: game $n, played again, is not what the window did: ${verdict#"$trace": }" >&2
        echo "(its trace: $failed_as-game$n-trace.txt)" >&2
        return 1
    done
}

# The game that start_game started, stopped, unless it has ended (its status written).
stop_game() {
    if [[ ! -s $work/status ]]; then
        pkill -P "$game" 2>/dev/null || true
        kill "$game" 2>/dev/null || true
    fi
    wait "$game" 2>/dev/null || true
}

# Keys as xdotool types them from their names: a capital as Shift and its letter, and a letter
# with Shift named as its own (xdotool's capital keysym would add a Shift of its own).
xdotool_keys() {
    local key
    for key in "$@"; do
        [[ $key != [A-Z] ]] || key=shift+$key
        [[ $key != *shift+* ]] || key=${key,,}
        echo "$key"
    done
}

# Waits until a command succeeds, for up to $1 seconds.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display itself and tells us which. -noreset: an X server resets whenever
# its last client leaves, and drops a client still connecting then; a desktop never lets it
# (its session holds a connection), but our probes come and go while the game connects.
start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
}
