#!/usr/bin/env bash
# A key that went down before the question appeared, held and repeating, answers nothing: in
# Czech, a (the left move) is also the letter of "Ano", and a player who holds it as the chaser
# catches him meant to move, not to answer. His next press does answer. In English the same with
# y, the letter of "Yes". The game is a known one, CAUGHT_AT_ONCE (tests/lib.sh); the key goes
# down as soon as the game has the keyboard.
source "$(dirname "$0")/lib.sh"
start_x
"$PRESSPROBE" repeat on # (the X server repeats a held key after 660 ms, 25 times a second)

# Ends the game started last, by its process id (the subshell around it then ends too).
stop_game() {
    local zrout
    zrout=$(pgrep -P "$game" -x zrout) && kill "$zrout"
    wait "$game" 2>/dev/null || true
}

# Starts the known game and holds the key down from the moment the game has the keyboard until
# its question is open. The tick may come first: then the key did not go down before the
# question, and the game is started again (five times at most).
hold_into_question() {
    for _ in 1 2 3 4 5; do
        : >"$work/status"
        new_trace "$work/err"
        (status=0
         QT_LOGGING_RULES=zrout.play.debug=true ZROUT_SEED=$CAUGHT_AT_ONCE "$ZROUT" >"$work/out" 2>"$work/err" ||
             status=$?
         echo "$status" >"$work/status") &
        game=$!
        pids+=($game)
        for _ in $(seq 1000); do
            grep -q 'window: active' "$work/err" && break
            sleep 0.01
        done
        xdotool keydown "$key"
        dialog=$(wait_window "$search" 20) || fail "$language: the known capture asked no question"
        grep -q "key: ${key^^} to Form2" <(sed '/question: shown/q' "$work/err") && return
        xdotool keyup "$key"
        stop_game
    done
    fail "$language: five times the question came before the key went down"
}

for language in cs en; do
    if [[ $language == cs ]]; then
        export LC_ALL=cs_CZ.UTF-8 LANGUAGE=cs
        # (xdotool's search takes the title's bytes one by one)
        title=Potvrzení search='Potvrzen.*' key=a
    else
        export LC_ALL=C.UTF-8 LANGUAGE=en
        title=Confirm search=Confirm key=y
    fi
    hold_into_question
    wait_focus "$dialog"
    for _ in $(seq 30); do
        grep -q "key: ${key^^} (repeated) to $title" "$work/err" && break
        sleep 0.1
    done
    sleep 0.5
    grep -q "key: ${key^^} (repeated) to $title" "$work/err" ||
        fail "$language: the held $key never repeated at the question: $(grep 'key:' "$work/err" | tail -n3)"
    grep -q 'MessageDlg:' "$work/err" && fail "$language: the held $key answered: $(grep 'MessageDlg:' "$work/err")"
    xdotool keyup "$key"
    sleep 0.3
    grep -q 'MessageDlg:' "$work/err" && fail "$language: letting $key go answered: $(grep 'MessageDlg:' "$work/err")"
    windows_named "$search" >/dev/null || fail "$language: the question went unanswered"
    echo "$language: $key held into the question answered nothing"
    games=$(grep -c 'game: new' "$work/err")
    xdotool key "$key"
    for _ in $(seq 50); do
        (($(grep -c 'game: new' "$work/err") > games)) && break
        sleep 0.1
    done
    grep -q 'MessageDlg: Yes' "$work/err" && (($(grep -c 'game: new' "$work/err") > games)) ||
        fail "$language: the next $key did not answer Yes: $(grep 'MessageDlg\|game: new' "$work/err")"
    echo "$language: the next $key answered Yes"
    stop_game
done
echo "1 passed, 0 failed"
