#!/usr/bin/env bash
# The game on the compositor of a desktop most players have, headless, in a D-Bus session of
# its own: ZROUT_DESKTOP=gnome (mutter) or kde (kwin_wayland); ZROUT_ON=wayland runs the game
# as a native Wayland client, ZROUT_ON=xwayland through the compositor's XWayland. Keys come as
# a keyboard's would, through the compositor's own service for remote input; what the game did
# with them is read from its trace (category zrout.play), which also says when the window gains
# and loses the keyboard and how each question is shown.
#   - the window opens with the keyboard and a press moves the player 5 px;
#   - keyboards that come and go (each typing is one that the desktop adds and removes) neither
#     end the game nor lose its keys;
#   - a capture shows the question with the keyboard; y plays on, and y with ten d typed right
#     behind it, 20 ms apart, moves the new game's player ten times, also when the game reads
#     none of them until all are typed;
#   - another program's window opened over the game takes the keyboard: what is typed goes
#     there, the game neither moves nor asks; once that window closes, the game is active
#     again and asks;
#   - n ends the game with status 0, and so does a close that reaches a question before the
#     game has seen it become active, and closing the window through the compositor;
#   - stderr holds nothing but the trace.
# The compositors refuse to run as root or need a user's session: as root, everything runs as
# a user of the test's own.
set -euo pipefail
: "${ZROUT:?path of the zrout binary}"
: "${NOTEPAD:?path of notepad}"
desktop=${ZROUT_DESKTOP:-gnome}
on=${ZROUT_ON:-wayland}
ARTIFACTS=${ARTIFACTS:-$PWD/artifacts}
mkdir -p "$ARTIFACTS"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop-$desktop.sh"

source "$here/user.sh"
run=$(mktemp -d) # the session's runtime folder and home, the user's alone
pids=()
# a compositor held still by the test (below) would neither stop nor take a picture
let_compositor_go() { [[ -z ${compositor:-} ]] || kill -CONT "$compositor" 2>/dev/null || true; }
cleanup() {
    let_compositor_go
    # (a game runs under a subshell that waits for its status: the game goes first)
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pkill -P "${pids[i]}" 2>/dev/null || true
        kill "${pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    for file in first.pid bus.pid; do
        # (one may have gone with the compositor)
        [[ -s $run/$file ]] && kill "$(cat "$run/$file")" 2>/dev/null || true
    done
    rm -rf "$run"
}
trap cleanup EXIT
# A failure leaves the game's trace, the compositor's log, a picture of the screen (taken by
# the desktop's take_picture), where the game or the other window still runs, what their
# threads wait on, and under XWayland, which window has the keyboard, named after the test and
# the round of a repeated run.
failed_as=$ARTIFACTS/${ZROUT_TEST:-$desktop-$on}${ZROUT_ROUND:+-round$ZROUT_ROUND}
fail() {
    echo "FAIL ($desktop, $on): $*" >&2
    let_compositor_go
    [[ -s $run/err ]] && cp "$run/err" "$failed_as-trace.txt"
    [[ -s $run/compositor.log ]] && cp "$run/compositor.log" "$failed_as-$desktop.log"
    [[ -s $run/displays ]] && take_picture "$failed_as-screen.png" &&
        echo "the screen then: $failed_as-screen.png" >&2
    # a game or other window still running: where each of its threads waits
    local pid task
    for pid in $(pgrep -f "^$run/(zrout|notepad)" || true); do
        for task in /proc/"$pid"/task/*; do
            echo "$pid/${task##*/} $(cat "$task/comm") $(cut -d' ' -f3 "$task/stat") $(cat "$task/wchan")"
        done
    done >"$failed_as-threads.txt" 2>/dev/null
    [[ -s $failed_as-threads.txt ]] || rm -f "$failed_as-threads.txt"
    # under XWayland: the window that the X server gives the keys to, the one the compositor
    # calls active, and the game's windows (ids in decimal; xprop's in hex)
    if [[ $on == xwayland && -n ${x_display:-} ]]; then
        {
            echo "keyboard to: $("${as_client[@]}" xdotool getwindowfocus 2>&1 | tail -n 1)"
            "${as_client[@]}" xprop -root _NET_ACTIVE_WINDOW 2>&1 || true
            for name in Form2 Confirm; do
                echo "$name: $("${as_client[@]}" xdotool search --name "^$name\$" 2>&1 | tr '\n' ' ')"
            done
        } >"$failed_as-focus.txt"
    fi
    exit 1
}
source "$here/session.sh"
also=("$NOTEPAD")
start_desktop_session

