# On a screen of 144 DPI the client area and every control are half as large again, while the game
# goes on in the pixels of 96 DPI: a move is 5 of those, 7 or 8 of the screen's. The desktop here
# is black, as Windows 10 and 11 report theirs: the form is then the Linux build's blue, on which
# the label's black text stands out.
. "$(dirname "$0")/lib.sh"
start_x
make_prefix
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
"$wine" reg add 'HKCU\Control Panel\Colors' /v Background /d '0 0 0' /f >/dev/null
"$wineserver" -w
start_game

# as Windows' MulDiv rounds: half away from zero
at144() { local v=$1; ((v >= 0)) && echo $(((v * 144 + 48) / 96)) || echo $(((v * 144 - 48) / 96)); }

# (the client area is the form's, scaled; the frame around it is Windows')
[[ $(probe window) == "TForm2|Form2|0,0,"*"|699,468|144" ]] ||
    fail "at 144 DPI the window is $(probe window), not at 0,0 with a client area of 699 x 468"
for spot in "101|392,256" "102|440,256" "103|416,232" "104|416,280" "107|56,128"; do
    id=${spot%%|*} xy=${spot#*|}
    want="$(at144 "${xy%,*}"),$(at144 "${xy#*,}"),38,38"
    [[ $id == 107 ]] || true
    [[ $(control "$id" | cut -d'|' -f4) == "$want" ]] || fail "control $id is $(control "$id"), not $want"
done
[[ $(control 110 | cut -d'|' -f4) == "$(at144 80),$(at144 200),26,26" ]] || fail "dot 4: $(control 110)"

# (right of the label, where no piece can be yet)
[[ $(probe pixel 660 60) == "58,110,165|0,0,0" ]] ||
    fail "on a black desktop the form is $(probe pixel 660 60) (seen|desktop), not 58,110,165"

move_by Button2Click 5 0 d
read -r x y <<<"$(player)"
[[ $(control 105 | cut -d'|' -f4) == "$(at144 "$x"),$(at144 "$y"),38,38" ]] ||
    probe box | grep -q 'Dostali tě' || fail "the player at $x,$y is drawn at $(control 105)"
