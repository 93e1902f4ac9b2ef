# Eating: the player is walked through the middle of every dot, each of which goes as it is
# eaten; the last one wins, with "Dokázal jsi to!" and then the question "Ještě jednou?"; Yes
# begins a new game with every dot back, and ten presses typed right after the answer all reach
# it; Alt+F4 then ends the game with status 0. A chaser that catches the player on the way asks
# its question, which is answered Yes, and the walk begins again in the new game.
. "$(dirname "$0")/lib.sh"
start_x
make_prefix
start_game

# the dots' middles, by control id
declare -A middle=([107]="68 140" [108]="252 60" [109]="156 92" [110]="88 208" [111]="376 104"
                   [112]="248 240")

# Types the presses that bring the player's middle onto (x, y); fails unless they all arrive or
# a box opens meanwhile (then it returns 1): the win's, as the last dot goes before the last
# presses, which then meet the box, or a chaser's question.
walk_to() {
    local x y keys=() clicks
    read -r x y <<<"$(player)"
    local dx=$(((($1 - 12 - x) * 2 + 5 * ($1 - 12 > x ? 1 : -1)) / 10)) # rounded, in steps
    local dy=$(((($2 - 12 - y) * 2 + 5 * ($2 - 12 > y ? 1 : -1)) / 10))
    for ((i = 0; i < ${dx#-}; i++)); do keys+=("$( ((dx > 0)) && echo d || echo a)"); done
    for ((i = 0; i < ${dy#-}; i++)); do keys+=("$( ((dy > 0)) && echo s || echo w)"); done
    ((${#keys[@]} > 0)) || return 0
    clicks=$(traced 'Click:')
    arrived() { (($(traced 'Click:') >= clicks + ${#keys[@]})); }
    # (a box that opens takes the keyboard from the game window, which says so)
    opened() { grep -a 'window: ' "$work/err" | tail -n1 | grep -q inactive; }
    opened && wait_until 5 box_open && return 1
    xdotool key --delay 15 "${keys[@]}"
    wait_until 20 eval 'arrived || opened' || true
    arrived && return 0
    opened && wait_until 5 box_open && return 1
    fail "of ${#keys[@]} presses toward $1,$2 only $(($(traced 'Click:') - clicks)) moved the player"
}

won=no
for game in $(seq 25); do
    left=(107 108 109 110 111 112)
    while ((${#left[@]} > 0)); do
        # the nearest dot next
        read -r x y <<<"$(player)"
        best=
        for id in "${left[@]}"; do
            read -r cx cy <<<"${middle[$id]}"
            d=$(((cx - 12 - x) ** 2 + (cy - 12 - y) ** 2))
            [[ -z $best || $d -lt $bestd ]] && best=$id bestd=$d
        done
        walk_to ${middle[$best]} || break
        left=("${left[@]/$best/}")
        left=(${left[@]})
        if ((${#left[@]} > 0)); then
            control "$best" | grep -q '|hidden' || fail "the dot $best was not eaten: $(control "$best")"
        fi
    done
    box=$(probe box)
    grep -q 'Dokázal jsi to!' <<<"$box" && { won=yes; break; }
    grep -q 'Dostali tě' <<<"$box" || fail "after the walk the game shows: ${box:-no box}"
    settle
done
[[ $won == yes ]] || fail "25 games in a row the chasers caught the player first"

for part in "title|zrout" "Static|Dokázal jsi to!" "Button|OK"; do
    grep -qxF "$part" <<<"$box" || fail "the win's box has no $part: $box"
done
grep -c '^Button|' <<<"$box" | grep -qx 1 || fail "the win's box has more than OK: $box"
probe idle
press Return
wait_until 15 box_says "Static|Ještě jednou?" || fail "after the win the game asks: $(probe box)"
box=$(probe box)
for part in "title|Confirm" "icon|" "Button|&Yes" "Button|&No"; do
    grep -qxF "$part" <<<"$box" || fail "the question after the win has no $part: $box"
done

# The trace since the latest new game, which began with the player at $x,$y. (From the latest:
# an earlier game of the walk may have begun at the same place, and counting from there once
# took nine presses for ten, the tenth still on its way.)
since_the_new_game() {
    tail -n "+$(grep -a -n 'game: new, player at' "$work/err" | tail -n1 | cut -d: -f1)" "$work/err"
}
# the presses of d since the new game (the winning move's own line comes after the new game's
# too, when d won: it names the new game's place, where no d after it can leave the player)
rights_since() {
    since_the_new_game | grep -a Button2Click | grep -a -c -v "player at $x,$y\$" || true
}
ten_arrived() { (($(rights_since) >= 10)); }

# Yes, and ten presses right after it; should the new game begin with a capture, its question
# is answered the same way
for _ in 1 2 3; do
    games=$(traced 'game: new')
    probe idle
    xdotool key --delay 20 y d d d d d d d d d d
    wait_until 30 traced_at_least $((games + 1)) 'game: new' || fail "Yes began no new game"
    read -r x y <<<"$(grep -a -o 'game: new, player at [0-9-]*,[0-9-]*' "$work/err" | tail -n1 |
        sed 's/.* at //; s/,/ /')"
    wait_until 15 ten_arrived && break
    probe box | grep -q 'Dostali tě' || fail "of ten presses after Yes, $(rights_since) reached the game"
done
read -r nx ny <<<"$(player)"
[[ $nx == $((x + 50)) && $ny == "$y" ]] ||
    fail "ten presses of d took the player from $x,$y to $nx,$ny; the trace since the new game: $(
        since_the_new_game | grep -a -v 'key: ' | tr '\n' '|')"
# every dot is back, but for one that the ten moves ate
for id in 107 108 109 110 111 112; do
    read -r cx cy <<<"${middle[$id]}"
    eaten=no
    for k in $(seq 10); do
        ((x + 5 * k <= cx && cx < x + 5 * k + 25 && y <= cy && cy < y + 25)) && eaten=yes
    done
    [[ $eaten == yes ]] || control $id | grep -q '|shown' ||
        fail "the new game has not every dot back: $(control $id)"
done

close_by press alt+F4
ends_with 0
