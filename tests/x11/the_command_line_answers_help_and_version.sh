#!/usr/bin/env bash
# --help and --version answer in Qt's usual form and exit 0, with no display at all; Qt's own
# options still reach Qt, and any other argument is ignored as before.
source "$(dirname "$0")/lib.sh"

nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for option in --help -h --help-all --version -v; do
    status=0
    "${nodisplay[@]}" "$ZROUT" "$option" >"$work/out" 2>"$work/err" || status=$?
    [[ $status == 0 ]] || fail "$option ended with status $status: $(cat "$work/err")"
    [[ ! -s $work/err ]] || fail "$option wrote to stderr: $(cat "$work/err")"
    case $option in
    -v | --version) grep -qx 'zrout [0-9]*\.[0-9]*\.[0-9]*' "$work/out" || fail "$option printed: $(cat "$work/out")" ;;
    *)
        grep -q '^Usage: .*zrout \[options\]' "$work/out" || fail "$option printed no usage: $(cat "$work/out")"
        grep -q -- '--version' "$work/out" || fail "$option does not list --version"
        ;;
    esac
    echo "$option: $(head -n1 "$work/out")"
done
grep -q -- '-platform' <("${nodisplay[@]}" "$ZROUT" --help-all) || fail "--help-all does not list Qt's options"

# Qt's -platform is Qt's: with it the game runs without any display until it is stopped.
"${nodisplay[@]}" "$ZROUT" -platform offscreen >"$work/out" 2>"$work/err" &
pid=$!
pids+=($pid)
sleep 2
kill -0 "$pid" 2>/dev/null || fail "-platform offscreen did not start the game: $(cat "$work/err")"
kill "$pid"

# an argument of no meaning to the game or to Qt changes nothing: the window opens
start_x
(cd "$work" && "$ZROUT" --no-such-option stray >"$work/out2" 2>"$work/err2") &
pids+=($!)
timeout 20 xdotool search --sync --onlyvisible --name '^Form2$' >/dev/null ||
    fail "with unknown arguments no window opened: $(cat "$work/err2")"
echo "1 passed, 0 failed"