# one key at a time (type_keys: the desktop's own)
press() {
    type_keys 12 "$1"
    sleep 0.15
}
# both compositors close the active window on Alt+F4
close_window() { press alt+f4; }

trace() { grep -c -e "$1" "$run/err" || true; }
# waits up to $2 tenths of a second for the trace to hold $1 more often than $3 times
await() {
    for _ in $(seq "$2"); do
        (($(trace "$1") > $3)) && return
        sleep 0.1
    done
    return 1
}
active() { [[ $(grep '^zrout.play: window: ' "$run/err" | tail -n1) == *': active' ]]; }
# A question is open while the last "question:" line is newer than the last answer, and has
# the keyboard once it says so.
last_of_question() {
    grep -e '^zrout.play: question: ' -e '^zrout.play: MessageDlg: ' "$run/err" | tail -n1
}
asking() { last_of_question | grep -q 'question: '; }
# waits up to 5 s for the open question to have the keyboard, as a player sees it come up
# before typing at it
question_has_keyboard() {
    for _ in $(seq 50); do
        [[ $(last_of_question) == *'question: has the keyboard' ]] && return
        sleep 0.1
    done
    fail "the question never had the keyboard"
}

start_game() {
    local activations
    touch "$run/err"
    activations=$(trace 'window: active')
    rm -f "$run/status"
    # (the subshell inherits set -e: a game that failed must not end it before its status is
    # written)
    (status=0
     "${as_client[@]}" QT_LOGGING_RULES=zrout.play.debug=true "$run/zrout" \
         >"$run/out" 2>>"$run/err" || status=$?
     echo "$status" >"$run/status") &
    game=$!
    pids+=($game)
    # a new game, with the keyboard: the trace says so (the window system may need a moment;
    # a chaser that starts close by may have caught the player and asked by then)
    await 'window: active' 100 "$activations" || fail "the game's window never had the keyboard"
}

# whether the game ends within 30 s (a sanitized build spends a while on its leak check), with 0
ended_with_0() {
    for _ in $(seq 300); do
        [[ -s $run/status ]] && break
        sleep 0.1
    done
    [[ $(cat "$run/status" 2>/dev/null) == 0 ]]
}

answer_yes() {
    local before
    before=$(trace 'MessageDlg: Yes')
    question_has_keyboard
    press y
    await 'MessageDlg: Yes' 30 "$before" || fail "y did not answer the question"
}

# wait_question HOW: waits up to 90 s for a capture, its question shown as said
wait_question() {
    for _ in $(seq 900); do
        asking && break
        sleep 0.1
    done
    asking || fail "no capture within 90 s"
    local how
    how=$(grep '^zrout.play: question: ' "$run/err" | grep -v 'has the keyboard' | tail -n1)
    [[ $how == *"question: $1"* ]] || fail "the question was $how, not $1"
    [[ $1 != shown ]] || question_has_keyboard
}

echo "$desktop, $on: the game in its window"
start_game

# Each typing comes through a keyboard of its own that the desktop adds and then removes, as
# it does for a remote keyboard; under XWayland the X server then sets up a touch device of its
# own, at least for the first ones. Twenty of them in a row, the session's first, each typing
# an x at the first question: the question has every key while it is open, x answers nothing,
# and all twenty reach it; the game plays on. (Typed at the game instead, a key on its way as
# a capture opens the question would reach neither window.)
wait_question shown
typed=$(trace 'key: X to Confirm')
for _ in $(seq 20); do
    type_keys 0 x
done
if ! await 'key: X to Confirm' 100 "$((typed + 19))"; then
    [[ ! -s $run/status ]] || fail "the game ended with $(cat "$run/status") as keyboards came and went"
    fail "of twenty x, each from a keyboard of its own, $(($(trace 'key: X to Confirm') - typed)) reached the question"
fi
echo "twenty keyboards came and went"
answer_yes

