# A uxtheme.dll and an oleacc.dll planted beside zrout.exe (a zip unpacked in a Downloads folder
# where someone left them) are never loaded: the game draws its pieces in the buttons' theme and
# answers a screen reader with Windows' own libraries. Neither is one of Windows' KnownDLLs, so
# Windows would look beside the program first for a name alone; Wine is told to do the same. The
# planted DLL leaves a file when it is loaded, and does when it is loaded by its path.
. "$(dirname "$0")/lib.sh"
: "${PLANTED:?path of planted.dll}"
start_x
make_prefix
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uxtheme,oleacc=n,b"
folder=$WINEPREFIX/drive_c/Downloads/zrout
mkdir -p "$folder"
cp "$ZROUT_EXE" "$folder/zrout.exe"
cp "$PLANTED" "$folder/uxtheme.dll"
cp "$PLANTED" "$folder/oleacc.dll"
ZROUT_EXE=$folder/zrout.exe
start_game
settle

# the pieces are drawn (uxtheme at the first), and a screen reader asks (oleacc at the first)
probe pixel 10 10 >/dev/null # (once the window has been painted)
names=$(probe names | cut -d'|' -f1-4)
grep -qxF "102|d|push button|doprava" <<<"$names" || fail "a screen reader reads: $names"
for name in uxtheme oleacc; do
    [[ ! -e $WINEPREFIX/drive_c/planted-$name.dll.txt ]] || fail "the planted $name.dll was loaded"
done
echo "neither planted library was loaded; the pieces drawn and the names read"

probe load 'C:\Downloads\zrout\uxtheme.dll' ||
    fail "the planted uxtheme.dll does not load by its path"
[[ -e $WINEPREFIX/drive_c/planted-uxtheme.dll.txt ]] ||
    fail "the planted uxtheme.dll, loaded by its path, left no word: this test would see nothing"
echo "1 passed, 0 failed"
