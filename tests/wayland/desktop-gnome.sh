# GNOME's compositor for the_game_plays_on_a_desktop.sh: mutter with one 1024 × 768 monitor and
# its own Xwayland. Keys go through mutter's remote desktop service (mutterkeys).
# Where mutter can run nested (up to GNOME 47), it shows its screen as a window on an Xvfb of
# the test's own, where a picture of it can be taken; otherwise it runs headless, and shows its
# screen to nobody.
: "${MUTTERKEYS:?path of mutterkeys}"
: "${SCREENPROBE:?path of screenprobe}"

# What Qt says on stderr there that is not the game's doing, each line whole (extended regular
# expressions):
# - Qt 6.8 remarks when mutter tells it that the text input left a surface that is already
#   gone, as when a question closes (Qt destroys a window's surface when it hides it).
stderr_explained=(
    'qt\.qpa\.wayland\.textinput: virtual void QtWaylandClient::QWaylandTextInputv3::zwp_text_input_v3_leave\(wl_surface\*\) Got leave event for surface 0x0 focused surface 0x[0-9a-f]+'
)

desktop_files() {
    cp "$MUTTERKEYS" "$1/keys"
    # no key repeat (the_game_plays_on_a_desktop.sh says why): mutter reads it from GSettings,
    # here from a key file of the session's own, and tells its clients, XWayland among them
    mkdir -p "$1/.config/glib-2.0/settings"
    printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' \
        >"$1/.config/glib-2.0/settings/keyfile"
}

# The X server that shows a nested mutter's screen: its display, and a key to it that both the
# test and the compositor's user can read.
host_x() {
    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$run/host.xauth" # (else xauth remarks that it makes it)
    xauth -q -f "$run/host.xauth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
    # (-noreset: see tests/x11/lib.sh)
    Xvfb -displayfd 3 -noreset -auth "$run/host.xauth" -screen 0 1024x768x24 -nolisten tcp \
        3>"$run/host.display" 2>"$run/host.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s $run/host.display ]] && break
        sleep 0.1
    done
    [[ -s $run/host.display ]] || fail "Xvfb did not start: $(cat "$run/host.log")"
    host=:$(cat "$run/host.display")
    xauth -q -f "$run/host.xauth" add "$host" MIT-MAGIC-COOKIE-1 "$cookie"
    chmod a+r "$run/host.xauth"
}

# The session's first program writes where the displays are and stays: the session lasts as
# long as it does.
start_compositor() {
    local how=(--headless --virtual-monitor 1024x768) show=()
    if mutter --help 2>&1 | grep -q -e '--nested'; then
        host_x
        how=(--nested)
        show=(DISPLAY="$host" XAUTHORITY="$run/host.xauth" MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768)
    fi
    "${as_user[@]}" "${show[@]}" GSETTINGS_BACKEND=keyfile mutter "${how[@]}" --wayland -- \
        sh -c 'echo $$ >"$XDG_RUNTIME_DIR/first.pid"
               echo "$DISPLAY $WAYLAND_DISPLAY $XAUTHORITY" >"$XDG_RUNTIME_DIR/displays"; exec sleep infinity' \
        >"$run/compositor.log" 2>&1 &
    compositor=$!
    pids+=($compositor)
    for _ in $(seq 600); do
        [[ -s $run/displays ]] && break
        sleep 0.1
    done
    "${as_user[@]}" "$run/keys" --stay &
    pids+=($!)
}

compositor_ready() { :; }

# take_picture FILE: mutter's screen, where it shows it
take_picture() {
    [[ -n ${host:-} ]] || return 1
    DISPLAY=$host XAUTHORITY=$run/host.xauth QT_QPA_PLATFORM=xcb "$SCREENPROBE" shot "$1"
}

# type_keys MS KEY...: the keys in turn, MS ms apart
type_keys() {
    local delay=$1
    shift
    "${as_user[@]}" "$run/keys" -d "$delay" "$@" || fail "mutterkeys: $*"
}