# A press of d moves the player 5 px.
moved=no
for _ in $(seq 20); do
    if asking; then # a chaser that starts close by catches him before we look
        answer_yes
        continue
    fi
    moves=$(trace Button2Click)
    press d
    if ! await Button2Click 20 "$moves"; then
        asking && continue
        fail "d did not reach the game"
    fi
    steps=$(grep Button2Click "$run/err" | tail -n 2 | sed -E 's/.*at ([-0-9]+),.*/\1/')
    ((moves == 0)) || [[ $(tail -n1 <<<"$steps") == $(($(head -n1 <<<"$steps") + 5)) ]] ||
        fail "d moved the player from $(head -n1 <<<"$steps") to $(tail -n1 <<<"$steps")"
    moved=yes
    break
done
[[ $moved == yes ]] || fail "caught twenty times in a row"
echo "d moved the player"

# A capture asks with the keyboard: y, and ten d right behind it, all reach the new game; and
# so they do when the game is too busy to read any of them until all are typed (it is stopped
# meanwhile), as on a loaded machine.
game_pid() { pgrep -n -P "$game" || fail "the game's process is not to be found"; }
# waits up to 10 s for the game to have been handed y and the ten d (whichever of its windows
# took them), and then for ten moves or a new question: the compositor passes the keys on in its
# own time, the more so on a loaded machine
all_handed() {
    local new
    for _ in $(seq 100); do
        new=$(tail -n +"$((lines + 1))" "$run/err")
        if (($(grep -c 'key: Y to ' <<<"$new") >= 1 && $(grep -c 'key: D to ' <<<"$new") >= 10)); then
            (($(grep -c Button2Click <<<"$new") >= 10)) && return
            asking && return
        fi
        sleep 0.1
    done
}
for busy in "" busy; do
    counted=no
    for _ in $(seq 10); do
        wait_question shown
        lines=$(wc -l <"$run/err")
        [[ -z $busy ]] || kill -STOP "$(game_pid)"
        type_keys 20 y d d d d d d d d d d
        [[ -z $busy ]] || kill -CONT "$(game_pid)"
        all_handed
        new=$(tail -n +"$((lines + 1))" "$run/err")
        [[ $(grep -c 'MessageDlg: Yes' <<<"$new") == 1 ]] || fail "y did not answer: $new"
        asking && continue # caught again before the ten were in
        count=$(grep -c Button2Click <<<"$new" || true)
        echo "y and ten d${busy:+ (game busy)}: $count moves"
        [[ $count == 10 ]] || fail "$count of the ten presses after y reached the game${busy:+ (busy)}"
        counted=yes
        break
    done
    [[ $counted == yes ]] || fail "caught again every time"
done

# Another window over the game has the keyboard; the game keeps its hands off. (A capture
# just before that window is up asks with the keyboard, and is not what this is about: then
# once more.)
open_notepad() {
    rm -f "$run/typed"
    ("${as_client[@]}" "$run/notepad" "$run/typed" 2>"$run/notepad.err") &
    notepad=$!
    pids+=($notepad)
    for _ in $(seq 100); do
        [[ -e $run/typed ]] && ! active && return
        # a capture as the window opened: its question may take the keyboard first
        asking && return
        sleep 0.1
    done
    fail "the other window never had the keyboard"
}
close_notepad() {
    press escape
    for _ in $(seq 50); do
        kill -0 "$notepad" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$notepad" 2>/dev/null || fail "Escape did not close the other window"
    wait "$notepad" || true
}
background=no
for _ in $(seq 5); do
    asking && answer_yes
    open_notepad
    if asking; then # the question may have the keyboard, and Escape would answer it
        kill "$notepad"
        wait "$notepad" || true
        continue
    fi
    moves=$(trace Button2Click)
    answers=$(trace MessageDlg:)
    type_keys 20 a b c d
    for _ in $(seq 30); do
        [[ $(cat "$run/typed") == abcd ]] && break
        sleep 0.1
    done
    [[ $(cat "$run/typed") == abcd ]] || fail "typed abcd, the other window has '$(cat "$run/typed")'"
    wait_question "waiting for the game"
    type_keys 20 y e s
    for _ in $(seq 30); do
        [[ $(cat "$run/typed") == abcdyes ]] && break
        sleep 0.1
    done
    [[ $(cat "$run/typed") == abcdyes ]] || fail "typed yes, the other window has '$(cat "$run/typed")'"
    (($(trace Button2Click) == moves && $(trace MessageDlg:) == answers)) ||
        fail "what was typed into the other window reached the game"
    echo "in the background: the other window took abcd and yes, the game asked nothing"
    shown=$(trace 'question: shown')
    close_notepad # the game is active again, and asks
    await 'question: shown' 50 "$shown" || fail "the game did not ask once it was active again"
    answer_yes
    echo "active again, the game asked, and y answered"
    background=yes
    break
