# Readings of the game window through the accessibility bus, as a screen reader reads it: shared
# by the drivers of the Qt window (X11 and Wayland), which supply `tree`, a11yprobe's lines for
# the game ("role|name|description|x,y,w,h|focused"), and `watch`, its readings of one name. Places are taken from the form's own
# object, so that they come out in the form's pixels wherever a platform puts its origin.

# the form's origin: "x y" (kept in $origin by a driver once its game is up: the window does not
# move during a case, and a walk of the tree is slow on a sanitized, loaded machine)
form_origin() {
    [[ -z ${origin:-} ]] || { echo "$origin"; return; }
    tree | awk -F'|' '$1 == "filler" && $2 == "Form2" { split($4, r, ","); print r[1], r[2]; exit }'
}
# the player's line: the control a reader calls the player
player_line() { tree | awk -F'|' '$3 == "hráč"'; }
read_player() {
    local x y ox oy
    IFS=, read -r x y _ <<<"$(player_line | cut -d'|' -f4)"
    read -r ox oy <<<"$(form_origin)"
    echo "$((x - ox)),$((y - oy))"
}
read_caption() { player_line | cut -d'|' -f2; }
# (in place of the runner's sampling) The mouth's captions over six of its ticks, from its first
# change on, as a reader hears the player's button renamed.
mouth_seen() {
    local readings
    readings=$(watch hráč 1300 | tail -n +2)
    [[ -n $readings ]] || readings=$(read_caption)
    sort -u <<<"$readings" | tr '\n' ' ' | sed 's/ $//'
}
read_dots() {
    local dots
    dots=$(tree | awk -F'|' '$1 == "radio button" { sub("kolečko ", "", $2); print $2 }' |
        sort -n | tr '\n' ' ')
    dots=${dots% }
    echo "${dots:-none}"
}
# the box: its title, its text and its buttons, from the lines after its own
read_box() {
    tree | awk -F'|' '
        $1 ~ /^(alert|dialog)/ { title = $2; open = 1; next }
        open && $1 == "label" && $2 != "" && text == "" { text = $2 }
        open && $1 == "push button" { buttons = buttons (buttons == "" ? "" : " ") $2 }
        END { if (open) print title "|" text "|" buttons; else print "none" }'
}
# a line's reading: its name, and its description where it has one of its own
spoken_of() { awk -F'|' '{ print ($3 == "" || $3 == $2) ? $2 : $2 ", " $3 }'; }
read_focus() {
    local line
    line=$(tree | awk -F'|' '$5 == "focused" && $1 ~ /button/' | head -n1 | spoken_of)
    echo "${spoken_widget[$line]:-$line}"
}
# a widget's place now, in the form: where the trace last showed it, for a piece; else $2's
widget_rect() {
    local at
    at=$(grep -a -o "out: $1 [0-9-]*,[0-9-]*" "$work/err" | tail -n1)
    if [[ -n $at ]]; then
        at=${at##* }
        echo "$at,${2#*,*,}"
    else
        echo "$2"
    fi
}
# the middle of a widget, where the accessibility bus places it: "x y"
widget_middle() {
    local x y w h ox oy
    IFS=, read -r x y w h <<<"$(widget_rect "$1" "$2")"
    read -r ox oy <<<"$(form_origin)"
    echo "$((ox + x + w / 2)) $((oy + y + h / 2))"
}
# what a reader says of the control there
read_name() {
    local x y
    read -r x y <<<"$(widget_middle "$1" "$2")"
    tree | awk -F'|' -v x="$x" -v y="$y" '$1 ~ /button/ { split($4, r, ",");
        if (x >= r[1] && x < r[1] + r[3] && y >= r[2] && y < r[2] + r[4]) { print; exit } }' |
        spoken_of
}
