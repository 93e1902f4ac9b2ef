#!/usr/bin/env bash
# A capture question opens centred on the game window as the player sees it, the window
# manager's frames included, and wider than its title needs.
source "$(dirname "$0")/lib.sh"
start_x
start_game

dialog=$(wait_window Confirm 90) || fail "no capture question within 90 s"
wait_focus "$dialog"
sleep 0.6 # framed, and put right once the frame is known
read -r gx gy gw gh < <(frame_geometry "$window")
read -r bx by bw bh < <(frame_geometry "$dialog")
"$SCREENPROBE" shot "$ARTIFACTS/centred-question${ZROUT_WM:+-$ZROUT_WM}.png" 0 0 520 380
dx=$(((2 * bx + bw) - (2 * gx + gw))) dy=$(((2 * by + bh) - (2 * gy + gh))) # twice the offset
echo "game frame ${gw}x$gh at $gx,$gy; question frame ${bw}x$bh at $bx,$by; centres $((dx / 2)),$((dy / 2)) apart"
((dx >= -6 && dx <= 6 && dy >= -6 && dy <= 6)) || fail "the question is off the game's centre"
# the title "Confirm" and a title bar's icon and buttons: well over 150 px
((bw >= 160)) || fail "the question is $bw px wide: its title may not show"
echo "1 passed, 0 failed"