done
[[ $background == yes ]] || fail "caught every time just as the other window opened"

# No ends the game with status 0.
wait_question shown
press n
ended_with_0 || fail "n did not end the game with status 0"
echo "n ended the game with status 0"

# A close typed while a question comes, that reaches the question before the game has seen it
# become active, answers no as well: the game ends with status 0. (A busy compositor lets it
# happen; here the compositor is held still while a chaser catches the player and the close is
# typed, and let go once the question is up. Were the close handed to the game window behind
# the question, which an open question keeps from closing, n ends the game instead.)
start_game
held=no
for _ in $(seq 5); do
    asking && answer_yes
    questions=$(trace 'question: shown')
    question_closes=$(trace 'window: Confirm asked to close')
    kill -STOP "$compositor"
    # a question that came before it was counted is answered first, and then again
    if asking && (($(trace 'question: shown') == questions)); then
        let_compositor_go
        continue
    fi
    held=yes
    break
done
[[ $held == yes ]] || fail "a question was open every time the compositor was to be held"
for _ in $(seq 900); do
    (($(trace 'question: shown') > questions)) && break
    sleep 0.1
done
(($(trace 'question: shown') > questions)) || fail "no capture within 90 s"
close_window & # typed once the compositor runs again
closer=$!
sleep 0.3
let_compositor_go
wait "$closer"
if ! ended_with_0; then
    [[ -s $run/status ]] && fail "a close as the question came ended the game with status $(cat "$run/status")"
    (($(trace 'window: Confirm asked to close') == question_closes)) ||
        fail "the question was closed as it came, and the game did not end"
    question_has_keyboard
    press n
    ended_with_0 || fail "n did not end the game with status 0"
fi
echo "a close as the question came ended the game with status 0"

# Closing the window through the compositor ends it with status 0 as well. A chaser that
# catches the player while the close is on its way blocks the game window with its question,
# as any open box does, and the window takes no close then: the trace shows the question come
# and no close reach the window. Then the question is answered and the window closed again.
# A close that reached the window and did not end the game is the game's fault; one that
# reached no window of the game, with nothing in its way, never left the compositor, and is
# sent again.
start_game
closed=no
for _ in $(seq 5); do
    asking && answer_yes
    questions=$(trace 'question: shown')
    closes=$(trace 'window: Form2 asked to close')
    close_window
    if ended_with_0; then
        closed=yes
        break
    fi
    [[ -s $run/status ]] && fail "closing the window ended the game with status $(cat "$run/status")"
    (($(trace 'window: Form2 asked to close') == closes)) ||
        fail "the window was asked to close, and the game did not end"
    if (($(trace 'question: shown') > questions)); then
        echo "a question came as the window was being closed; answered, closing again"
    else
        # nothing stood in the way, and no close reached any window of the game: the
        # compositor never sent it (the trace shows what the game was handed)
        echo "the close never reached the game: sent again; the game was handed:" \
            "$(grep -e '^zrout.play: key: ' "$run/err" | tail -n 3 | tr '\n' ' ')"
    fi
done
[[ $closed == yes ]] || fail "a question came every time the window was being closed"
echo "closing the window ended the game with status 0"

others=$(grep -v -e '^zrout.play: ' "$run/err" || true)
for line in "${stderr_explained[@]}"; do
    others=$(grep -v -x -E -e "$line" <<<"$others" || true)
done
[[ -z $others ]] || fail "stderr: $others"
echo "stderr held nothing but the trace"
verdict=$("${ZROUT_REPLAY:?path of zrout-replay}" "$run/err") ||
    fail "the game, played again, is not what the window did: ${verdict#"$run/err: "}"
echo "played again through the rules: ${verdict#"$run/err: "}"
echo "1 passed, 0 failed"
