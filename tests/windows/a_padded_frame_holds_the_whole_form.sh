# Windows 10 and 11 pad a window's frame and draw a taller title bar than the classic frame the
# form was designed in: the window takes the client area the form needs, 466 x 312, and grows
# around it, so that the d and s buttons (whose corners reach 465 and 305) are whole.
. "$(dirname "$0")/lib.sh"
start_x
make_prefix
# (Windows 10's metrics, in the registry's twips: a padded border of 4 px, a caption of 22 px)
metrics='HKCU\Control Panel\Desktop\WindowMetrics'
"$wine" reg add "$metrics" /v PaddedBorderWidth /d -60 /f >/dev/null
"$wine" reg add "$metrics" /v CaptionHeight /d -330 /f >/dev/null
"$wineserver" -w
start_game

read -r outer client <<<"$(probe window | awk -F'|' '{ print $3, $4 }')"
[[ $client == 466,312 ]] || fail "in a padded frame the client area is $client: $(probe window)"
width=$(cut -d, -f3 <<<"$outer") height=$(cut -d, -f4 <<<"$outer")
((width > 474 && height > 339)) ||
    fail "the padded frame did not take effect (the window is $outer): the test proves nothing"
for id in 102 104; do
    read -r x y w h <<<"$(control $id | cut -d'|' -f4 | tr ',' ' ')"
    ((x + w <= 466 && y + h <= 312)) || fail "control $id reaches past the client area: $(control $id)"
done
close_by press alt+F4
ends_with 0
