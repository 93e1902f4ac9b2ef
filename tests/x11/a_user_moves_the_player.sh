#!/usr/bin/env bash
# The game started as a user starts it: the window mapped at the top left with its client
# size inside the window manager's frame, titled Form2 with its icon, and real key presses,
# single and held, moving the player on the screen, painted without shared memory.
source "$(dirname "$0")/lib.sh"
export ZROUT_TRACE=1 # where each new game puts the player
start_x
start_game

read -r fx fy _ _ < <(frame_geometry "$window")
[[ $fx == 0 && $fy == 0 ]] || fail "window's frame at $fx,$fy"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $WIDTH == 466 && $HEIGHT == 312 ]] || fail "client area ${WIDTH}x$HEIGHT"
# (read whole: grep -q would leave xprop writing into a closed pipe)
for _ in $(seq 50); do # set as the window maps; a slow build sets it a moment later
    icons=$(xprop -id "$window" _NET_WM_ICON)
    [[ $icons == *"Icon (32 x 32)"* ]] && break
    sleep 0.1
done
[[ $icons == *"Icon (32 x 32)"* ]] || fail "the window has no 32 x 32 icon"
sleep 0.5
"$SCREENPROBE" shot "$ARTIFACTS/first-game.png"

# Ten presses of a key move the player 50 px. A chaser may catch him meanwhile: then the
# question is answered with Yes and the next game is tried.
# The question's icon is blue too: a reading taken while it is open does not count.
caught() {
    local dialog games
    dialog=$(windows_named Confirm) || return 1
    echo "caught; answering Yes"
    wait_focus "$dialog"
    games=$(games_begun)
    xdotool key y
    # gone once answered; the next game's chaser may already have asked again
    for _ in $(seq 50); do
        if ! windows_named Confirm | grep -qx "$dialog"; then
            wait_game_focus
            new_game_drawn "$games"
            return 0
        fi
        sleep 0.1
    done
    fail "the question did not close on y"
}

# Where the player is, into $at; status 1 when a question came instead (it is answered). A
# player nowhere to be seen ends the test (player_at, in its subshell, has said so).
find_player() {
    local rc=0
    at=$(player_at) || rc=$?
    ((rc != 2)) || { caught || true; return 1; }
    ((rc == 0)) || exit 1
}

moved() { # key dx dy
    local x0 y0 x1 y1
    caught && return 2
    find_player || return 2
    read -r x0 y0 <<<"$at"
    xdotool key --delay 20 "$1" "$1" "$1" "$1" "$1" "$1" "$1" "$1" "$1" "$1"
    sleep 0.3
    find_player || return 2
    read -r x1 y1 <<<"$at"
    caught && return 2
    local dx=$((x1 - x0)) dy=$((y1 - y0))
    echo "$1: player moved by $dx,$dy"
    ((dx >= $2 - 8 && dx <= $2 + 8 && dy >= $3 - 8 && dy <= $3 + 8)) ||
        fail "ten presses of $1 moved the player by $dx,$dy instead of $2,$3"
}

# On a slow machine (the sanitized build) about every other try ends in a capture, so a
# key gets many tries.
for step in "d 50 0" "s 0 50" "a -50 0" "w 0 -50"; do
    for attempt in $(seq 20); do
        rc=0
        moved $step || rc=$?
        ((rc == 0)) && break
        ((attempt < 20)) || fail "caught twenty times in a row"
    done
done
# A held key repeats (the X server starts after 660 ms): a second and a half of d moves the
# player further than one press does. (The tests' X server repeats no key but here.)
"$PRESSPROBE" repeat on
for attempt in $(seq 20); do
    caught && continue
    find_player || continue
    read -r x0 _ <<<"$at"
    xdotool keydown d
    sleep 1.5
    xdotool keyup d
    sleep 0.3
    caught && continue
    find_player || continue
    read -r x1 _ <<<"$at"
    caught && continue # a question that came just after the reading
    echo "d held: player moved by $((x1 - x0))"
    ((x1 - x0 > 10)) || fail "a held d moved the player by $((x1 - x0))"
    break
done
"$SCREENPROBE" shot "$ARTIFACTS/after-moves.png"
# Each move goes to the X server through the connection: a frame sent through shared memory
# makes Qt wait for the server before it paints there again, and every move paints where the
# last one did. The shared image would show as a writable shared mapping of the server's.
pid=$(xdotool getwindowpid "$window")
shared=$(awk '$2 ~ /^rw.s$/ && /memfd:xorg|SYSV/' "/proc/$pid/maps")
[[ -z $shared ]] || fail "the game paints through shared memory: $shared"
# the picture of the game window that the README shows
"$SCREENPROBE" shot "$ARTIFACTS/screenshot.png" 0 0 466 312
echo "1 passed, 0 failed"
