# The skip's one line where sway's XWayland reads wtype's keys in another keymap: which sway (from
# the JSON of `swaymsg -t get_version`, $1), the key just typed ($3), and each key that came
# instead, with the window it came to, counted (from the game's trace, $2).
keymap_skip_message() {
    local version came
    version=$(jq -r '.human_readable // empty' <<<"$1" 2>/dev/null || true)
    came=$(grep -a -o 'key: .*' "$2" | sort | uniq -c | sed 's/^ *//' | paste -s -d ';' |
        sed 's/;/; /g')
    echo "SKIP: sway ${version:-(its version unknown)}: its XWayland reads wtype's keys in another" \
        "keymap; $3 came as: $came"
}
