# KDE Plasma's compositor for the_game_plays_on_a_desktop.sh: kwin_wayland on its virtual
# backend, with its own Xwayland. Keys go through kwin's fake input protocol (kdekeys), which
# kwin grants when told to skip its permission checks.
: "${KDEKEYS:?path of kdekeys}"

# kwin_wayland carries a file capability (to raise its limits) that a container may refuse to
# grant, and then it does not start at all; a copy, which has none, runs as any program does.
desktop_files() {
    cp "$KDEKEYS" "$1/keys"
    cp "$(command -v kwin_wayland)" "$1/kwin_wayland"
    # kwin passes its programs' arguments on split at spaces: the first is a script
    cat >"$1/first" <<'FIRST'
#!/bin/sh
# where the displays are; stays, so that the session lasts
echo $$ >"$XDG_RUNTIME_DIR/first.pid"
echo "$DISPLAY $WAYLAND_DISPLAY $XAUTHORITY" >"$XDG_RUNTIME_DIR/displays"
exec sleep infinity
FIRST
    chmod +x "$1/first"
}

start_compositor() {
    "${as_user[@]}" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$run/kwin_wayland" --virtual \
        --xwayland --width 1024 --height 768 --no-lockscreen "$run/first" \
        >"$run/compositor.log" 2>&1 &
    pids+=($!)
}

# type_keys MS KEY...: the keys in turn, MS ms apart
type_keys() {
    local delay=$1
    shift
    "${as_user[@]}" WAYLAND_DISPLAY="$wayland_display" "$run/keys" -d "$delay" "$@" ||
        fail "kdekeys: $*"
}
press() {
    type_keys 12 "$1"
    sleep 0.15
}
# kwin's own key for closing the active window
close_window() { press alt+f4; }
