# Under a Czech locale the question is titled "Potvrzení" and Windows' own buttons read Ano and
# Ne; its letter a answers Yes (a new game), and the close box then ends the game with status 0.
# The game is a known one, CAUGHT_AT_ONCE (tests/lib.sh).
. "$(dirname "$0")/lib.sh"
export LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8 ZROUT_SEED=$CAUGHT_AT_ONCE
start_x
make_prefix
start_game

wait_until 30 box_says "Static|Dostali tě, ještě jednou?" || fail "the known capture asked nothing: $(probe box)"
grep -a -q -x "zrout.play: game: seed $CAUGHT_AT_ONCE" "$work/err" || fail "the trace names no seed"
grep -a -q 'game: new, player at 294,239$' "$work/err" || fail "seed $CAUGHT_AT_ONCE began another game"
box=$(probe box)
for part in "title|Potvrzení" "icon|" "Button|&Ano" "Button|&Ne"; do
    grep -qxF "$part" <<<"$box" || fail "the Czech question has no $part: $box"
done
# (a is the only answer typed here: any Yes heard after it is its)
probe idle
press a
wait_until 30 traced_at_least 1 'MessageDlg: Yes' || fail "a did not answer Ano"
wait_until 30 traced_at_least 2 'game: new' || fail "Ano began no new game"

close_by wmctrl -c Form2
ends_with 0
