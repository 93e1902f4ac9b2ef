# Under a Czech Windows the installer speaks Czech, as NSIS's own Czech has it, with no NSIS
# line of its own; its first page is left as a picture among the artifacts.
. "$(dirname "$0")/lib.sh"
: "${ZROUT_SETUP:?path of the installer}"
[[ -f $ZROUT_SETUP ]] || fail "no installer at $ZROUT_SETUP (script/windows makes it)"
export LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8
start_x
make_prefix

"$wine" "$ZROUT_SETUP" >"$work/setup.log" 2>&1 &
pids+=($!)
# (the title's beginning only: Wine reads the probe's arguments in the system's locale)
wait_until 30 eval 'probe texts "Instalace zrout" >"$work/page" 2>/dev/null' ||
    fail "no installer's page is titled Instalace zrout: $(wmctrl -l)"
for part in "title|Instalace zrout: Instalační složka" "Button|&Instalovat" "Button|Storno" "Button|P&rocházet..."; do
    grep -qxF "$part" "$work/page" || fail "the Czech page has no $part: $(cat "$work/page")"
done
! grep -q 'Nullsoft' "$work/page" || fail "the page shows NSIS's own line: $(grep Nullsoft "$work/page")"
probe shot 'C:\installer.bmp' && cp "$WINEPREFIX/drive_c/installer.bmp" "$ARTIFACTS/the-installer-in-czech.bmp"
