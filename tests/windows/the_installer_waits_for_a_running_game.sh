# While the installed game runs, neither the installer nor the uninstaller touches it: with /S
# they end with status 2 and leave every file, the programs' list and the shortcut as they were.
# Once the game is closed, the installer upgrades the older version where a player put it.
. "$(dirname "$0")/lib.sh"
: "${ZROUT_SETUP:?path of the installer}"
[[ -f $ZROUT_SETUP ]] || fail "no installer at $ZROUT_SETUP (script/windows makes it)"
version=$(basename "$ZROUT_SETUP" -setup.exe)
version=${version#zrout-}
start_x
make_prefix

place='C:\Hry\zrout'
"$wine" "$ZROUT_SETUP" /S "/D=$place" || fail "the installer ended with status $?"
folder=$("$wine" winepath -u "$place" 2>/dev/null)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zrout'
# an older version, as far as an installer can tell: another read-me, another version listed
echo "zrout 0.9" >"$folder/README.txt"
"$wine" reg add "$key" /v DisplayVersion /d 0.9 /f >/dev/null
shortcut=$(find "$WINEPREFIX/drive_c/users" -name zrout.lnk)
[[ -n $shortcut ]] || fail "the installer made no Start-menu shortcut"
installed() {
    (cd "$folder" && sha256sum -- *)
    "$wine" reg query "$key" | tr -d '\r' | sort
    sha256sum "$shortcut"
}
before=$(installed)

ZROUT_EXE=$folder/zrout.exe start_game
status=0
"$wine" "$ZROUT_SETUP" /S || status=$?
((status == 2)) || fail "over the running game the installer ended with status $status"
[[ $(installed) == "$before" ]] || fail "over the running game the installer changed: $(diff <(echo "$before") <(installed))"
# (_?= keeps the uninstaller where it is, so that its status is its own)
status=0
"$wine" "$place\\uninstall.exe" /S "_?=$place" || status=$?
((status == 2)) || fail "under the running game the uninstaller ended with status $status"
[[ $(installed) == "$before" ]] || fail "under the running game the uninstaller changed: $(diff <(echo "$before") <(installed))"
# as the programs' list runs it: the uninstaller goes on from a copy of itself, whose end is
# awaited
"$wine" "$place\\uninstall.exe" /S
wait_until 30 eval '! pgrep -f "Au_.exe" >/dev/null' || fail "the uninstaller's copy did not end"
[[ $(installed) == "$before" ]] || fail "the listed uninstaller changed: $(diff <(echo "$before") <(installed))"
close_by wmctrl -c Form2
ends_with 0

"$wine" "$ZROUT_SETUP" /S || fail "the upgrade ended with status $?"
dist=$(dirname "$ZROUT_SETUP")/dist
for file in zrout.exe README.txt LICENSE.txt; do
    cmp -s "$folder/$file" "$dist/$file" || fail "the upgrade left the older $file in $folder"
done
entry=$("$wine" reg query "$key" | tr -d '\r')
grep -qF "DisplayVersion    REG_SZ    $version" <<<"$entry" || fail "after the upgrade the list says: $entry"
grep -qF "InstallLocation    REG_SZ    $place" <<<"$entry" || fail "the upgrade went elsewhere: $entry"
local_app_data=$("$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r')
default=$("$wine" winepath -u "$local_app_data\\Programs\\zrout" 2>/dev/null)
[[ ! -e $default ]] || fail "the upgrade installed a second copy in $default"
