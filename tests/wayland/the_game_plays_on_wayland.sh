#!/usr/bin/env bash
# The game on a Wayland desktop: a headless sway of our own, driven by a virtual keyboard
# (wtype) one press at a time, as a user's keyboard would. ZROUT_ON=wayland runs the game as a
# native Wayland client (app id cz.zrout.Zrout), ZROUT_ON=xwayland through sway's XWayland
# (window class zrout). Each press moves the player 5 px; a capture question takes the
# keyboard; Yes plays on and No ends the game with status 0; nothing goes to stderr.
# sway refuses to run as root: as root, sway and the game run as a user of the test's own.
set -euo pipefail
: "${ZROUT:?path of the zrout binary}"
: "${SCREENPROBE:?path of screenprobe}"
on=${ZROUT_ON:-wayland}
ARTIFACTS=${ARTIFACTS:-$PWD/artifacts}
mkdir -p "$ARTIFACTS"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/user.sh"
source "$here/keymap_skip.sh"
run=$(mktemp -d) # the session's runtime folder, the user's alone
probe_run=$(mktemp -d) # and ours, for screenprobe
pids=()
cleanup() {
    pkill -f "^$run/zrout" 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$run" "$probe_run"
}
trap cleanup EXIT
# A failure leaves the game's trace, sway's log and a picture of the screen, named after the
# test and the round of a repeated run.
failed_as=$ARTIFACTS/${ZROUT_TEST:-wayland-$on}${ZROUT_ROUND:+-round$ZROUT_ROUND}
fail() {
    echo "FAIL ($on): $*" >&2
    [[ -s $run/err ]] && echo "the game's stderr: $(tail -n 20 "$run/err")" >&2
    [[ -s $run/err ]] && cp "$run/err" "$failed_as-stderr.txt"
    [[ -s $run/sway.log ]] && cp "$run/sway.log" "$failed_as-sway.log"
    [[ -S $run/wayland-1 && -n ${as_user+x} ]] && "${as_user[@]}" grim "$run/shot.png" 2>/dev/null
    [[ -s $run/shot.png ]] && cp "$run/shot.png" "$failed_as-screen.png"
    exit 1
}
source "$here/sway.sh"
start_sway

environment=(QT_QPA_PLATFORM=wayland)
if [[ $on == xwayland ]]; then
    "${as_user[@]}" swaymsg exec 'echo $DISPLAY > $XDG_RUNTIME_DIR/display' >/dev/null
    for _ in $(seq 50); do
        [[ -s $run/display ]] && break
        sleep 0.1
    done
    [[ -s $run/display ]] || fail "sway has no XWayland"
    environment=(QT_QPA_PLATFORM=xcb DISPLAY="$(cat "$run/display")")
fi
# (the subshell inherits set -e: a game that failed must not end it before its status is written)
(status=0
 "${as_user[@]}" "${environment[@]}" QT_LOGGING_RULES=zrout.play.debug=true "$run/zrout" \
     >"$run/out" 2>"$run/err" || status=$?
 echo "$status" >"$run/status") &
pids+=($!)

# "app_id class name focused x y width height" of every window, from sway's tree
windows() {
    "${as_user[@]}" swaymsg -t get_tree | jq -r '.. | objects
        | select(has("rect") and (.app_id != null or .window_properties != null))
        | [.app_id // "-", .window_properties.class // "-", .name, .focused,
           .rect.x, .rect.y, .rect.width, .rect.height] | map(tostring) | join(" ")'
}
window() { windows | awk -v name="$1" '$3 == name'; }
question_open() { [[ -n $(window Confirm) ]]; }
press() {
    "${as_user[@]}" wtype "$1"
    sleep 0.15 # one at a time: back-to-back presses from wtype get lost on the way
}
trace() { grep -c "$1" "$run/err" || true; }

for _ in $(seq 100); do
    [[ -n $(window Form2) ]] && break
    sleep 0.1
done
read -r app_id class _ _ wx wy ww wh < <(window Form2) || fail "no window named Form2: $(cat "$run/err")"
echo "Form2: app id $app_id, class $class, ${ww}x$wh at $wx,$wy"
if [[ $on == wayland ]]; then
    [[ $app_id == cz.zrout.Zrout ]] || fail "the app id is $app_id"
    [[ -f $here/../../data/$app_id.desktop ]] || fail "no launcher named after the app id"
else
    expected=$(sed -n 's/^StartupWMClass=//p' "$here/../../data/cz.zrout.Zrout.desktop")
    [[ $class == "$expected" ]] || fail "the class is $class, the launcher's $expected"
fi

