# The game window as Windows programs see it (class, caption, size and place, every control, its
# colour, and what a screen reader reads of each), then every form of the keys: a, d, w and s, upper case
# and with Alt, held down, Space and Enter on the focused button, Tab and the arrows; the mouth
# after a move; and the close box, which ends the game with status 0.
. "$(dirname "$0")/lib.sh"
start_x
make_prefix
start_game

# (the client area is the form's; the frame around it Wine's: 474 x 339 in Wine 8's, the form's
# outer size, and 474 x 346 in Wine 10's, whose title bar is taller)
[[ $(probe window) == "TForm2|Form2|0,0,"*"|466,312|96" ]] ||
    fail "the window is $(probe window), not TForm2 Form2 at 0,0 with a client area of 466 x 312, at 96 DPI"
controls=$(probe controls | cut -d'|' -f1-3,5 | grep -v '^10[5-9]\|^11[0-3]')
expected="100|Static|Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)|shown
101|Button|&a|shown
102|Button|&d|shown
103|Button|&w|shown
104|Button|&s|shown"
[[ $controls == "$expected" ]] || fail "the label and the movement buttons are: $controls"
for spot in "101|392,256" "102|440,256" "103|416,232" "104|416,280"; do
    [[ $(control "${spot%%|*}" | cut -d'|' -f4) == "${spot#*|},25,25" ]] ||
        fail "control ${spot%%|*} is at $(control "${spot%%|*}"), not ${spot#*|}"
done
# the pieces and the dots: buttons with their captions, and the dots with none, at their sizes
pieces=$(probe controls | grep '^10[5-9]\|^11[0-3]' | cut -d'|' -f1-3)
[[ $pieces == $'105|Button|<\n106|Button|x\n107|Button|\n108|Button|\n109|Button|\n110|Button|\n111|Button|\n112|Button|\n113|Button|x' ]] ||
    fail "the pieces are: $pieces"
for dot in "107|56,128,25,25" "110|80,200,17,17" "112|240,232,17,17"; do
    [[ $(control "${dot%%|*}" | cut -d'|' -f4) == "${dot#*|}" ]] || fail "dot ${dot%%|*}: $(control "${dot%%|*}")"
done

# the form has the desktop's colour (Wine's is readable under black text), seen right of the
# label, where no piece can be yet
IFS="|" read -r seen desktop <<<"$(probe pixel 440 40)"
[[ $seen =~ ^[0-9]+,[0-9]+,[0-9]+$ && $seen == "$desktop" ]] ||
    fail "the form is ${seen:-of no colour}, not the desktop's ${desktop:-}"

# what a screen reader reads: name, role and description
names=$(probe names | cut -d'|' -f1-4)
for reading in "101|a|push button|doleva" "102|d|push button|doprava" "103|w|push button|nahoru" \
    "104|s|push button|dolů" "106|x|push button|pronásledovatel 1" \
    "107|kolečko 1|radio button|kolečko 1" "112|kolečko 6|radio button|kolečko 6" \
    "113|x|push button|pronásledovatel 2"; do
    grep -qxF "$reading" <<<"$names" || fail "a screen reader does not read $reading; it reads: $names"
done
grep -q '^105|[<>^vl-]|push button|hráč$' <<<"$names" || fail "the player reads: $(grep '^105' <<<"$names")"
grep -q '^100|Posbírej všechna kolečka' <<<"$names" || fail "the label reads: $(grep '^100' <<<"$names")"

move_by Button2Click 5 0 d
move_by Button2Click 5 0 shift+d
move_by Button2Click 5 0 alt+d
move_by Button1Click -5 0 a
move_by Button1Click -5 0 shift+a
move_by Button1Click -5 0 alt+a
move_by Button3Click 0 -5 w
move_by Button3Click 0 -5 alt+shift+w
move_by Button4Click 0 5 s
move_by Button4Click 0 5 shift+s

# The button clicked has the keyboard, and Space and Enter click it again; Tab goes on in the
# form's order to the player, Shift+Tab back, and Up to w, which Space then clicks.
keyboard_walk() {
    moved_by Button4Click 0 5 s || return 1
    focused_is 104 || { saw="s left the keyboard on $(probe controls | grep focused)"; return 1; }
    moved_by Button4Click 0 5 space && moved_by Button4Click 0 5 Return || return 1
    press Tab
    wait_until 10 focused_is 105 || { saw="Tab from s went to $(probe controls | grep focused)"; return 1; }
    press shift+Tab Up
    wait_until 10 focused_is 103 ||
        { saw="Shift+Tab and Up went to $(probe controls | grep focused)"; return 1; }
    moved_by Button3Click 0 -5 space
}
judged "the keyboard's focus and Space and Enter" keyboard_walk

# a held key repeats as the keyboard repeats it
held() {
    local before
    before=$(traced 'Button2Click:')
    xdotool keydown d
    sleep 1.5
    xdotool keyup d
    wait_until 10 traced_at_least $((before + 3)) 'Button2Click:' && return 0
    saw="it moved the player $(($(traced 'Button2Click:') - before)) times"
    return 1
}
judged "d held for 1.5 s repeats" held

# after a move up the mouth opens and closes upwards
mouth_up() {
    press w
    # (the tick after the move shows the axis' closed mouth, "l", in place of the last one's)
    sleep 0.5
    saw=$(mouths_seen)
    [[ $saw == "^ l " ]]
}
judged "after a move up the mouth shows ^ and l" mouth_up

# the close box: the window manager asks the window to close
close_by wmctrl -c Form2
ends_with 0
[[ $(traced 'asked to close') -ge 1 ]] || fail "the game did not hear the close box"
