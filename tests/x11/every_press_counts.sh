#!/usr/bin/env bash
# A thousand single presses of a and d in turn, each watched on the screen until the player
# has moved before the next goes out: every press moves him exactly one step, none is lost.
# ZROUT_A11Y=1 runs it with Qt's accessibility on, over an accessibility bus of its own;
# ZROUT_A11Y_ANSWERS=1 has the questions answered through it too, as a screen reader or switch
# access answers: the Yes button's press action, which comes with no input event.
source "$(dirname "$0")/lib.sh"
: "${PRESSPROBE:?path of pressprobe}"
presses=${ZROUT_PRESSES:-1000}
# paced for the chasers to come (below): fewer presses give as many questions
[[ -z ${ZROUT_A11Y_ANSWERS:-} ]] || presses=${ZROUT_PRESSES:-400}

if [[ -n ${ZROUT_A11Y:-} && -z ${DBUS_SESSION_BUS_ADDRESS_OURS:-} ]]; then
    # a session bus of our own, which starts the accessibility bus when Qt asks for it
    rerun_with_own_session_bus
fi

# the game's trace says where each new game put the player, which the screen shows only a
# moment after the answer; and a lost press is told with what the game traced meanwhile
export ZROUT_TRACE=1 ZROUT_TRACE_FILE=$work/err
start_x
start_game

if [[ -n ${ZROUT_A11Y:-} ]]; then
    # the game is on the accessibility bus: one of its connections is the game's process
    address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)$/\1/")
    on_bus=no
    for _ in $(seq 50); do
        for name in $(gdbus call --address "$address" --dest org.freedesktop.DBus \
            --object-path / --method org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" | tr -d "'"); do
            pid=$(gdbus call --address "$address" --dest org.freedesktop.DBus --object-path / \
                --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
                sed -E 's/.*uint32 ([0-9]+).*/\1/') || true
            [[ -n $pid && $(cat "/proc/$pid/comm" 2>/dev/null) == zrout ]] && on_bus=yes
        done
        [[ $on_bus == yes ]] && break
        sleep 0.1
    done
    [[ $on_bus == yes ]] || fail "the game never joined the accessibility bus"
    echo "the game is on the accessibility bus"
fi

if [[ -n ${ZROUT_A11Y_ANSWERS:-} ]]; then
    : "${A11YPROBE:?path of a11yprobe}"
    export ZROUT_ANSWER="'$A11YPROBE' press Yes $(pgrep -P "$game" -x zrout || echo "$game")"
    # time for the chasers to come: a question every few seconds
    export ZROUT_PRESS_PAUSE_MS=${ZROUT_PRESS_PAUSE_MS:-60}
fi
result=$("$PRESSPROBE" "$presses") || fail "pressprobe: $result"
echo "$result (window manager: ${ZROUT_WM:-none}, accessibility: ${ZROUT_A11Y:-off}, answers: ${ZROUT_A11Y_ANSWERS:+accessibility})"
read -r _ counted _ lost _ questions <<<"$result"
[[ $counted == "$presses" ]] || fail "only $counted presses were made"
[[ $lost == 0 ]] || fail "$lost of $presses presses were lost"
[[ -z ${ZROUT_A11Y_ANSWERS:-} || $questions -gt 0 ]] || fail "no question came to be answered"
echo "1 passed, 0 failed"
