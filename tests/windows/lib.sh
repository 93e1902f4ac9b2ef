# Shared by the Windows tests: a Wine prefix of the test's own (made by wineboot), an Xvfb of
# its own on a free display with openbox (without a window manager, Wine takes two seconds to
# close a window), the game started in it as a player would start it, and helpers that watch
# it from outside. Everything started here is stopped by its process id, and the prefix goes.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

: "${ZROUT_EXE:?path of zrout.exe}"
: "${WINPROBE:?path of winprobe.exe}"
if [[ -z ${ZROUT_WINE:-} || ! -x ${ZROUT_WINE%% *} ]]; then
    echo "SKIP: this system has no Wine (the Windows program is built, not run)"
    exit 77
fi
wine=$ZROUT_WINE
wineserver=$(dirname "$wine")/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

cleanup_first() {
    [[ -d $WINEPREFIX ]] && "$wineserver" -k 2>/dev/null || true
}

# What a failure adds: the windows, the keyboard and a picture of the screen, as Wine has them.
fail_details() {
    if [[ -n ${DISPLAY:-} ]]; then
        echo "the windows then (class|title|shown|owner):" >&2
        probe windows 2>&1 | grep -v '|hidden' | sed 's/^/  /' >&2 || true
        echo "the keyboard: $(xdotool getwindowfocus getwindowname 2>&1)" >&2
    fi
    if [[ -n ${DISPLAY:-} ]] && probe shot 'C:\screen.bmp' 2>/dev/null; then
        cp "$WINEPREFIX/drive_c/screen.bmp" "$failed_as-screen.bmp" &&
            echo "the screen then: $failed_as-screen.bmp" >&2
    fi
    return 0
}

# (The waits are long: Wine waits for the window manager as a window closes, a box too, and on a
# busy machine that took seconds.) Without a window manager, Wine takes two seconds to close a
# window: openbox.
start_x() {
    start_xvfb
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    pids+=($!)
    wait_until 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window' ||
        fail "openbox did not start: $(cat "$work/wm.log")"
}

# The prefix, made anew (Wine would make it at the first start, in the middle of the test).
make_prefix() {
    "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
    "$wineserver" -w
}

# Output of the probe, as Unix text.
probe() {
    "$wine" "$WINPROBE" "$@" | tr -d '\r'
}

# Starts the game with its trace on; its exit status goes to $work/status.
start_game() {
    new_trace "$work/err"
    (status=0
     ZROUT_TRACE=1 "$wine" "$ZROUT_EXE" >"$work/out" 2>"$work/err" || status=$?
     echo "$status" >"$work/status") &
    game=$!
    pids+=($game)
    wait_until 30 grep -a -q 'window: active' "$work/err" ||
        fail "the game's window did not come up and take the keyboard"
    window=$(xdotool search --name '^Form2$' | head -n1)
}

traced() { grep -a -c -- "$1" "$work/err" || true; }
# true once the trace holds at least $1 lines with $2 (a command, so that wait_until asks again)
traced_at_least() { (($(traced "$2") >= $1)); }
wait_trace() { wait_until "${2:-10}" grep -a -q -- "$1" "$work/err"; }
# the player's place as the game last traced it: "left top"
player() { grep -a -o 'player at [0-9-]*,[0-9-]*' "$work/err" | tail -n1 | sed 's/player at //; s/,/ /'; }
# one control's line of the probe, by id (Label1 100, Button1 101 ... zrout 105, stihac 106,
# RadioButton1 107 ... RadioButton6 112, stihac1 113)
control() { probe controls | grep "^$1|"; }
focused_is() { control "$1" | grep -q '|focused$'; }
box_open() { [[ -n $(probe box) ]]; }
box_says() { probe box | grep -qxF -- "$1"; }
# Presses keys at the game, as a player's keyboard types them. (Before a key that answers a box
# that has just opened, `probe idle` waits until the box can take it: a person cannot type
# within milliseconds of a box's coming, xdotool can, and Debian 13's Wine 10 then lost it.)
press() { xdotool key --delay 40 "$@"; }

# Closes the game by the command given (the close box through the window manager, Alt+F4). A
# question that a chaser asks meanwhile keeps the game from closing, as it should: it is answered
# Yes and the game closed again.
close_by() {
    for _ in 1 2 3 4 5; do
        settle
        "$@"
        wait_until 15 test -s "$work/status" && return 0
        box_open || fail "$* did not end the game"
    done
    fail "five captures in a row kept $* from closing the game"
}

# Waits for the game to end and checks its status.
ends_with() {
    wait_until 30 test -s "$work/status" || fail "the game did not end"
    [[ $(cat "$work/status") == "$1" ]] || fail "the game ended with status $(cat "$work/status")"
}

# The chaser's question open over the game, answered Yes, and the new game awaited: the harness's
# way back to a game to test, when a chaser has caught the player in the middle of a step. The
# answer is a click of the probe's, not a key: the tests' own answers by key are what they judge.
answer_yes() {
    local games
    games=$(traced 'game: new')
    probe yes || fail "there was no question to answer"
    wait_until 30 traced_at_least $((games + 1)) 'game: new' ||
        fail "Yes to the question began no new game"
}
game_active() { grep -a 'window: ' "$work/err" | tail -n1 | grep -q ': active'; }

# Answers Yes to every chaser's question until the game has the keyboard again: a new game can
# begin with a chaser on the player, whose question then comes at once, and a question takes the
# keyboard a moment before the probe sees it shown.
settle() {
    for _ in $(seq 10); do
        wait_until 15 eval 'game_active || box_open' || true
        if probe box | grep -q 'Dostali tě'; then
            answer_yes
            continue
        fi
        game_active && return 0
    done
    fail "with no question open, the keyboard is not the game's but $(xdotool getwindowfocus getwindowname 2>&1)'s"
}

# Runs a step of a test: a command that returns 1, with what it saw in $saw, when the game did
# not do what the step expects. A chaser can catch the player at any moment, and a step that met
# a question (or whose keys answered one) is not judged: the question is answered Yes and the step
# runs again in the new game. A step that fails with no question about fails the test.
judged() {
    local what=$1 inactive games
    shift
    for _ in 1 2 3 4 5; do
        settle
        inactive=$(traced 'window: inactive') games=$(traced 'game: new')
        # (a question that took the keyboard after settle looked, but before the count, is
        # counted already: the step would press keys at it, and not see that it came)
        game_active || continue
        saw=
        "$@" && return 0
        (($(traced 'window: inactive') > inactive || $(traced 'game: new') > games)) && continue
        fail "$what: $saw"
    done
    fail "five captures in a row kept this from being judged: $what"
}

# Presses keys and checks that they moved the player by (dx, dy) through the handler named.
moved_by() {
    local handler=$1 dx=$2 dy=$3 x y before nx ny
    shift 3
    read -r x y <<<"$(player)"
    before=$(traced "$handler:")
    press "$@"
    # (a question that opens takes the keyboard from the game, which says so: judged() counts)
    came() { (($(traced "$handler:") > before || $(traced 'window: inactive') > ${inactive:-0})); }
    if wait_until 15 came && (($(traced "$handler:") > before)); then
        read -r nx ny <<<"$(player)"
        [[ $nx == $((x + dx)) && $ny == $((y + dy)) ]] && return 0
    fi
    saw="the player went from $x,$y to ${nx:-nowhere},${ny:-}"
    return 1
}
move_by() { judged "$4 moves the player by $2,$3" moved_by "$@"; }

# The mouth glyphs that the player's caption shows over a second, sorted, one line.
mouths_seen() { probe captions 105 20 | sort -u | tr '\n' ' '; }
