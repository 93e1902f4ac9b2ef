# KDE Plasma's compositor for the_game_plays_on_a_desktop.sh: kwin_wayland on its virtual
# backend, with its own Xwayland. Keys go through kwin's fake input protocol (kdekeys), which
# kwin grants when told to skip its permission checks.
: "${KDEKEYS:?path of kdekeys}"
: "${KDESHOT:?path of kdeshot}"

# Qt says nothing on stderr there that is not the game's doing.
stderr_explained=()

# kwin_wayland carries a file capability (to raise its limits) that a container may refuse to
# grant, and then it does not start at all; a copy, which has none, runs as any program does.
desktop_files() {
    cp "$KDEKEYS" "$1/keys"
    # no key repeat (the_game_plays_on_a_desktop.sh says why): kwin reads it from the user's
    # input settings, and tells its clients, XWayland among them, to repeat no key
    mkdir -p "$1/.config"
    printf '[Keyboard]\nKeyRepeat=nothing\n' >"$1/.config/kcminputrc"
    cp "$KDESHOT" "$1/shot"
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
    "${as_user[@]}" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$run/kwin_wayland" --virtual \
        --xwayland --width 1024 --height 768 --no-lockscreen "$run/first" \
        >"$run/compositor.log" 2>&1 &
    compositor=$!
    pids+=($compositor)
}

# kwin takes its own keys (Alt+F4 among them) once it has told its shortcut service of them
compositor_ready() {
    for _ in $(seq 300); do
        "${as_user[@]}" dbus-send --session --print-reply --dest=org.kde.kglobalaccel \
            /component/kwin org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null |
            grep -q '"Window Close"' && return
        sleep 0.1
    done
    fail "kwin's shortcuts were never there"
}

# type_keys MS KEY...: the keys in turn, MS ms apart
type_keys() {
    local delay=$1
    shift
    "${as_user[@]}" WAYLAND_DISPLAY="$wayland_display" "$run/keys" -d "$delay" "$@" ||
        fail "kdekeys: $*"
}

# take_picture FILE: kwin's screen, through its screenshot service
take_picture() {
    "${as_user[@]}" "$run/shot" "$run/screen.png" && cp "$run/screen.png" "$1"
}
