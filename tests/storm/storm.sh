#!/usr/bin/env bash
# A storm of random input at the real window, as a player's keyboard and mouse and his window
# manager give it: keys of every kind (the moves in both cases and with Alt, Tab, the arrows,
# Enter, Space, Escape, the answers' letters, others), clicks anywhere on the window and on its
# box, the window minimised and restored, resized, the keyboard taken away and given back, and
# Alt+F4. Through it the game must stay alive (or end with status 0, by No or by its closing,
# and is started again), its memory must stay flat over a long game, and every game it played
# must replay as the same through the rules, with nothing moved under a question and the player
# on his grid (tests/lib.sh, zrout-replay).
#   ZROUT_STORM_ON    x11 (the Qt program under openbox) or windows (under Wine)
#   STORM_EVENTS      how many inputs (300)
on=${ZROUT_STORM_ON:?x11 or windows}
[[ $on == windows ]] || export ZROUT_WM=${ZROUT_WM:-openbox}
. "$(dirname "$0")/../$on/lib.sh"
events=${STORM_EVENTS:-300}
start_x
[[ $on != windows ]] || make_prefix
root=$(xwininfo -root | awk '/Window id:/ {print $4}')

# (each way out of a question but Yes ends the game: those come seldom, for long games too)
keys=(a d w s A D W S alt+a alt+d alt+w alt+s alt+shift+s Tab shift+Tab Left Right Up Down
      Return space y alt+y Y x q F1 ctrl+a BackSpace Home)
pick() { local list=("$@"); echo "${list[RANDOM % ${#list[@]}]}"; }
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# The game's memory, over a long game: flat once it has settled in (its last reading against the
# one at its 100th input).
flat() {
    ((n - born >= 1000)) || return 0
    local now
    now=$(cat "$work/rss" 2>/dev/null || echo 0)
    ((now <= early + early / 10)) ||
        fail "over $((n - born)) inputs the game's memory grew from $early to $now KiB"
    echo "game $games: $((n - born)) inputs, memory $early -> $now KiB"
}

games=0 closed=0 answered=0
begin() {
    rm -f "$work/status"
    start_game
    games=$((games + 1))
    program=$(pgrep -P "$game" | head -n1)
    born=$n early=0
}
n=0
begin
for n in $(seq "$events"); do
    if [[ -s $work/status ]]; then
        status=$(cat "$work/status")
        [[ $status == 0 ]] || fail "after $n inputs the game ended with status $status"
        # the game's memory, over a long game: flat once it has settled in
        flat
        # how it ended: answered No (Escape, a click, its close button), or the window closed
        if grep -a -q -x 'zrout.play: in: close' "$work/err"; then
            closed=$((closed + 1))
        else
            answered=$((answered + 1))
        fi
        begin
        continue
    fi
    kill -0 "$program" 2>/dev/null || wait_until 10 test -s "$work/status" ||
        fail "after $n inputs the game is gone, with no status"
    ((n - born != 100)) || early=$(rss "$program")
    rss "$program" >"$work/rss"
    kind=$((RANDOM % 100))
    {
        if ((kind < 60)); then
            xdotool key --clearmodifiers "$(pick "${keys[@]}")"
        elif ((kind < 75)); then
            # a click somewhere on the game's box, where one is open, or on its window: what the
            # player sees (the keyboard may be none of theirs: a click on what had it once sent
            # every click of a run to the window manager's own window, where Wine had left it)
            target=$(xdotool search --onlyvisible --name '^(Confirm|zrout)$' 2>/dev/null |
                tail -n1)
            eval "$(xdotool getwindowgeometry --shell "${target:-$window}" 2>/dev/null ||
                echo WIDTH=0)"
            ((WIDTH == 0)) || xdotool mousemove --window "${target:-$window}" \
                $((RANDOM % WIDTH)) $((RANDOM % HEIGHT)) click 1
        elif ((kind < 80)); then
            xdotool windowminimize "$window"; sleep 0.1; xdotool windowactivate "$window"
        elif ((kind < 85)); then
            xdotool windowsize "$window" $((200 + RANDOM % 600)) $((150 + RANDOM % 450))
        elif ((kind < 90)); then
            xdotool windowfocus "$root"; sleep 0.1; xdotool windowactivate "$window"
        elif ((kind < 99)); then
            xdotool key --clearmodifiers "$(pick y y Return space Tab n Escape alt+n)"
        else
            xdotool key --clearmodifiers alt+F4
        fi
    } 2>/dev/null || true
    sleep 0.0$((RANDOM % 5))
done
flat
# what the inputs did, from the games' records
count() { cat "${traces[@]}" 2>/dev/null | grep -a -c -x -E "zrout\.play: $1" || true; }
echo "$events inputs, $games games: $answered ended by an answer, $closed by the window's closing;"
echo "$(count 'in: Button[1-4]') moves taken, $(count 'in: Button[1-4] dropped') dropped under a" \
    "box; $(count 'out: question .*') questions, $(count 'out: message .*') wins," \
    "$(count 'in: answer [A-Za-z]+') answers; each game is played again as the test ends"
echo "1 passed, 0 failed"
