#!/usr/bin/env bash
# Docks and task bars match a window to its launcher by the window's class on X11: the
# launcher's StartupWMClass is the class the game's window carries.
source "$(dirname "$0")/lib.sh"
desktop=$(dirname "$0")/../../data/cz.zrout.Zrout.desktop
start_x
start_game
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $expected ]] || fail "the launcher names no StartupWMClass"
class=$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "(.*)"$/\1/')
echo "WM_CLASS class: $class; StartupWMClass: $expected"
[[ $class == "$expected" ]] || fail "the window's class $class is not the launcher's $expected"
echo "1 passed, 0 failed"