# the player's mouth on a picture of the screen, within the game's client area (a picture
# that shows none: a status of 1, and nothing said)
player_x() {
    "${as_user[@]}" grim "$run/shot.png"
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$probe_run "$SCREENPROBE" blue-in "$run/shot.png" "$((wx + 2))" "$((wy + 2))" \
        466 312 | cut -d' ' -f1
}

# wtype's virtual keyboard brings a keymap of its own, made of the keys it types; sway 1.12's
# XWayland reads them in the seat's keymap instead, where the first is Escape. There the test
# cannot type, and says so to CTest (status 77: skipped): keys have come, and not one as the d
# or y typed. (y may come first, at a question that opens at once; $1: the key just typed.)
typed_in_its_own_keymap() {
    [[ $on == xwayland ]] || return 0
    (($(trace 'key: ') > 0 && $(trace 'key: D to') == 0 && $(trace 'key: Y to') == 0)) || return 0
    keymap_skip_message "$("${as_user[@]}" swaymsg -r -t get_version || true)" "$run/err" "$1"
    exit 77
}

answer_yes() {
    local before
    before=$(trace 'MessageDlg: Yes')
    window Confirm | grep -q ' true ' || fail "the question does not have the keyboard"
    press y
    for _ in $(seq 30); do
        [[ $(trace 'MessageDlg: Yes') -gt $before ]] && return
        sleep 0.1
    done
    typed_in_its_own_keymap y
    fail "y did not answer the question"
}

# A picture without the player: he may be caught, under a chaser or under the question, which
# is then on its way. Waits up to 5 s for it.
caught_meanwhile() {
    for _ in $(seq 50); do
        question_open && return
        sleep 0.1
    done
    return 1
}

# sway may list the window before its first frame is on the screen
for _ in $(seq 50); do
    player_x >/dev/null && break
    sleep 0.1
done

# Four presses of d, one at a time: four moves of 5 px each, seen in the game and on screen.
# A capture takes two rounds of this (the one it ends, and the answer): twenty in a row fail.
moved=no
for attempt in $(seq 40); do
    if question_open; then
        answer_yes
        sleep 0.3
        continue
    fi
    moves=$(trace Button2Click)
    x0=$(player_x) || { caught_meanwhile && continue; fail "the screen shows no player (before)"; }
    for _ in 1 2 3 4; do press d; done
    typed_in_its_own_keymap d
    question_open && continue # caught meanwhile: again
    x1=$(player_x) || { caught_meanwhile && continue; fail "the screen shows no player (after)"; }
    question_open && continue # the picture may hold the question's blue icon
    steps=$(grep Button2Click "$run/err" | tail -n +"$((moves + 1))" | sed -E 's/.*at ([-0-9]+),.*/\1/')
    echo "four presses of d: moves to x = $(echo $steps); on screen $x0 -> $x1"
    [[ $(wc -w <<<"$steps") == 4 ]] || fail "$(wc -w <<<"$steps") of four presses reached the game"
    prev=
    for x in $steps; do
        [[ -z $prev || $x == $((prev + 5)) ]] || fail "a press moved the player from $prev to $x"
        prev=$x
    done
    ((x1 - x0 >= 12 && x1 - x0 <= 28)) || fail "on screen the player moved by $((x1 - x0))"
    moved=yes
    break
done
[[ $moved == yes ]] || fail "caught twenty times in a row"

# A player who does not move is caught: the question takes the keyboard; No ends the game.
for _ in $(seq 900); do
    question_open && break
    sleep 0.1
done
question_open || fail "no capture question within 90 s"
window Confirm | grep -q ' true ' || fail "the question does not have the keyboard"
press n
for _ in $(seq 300); do # a sanitized build spends a while on its leak check at exit
    [[ -s $run/status ]] && break
    sleep 0.1
done
[[ -s $run/status ]] || fail "n did not end the game"
[[ $(cat "$run/status") == 0 ]] || fail "the game ended with status $(cat "$run/status")"
[[ -z $(windows) ]] || fail "a window is left: $(windows)"
# wtype's virtual keyboard leaves the seat when each press is done, and sway then tells the
# game that the seat has no keymap; Qt 6.8 and later remark on that one line each time. A
# player's real keyboard stays, so that line is the test's own doing, dropped by its words.
others=$(grep -v -e '^zrout.play: ' -e '^qt.qpa.wayland: unknown keymap format: 0$' "$run/err" || true)
[[ -z $others ]] || fail "stderr: $others"
echo "No ended the game with status 0, and stderr held nothing but the trace"
verdict=$("${ZROUT_REPLAY:?path of zrout-replay}" "$run/err") ||
    fail "the game, played again, is not what the window did: ${verdict#"$run/err: "}"
echo "played again through the rules: ${verdict#"$run/err: "}"
echo "1 passed, 0 failed"
