# A key that went down before the question appeared, held and repeating, answers nothing: in
# Czech, a (the left move) is also the letter of "Ano", and a player who holds it as the chaser
# catches him meant to move, not to answer. His next press does answer. In English the same with
# y, the letter of "Yes". The game is a known one, CAUGHT_AT_ONCE (tests/lib.sh); the key goes
# down as soon as the game has the keyboard.
. "$(dirname "$0")/lib.sh"
start_x
make_prefix
export ZROUT_SEED=$CAUGHT_AT_ONCE

# Starts the known game and holds the key down from the moment the game has the keyboard until
# its question is open. The tick may come first: then the key did not go down before the
# question, and the game is started again (five times at most).
hold_into_question() {
    for _ in 1 2 3 4 5; do
        : >"$work/status"
        start_game
        xdotool keydown "$key"
        wait_until 30 box_says "Static|Dostali tě, ještě jednou?" ||
            fail "$language: the known capture asked nothing: $(probe box)"
        grep -a -q "key: ${key^^} to Form2" <(sed '/window: inactive/q' "$work/err") && return
        xdotool keyup "$key"
        "$wineserver" -k
        wait_until 30 test -s "$work/status" || fail "the game did not end"
    done
    fail "$language: five times the question came before the key went down"
}

for language in cs en; do
    if [[ $language == cs ]]; then
        export LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8
        title=Potvrzení key=a
    else
        export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
        title=Confirm key=y
    fi
    hold_into_question
    wait_until 5 grep -a -q "key: ${key^^} (repeated) to $title" "$work/err" ||
        fail "$language: the held $key never repeated at the question: $(grep -a 'key:' "$work/err" | tail -n3)"
    sleep 0.5
    (($(traced 'MessageDlg:') == 0)) || fail "$language: the held $key answered: $(grep -a 'MessageDlg:' "$work/err")"
    xdotool keyup "$key"
    sleep 0.3
    (($(traced 'MessageDlg:') == 0)) || fail "$language: letting $key go answered: $(grep -a 'MessageDlg:' "$work/err")"
    box_open || fail "$language: the question went unanswered"
    echo "$language: $key held into the question answered nothing"
    press "$key"
    wait_until 30 traced_at_least 1 'MessageDlg: Yes' || fail "$language: the next $key did not answer Yes"
    wait_until 30 traced_at_least 2 'game: new' || fail "$language: Yes began no new game"
    echo "$language: the next $key answered Yes"
    "$wineserver" -k
    wait_until 30 test -s "$work/status" || fail "the game did not end"
done
echo "1 passed, 0 failed"
