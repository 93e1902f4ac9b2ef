# Sourced by the tests on a headless sway: sway of the test's own, run as the tests' user
# (user.sh) in the session folder $run (the user's alone), with the game's binary copied in (the
# build folder may be closed to that user), floating at its designed size, and a keyboard on its
# seat. Each program started goes into $pids; a failure goes through the test's fail. Where
# $session_bus is set, the user's programs are on that session bus.
also=()
start_sway() {
    # (and the programs in $also that the test runs as the user too)
    cp "$ZROUT" "${also[@]}" "$run/"
    cat >"$run/config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768 position 0 0
xwayland enable
# no key repeat: a key typed here is a tap, but a client repeats a key still down after the
# delay by its own clock, and on a busy machine sway may hand on the release that late
input type:keyboard repeat_rate 0
# a fixed place, not a tile: the form keeps its designed size
for_window [app_id="cz.zrout.Zrout"] floating enable
for_window [class="zrout"] floating enable
CONFIG
    chmod -R a+rX "$run"
    [[ $user == "$(id -un)" ]] || chown -R "$user:" "$run"
    chmod 700 "$run"

    # How to run a command as that user, in a clean environment but for how a sanitized build is
    # to report. Called directly, so that a command started in the background has its own pid.
    as_user=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run"
        ${session_bus:+DBUS_SESSION_BUS_ADDRESS="$session_bus"}
        WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$run/sway.sock" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"}
        ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"})
    [[ $user == "$(id -un)" ]] ||
        as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups "${as_user[@]}")

    "${as_user[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$run/config" >"$run/sway.log" 2>&1 &
    pids+=($!)
    # sway makes its IPC socket where SWAYSOCK says
    for _ in $(seq 100); do
        [[ -S $run/wayland-1 && -S $run/sway.sock ]] && break
        sleep 0.1
    done
    [[ -S $run/wayland-1 && -S $run/sway.sock ]] || fail "sway did not start: $(tail -n 5 "$run/sway.log")"

    # A keyboard for the whole session, as a desktop has one: without any, nothing has the
    # keyboard and a capture waits for the player, as in the background. It types nothing.
    "${as_user[@]}" wtype -s 3600000 -k F24 >/dev/null 2>&1 &
    pids+=($!)
}
