# The installer, whose manifest says it is DPI-aware, run with /S as a user without
# administrator rights: the program, its licence and read-me and an uninstaller in
# %LOCALAPPDATA%\Programs\zrout, a Start-menu shortcut, and the entry in HKCU's list of programs
# with name, version, publisher, icon and size; the installed program starts; the uninstaller,
# with /S, removes all of it.
. "$(dirname "$0")/lib.sh"
: "${ZROUT_SETUP:?path of the installer}"
[[ -f $ZROUT_SETUP ]] || fail "no installer at $ZROUT_SETUP (script/windows makes it)"
# (its manifest says it draws at the screen's resolution: Windows stretches it as a picture else)
grep -a -q '<dpiAware [^>]*>true</dpiAware>' "$ZROUT_SETUP" ||
    fail "the installer's manifest does not say it is DPI-aware"
start_x
make_prefix

"$wine" "$ZROUT_SETUP" /S || fail "the installer ended with status $?"
# (each step that asks Wine says so when it fails: a failure once said nothing at all)
local_app_data=$("$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r') ||
    fail "Wine's cmd could not say where %LOCALAPPDATA% is: $local_app_data"
folder=$("$wine" winepath -u "$local_app_data\\Programs\\zrout" 2>/dev/null) ||
    fail "winepath could not say where $local_app_data is: $folder"
for file in zrout.exe LICENSE.txt README.txt uninstall.exe; do
    [[ -f $folder/$file ]] || fail "the installer left no $file in $folder: $(ls "$folder" 2>&1)"
done
# (the program that script/windows put into the installer)
cmp "$folder/zrout.exe" "$(dirname "$ZROUT_SETUP")/dist/zrout.exe" ||
    fail "the installed zrout.exe is not the one packed"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zrout'
entry=$("$wine" reg query "$key" 2>&1 | tr -d '\r') || fail "the programs' list has no $key: $entry"
for value in "DisplayName    REG_SZ    zrout" "DisplayVersion    REG_SZ    " "Publisher    REG_SZ    zrout developers" \
    "DisplayIcon    REG_SZ    $local_app_data\\Programs\\zrout\\zrout.exe" "EstimatedSize    REG_DWORD    0x" \
    "UninstallString    REG_SZ    "; do
    grep -qF "$value" <<<"$entry" || fail "the programs' list has no $value: $entry"
done
shortcut=$(find "$WINEPREFIX/drive_c/users" -name zrout.lnk)
[[ -n $shortcut ]] || fail "the installer made no Start-menu shortcut"

ZROUT_EXE=$folder/zrout.exe start_game
close_by wmctrl -c Form2
ends_with 0

# The uninstaller copies itself elsewhere and goes on from there, as NSIS's do.
"$wine" "$local_app_data\\Programs\\zrout\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
wait_until 20 test ! -e "$folder" || fail "the uninstaller left $(ls -A "$folder")"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the programs' list's entry"
[[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut"
true
