# Sourced by the tests on a desktop's compositor (desktop-gnome.sh, desktop-kde.sh): the
# desktop's session of the test's own, run as the tests' user (user.sh) in the session folder
# $run (the user's alone), in a D-Bus session of its own with its accessibility bus up, and
# as_client, which runs a program as the game runs: natively on Wayland (ZROUT_ON=wayland) or
# through the compositor's XWayland. A failure goes through the test's fail.
also=()
start_desktop_session() {
    # the programs are copied in (the game and those in $also): the build folder may be closed to
    # that user
    cp "$ZROUT" "${also[@]}" "$run/"
    # The desktop repeats no key. A key here is a tap, pressed and let go by a program at once;
    # but a client repeats a key that is still down after the desktop's delay (half a second or
    # so) by its own clock, and on a busy machine the compositor may hand on the release that
    # late: the other window then has 'abcdddd' for abcd. That is the machine's pace, not the
    # game's, and a test's counts of moves would be off the same way.
    desktop_files "$run"
    chmod -R a+rX "$run"
    [[ $user == "$(id -un)" ]] || chown -R "$user:" "$run"
    chmod 700 "$run"

    # How to run a command as that user, in a clean environment but for how a sanitized build is
    # to report. Called directly, so that a command started in the background has its own pid.
    as_user=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$run/bus" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"}
        ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"})
    [[ $user == "$(id -un)" ]] ||
        as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups "${as_user[@]}")

    "${as_user[@]}" dbus-daemon --session --address="unix:path=$run/bus" --fork --print-pid=3 \
        3>"$run/bus.pid" >/dev/null || fail "no D-Bus session"
    # The compositor runs the session's first program, which writes where its displays are:
    # "X-display Wayland-display [X-authority-file]". (A first start on a fresh system can take a
    # while.)
    start_compositor
    for _ in $(seq 600); do
        [[ -s $run/displays ]] && break
        sleep 0.1
    done
    [[ -s $run/displays ]] || fail "$desktop did not start: $(tail -n 5 "$run/compositor.log")"
    compositor_ready
    # A desktop session has its accessibility bus up from the login on. Here it would come up with
    # whichever program asked first, and a game starting at that moment drew a remark from Qt on
    # stderr about the bus's owner ("had owner '' but we thought it was ..."): it comes up first.
    "${as_user[@]}" gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null || fail "the session's accessibility bus did not start"
    read -r x_display wayland_display x_authority <"$run/displays"
    if [[ $on == wayland ]]; then
        as_client=("${as_user[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_display")
    else
        as_client=("${as_user[@]}" QT_QPA_PLATFORM=xcb DISPLAY="$x_display" ${x_authority:+XAUTHORITY="$x_authority"})
    fi
}
