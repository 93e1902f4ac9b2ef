# The cases every window plays (tests/cases), played on the Win32 window under Wine as a user
# plays it: keys and clicks from xdotool, and what the window shows read from outside, as
# another program or a screen reader reads it (winprobe).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../cases/cases.sh"
start_x
make_prefix

case_launch() {
    rm -f "$work/status"
    export ZROUT_SEED=$1
    if [[ $2 == cs ]]; then
        export LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8
    else
        export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
    fi 2>/dev/null # (bash's own warning that this machine has no such locale)
    start_game
}
case_finish() { stop_game; }
# (a player's quick fingers: a walk through the dots is some 150 keys, which a chaser given
# seconds catches)
case_press() {
    local keys
    mapfile -t keys < <(xdotool_keys "$@")
    xdotool key --delay 25 "${keys[@]}"
}
# a control's line of the probe by the form's name: its id is 100 and its place in the form's
# table
control_of() { control $((100 + ${widget_index[$1]})); }
case_click() {
    local x y w h
    IFS=, read -r x y w h <<<"$(control_of "$1" | cut -d'|' -f4)"
    # (Wine's X window of the game is its client area)
    xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
}
case_answer() {
    probe idle # (a box that has just opened takes keys a moment later: a person is slower)
    case $1 in
    yes) [[ $LANG == cs* ]] && press a || press y ;; # Ano, Yes
    no) press n ;;
    escape) press Escape ;;
    ok) press Return ;;
    closebox) wmctrl -c "$(read_box | cut -d'|' -f1)" ;;
    esac
}
case_close() { wmctrl -c Form2; }
read_player() { control 105 | cut -d'|' -f4 | cut -d, -f1,2; }
read_caption() { control 105 | cut -d'|' -f3; }
read_dots() {
    local dots
    dots=$(probe controls | awk -F'|' '$1 >= 107 && $1 <= 112 && $5 == "shown" { print $1 - 106 }' |
        tr '\n' ' ')
    dots=${dots% }
    echo "${dots:-none}"
}
read_box() {
    probe box | awk -F'|' '$1 == "title" { title = $2; open = 1 }
        $1 == "Static" && $2 != "" && text == "" { text = $2 }
        $1 == "Button" { gsub("&", "", $2); buttons = buttons (buttons == "" ? "" : " ") $2 }
        END { if (open) print title "|" text "|" buttons; else print "none" }'
}
read_focus() {
    local id name
    id=$(probe controls | awk -F'|' '$6 == "focused" { print $1 }')
    for name in "${!widget_index[@]}"; do
        [[ $((100 + ${widget_index[$name]})) != "$id" ]] || { echo "$name"; return; }
    done
    echo "${id:-nothing}"
}
# (what a reader learns of every control, read once for the names read within two seconds: a
# reading through Wine's accessibility takes a while, and the case's chasers do not wait; a
# reading runs in a subshell of its step, so the time of the last one is kept in a file)
read_name() {
    local now=${EPOCHREALTIME/[.,]/} then=0
    [[ ! -s $work/names.at ]] || then=$(cat "$work/names.at")
    if ((now - then > 2000000)); then
        probe names >"$work/names"
        echo "$now" >"$work/names.at"
    fi
    awk -F'|' -v id=$((100 + ${widget_index[$1]})) '$1 == id {
        print ($4 == "" || $4 == $2) ? $2 : $2 ", " $4 }' "$work/names"
}
read_end() {
    [[ -s $work/status ]] || return 0
    cat "$work/status"
}

run_cases windows || fail "a case failed (above)"
echo "1 passed, 0 failed"
