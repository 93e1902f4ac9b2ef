# A chaser that catches the player asks "Dostali tě, ještě jednou?", with a question icon and
# Yes and No, over the game; meanwhile the chasers stand still, the mouth goes on, and a click
# that another program sends to a movement button moves nobody; No ends the game with status 0.
. "$(dirname "$0")/lib.sh"
start_x
make_prefix
start_game

move_by Button2Click 5 0 d
# the player stands still: the chasers come to him
wait_until 60 box_says "Static|Dostali tě, ještě jednou?" || fail "no chaser caught the player in a minute: $(probe box)"
box=$(probe box)
for part in "title|Confirm" "icon|" "Button|&Yes" "Button|&No"; do
    grep -qxF "$part" <<<"$box" || fail "the question has no $part: $box"
done
chasers=$(probe controls | grep '^106\|^113')
seen=$(mouths_seen)
[[ $seen == "- > " ]] || fail "under the question the mouth showed: $seen"
[[ $(probe controls | grep '^106\|^113') == "$chasers" ]] || fail "the chasers moved under the question"
# (the place alone: the mouth goes on meanwhile)
player=$(control 105 | cut -d'|' -f4) moves=$(traced 'Button2Click:')
for _ in 1 2 3; do
    probe click 102 || fail "the probe found no d button to click"
done
[[ $(control 105 | cut -d'|' -f4) == "$player" ]] ||
    fail "a click under the question moved the player from $player: $(control 105)"
(($(traced 'Button2Click:') == moves)) || fail "a click under the question reached the game: $(grep -a Button2Click "$work/err")"

probe idle
press n
ends_with 0
grep -a -q 'MessageDlg: No' "$work/err" || fail "the game did not hear No"
