# GNOME's compositor for the_game_plays_on_a_desktop.sh: mutter, headless, with one virtual
# monitor and its own Xwayland. Keys go through mutter's remote desktop service (mutterkeys).
: "${MUTTERKEYS:?path of mutterkeys}"

# What Qt says on stderr there that is not the game's doing, each line whole (extended regular
# expressions):
# - Qt 6.8 remarks when mutter tells it that the text input left a surface that is already
#   gone, as when a question closes (Qt destroys a window's surface when it hides it).
stderr_explained=(
    'qt\.qpa\.wayland\.textinput: virtual void QtWaylandClient::QWaylandTextInputv3::zwp_text_input_v3_leave\(wl_surface\*\) Got leave event for surface 0x0 focused surface 0x[0-9a-f]+'
)

desktop_files() { cp "$MUTTERKEYS" "$1/keys"; }

# The session's first program writes where the displays are and stays: the session lasts as
# long as it does.
start_compositor() {
    "${as_user[@]}" mutter --headless --wayland --virtual-monitor 1024x768 -- \
        sh -c 'echo $$ >"$XDG_RUNTIME_DIR/first.pid"
               echo "$DISPLAY $WAYLAND_DISPLAY $XAUTHORITY" >"$XDG_RUNTIME_DIR/displays"; exec sleep infinity' \
        >"$run/compositor.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        [[ -s $run/displays ]] && break
        sleep 0.1
    done
    "${as_user[@]}" "$run/keys" --stay &
    pids+=($!)
}

compositor_ready() { :; }

# type_keys MS KEY...: the keys in turn, MS ms apart
type_keys() {
    local delay=$1
    shift
    "${as_user[@]}" "$run/keys" -d "$delay" "$@" || fail "mutterkeys: $*"
}
