# On a screen of 96, 144 or 192 DPI (ZROUT_DPI) the client area and every control are scaled to
# it, while the game goes on in the pixels of 96 DPI: a move is 5
# of those, 7 or 8 of the screen's at 144. The desktop here is black, as Windows 10 and 11 report
# theirs: the form is then the Linux build's blue, on which the label's black text stands out.
# (Wine gives every window the system's DPI: a window that opens on a screen of another, and a
# change of DPI while the game runs, and the icons drawn for each, are the window test's,
# tests/windows/window_test.cpp.)
. "$(dirname "$0")/lib.sh"
dpi=${ZROUT_DPI:?DPI of the screen}
start_x
make_prefix
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$wine" reg add 'HKCU\Control Panel\Colors' /v Background /d '0 0 0' /f >/dev/null
"$wineserver" -w
start_game

# as Windows' MulDiv rounds: half away from zero
at() { local v=$1; ((v >= 0)) && echo $(((v * dpi + 48) / 96)) || echo $(((v * dpi - 48) / 96)); }

# (the client area is the form's, scaled; the frame around it is Windows')
[[ $(probe window) == "TForm2|Form2|0,0,"*"|$(at 466),$(at 312)|$dpi" ]] ||
    fail "at $dpi DPI the window is $(probe window), not at 0,0 with a client area of $(at 466) x $(at 312)"
for spot in "101|392,256" "102|440,256" "103|416,232" "104|416,280"; do
    id=${spot%%|*} xy=${spot#*|}
    want="$(at "${xy%,*}"),$(at "${xy#*,}"),$(at 25),$(at 25)"
    [[ $(control "$id" | cut -d'|' -f4) == "$want" ]] || fail "control $id is $(control "$id"), not $want"
done
[[ $(control 110 | cut -d'|' -f4) == "$(at 80),$(at 200),$(at 17),$(at 17)" ]] || fail "dot 4: $(control 110)"

# (right of the label, where no piece can be yet)
[[ $(probe pixel "$(at 440)" "$(at 40)") == "58,110,165|0,0,0" ]] ||
    fail "on a black desktop the form is $(probe pixel "$(at 440)" "$(at 40)") (seen|desktop), not 58,110,165"

move_by Button2Click 5 0 d
read -r x y <<<"$(player)"
[[ $(control 105 | cut -d'|' -f4) == "$(at "$x"),$(at "$y"),$(at 25),$(at 25)" ]] ||
    probe box | grep -q 'Dostali tě' || fail "the player at $x,$y is drawn at $(control 105)"
echo "1 passed, 0 failed"
