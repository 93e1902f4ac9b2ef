# The in-process tests of the Windows window (window_test.exe), in a real X server and Wine
# prefix of their own, as the game's.
. "$(dirname "$0")/lib.sh"
: "${WINDOW_TEST:?path of window_test.exe}"
start_x
make_prefix
"$wine" "$WINDOW_TEST" | tr -d '\r'
