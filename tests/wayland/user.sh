# Sourced by the Wayland tests: the user the compositor and the game run as. The compositors
# refuse to run as root (or want a user's session), so as root that is a system user of the
# tests' own, made on first use; otherwise the user running the test.
user=$(id -un)
if [[ $(id -u) == 0 ]]; then
    user=zrout-wayland
    # (several of these tests may be making it at once)
    id "$user" >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
        id "$user" >/dev/null
fi
