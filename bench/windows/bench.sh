# The Windows program under Wine against the bare Win32 window (winbaseline.exe), each in a Wine
# prefix and an X server of its own; run by script/bench, which has built firstframe
# (FIRSTFRAME) and sets ROUNDS, LONG_ROUNDS, PLAY_SECONDS and WAIT_SECONDS.
#   start-up   start to first frame, and the peak RSS of the Wine process then
#   playing    keys to both; the game's captures answered Yes, the baseline made to ask then too
#   waiting    the game caught with its question open, the baseline with its question open
# and the size of zrout.exe. Prints its table.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$root/script/bootstrap" windows windows-test
wb=$root/build-windows-bench
cmake -S "$root" -B "$wb" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DZROUT_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$wb" >/dev/null
wine=$(sed -n 's/^ZROUT_WINE:FILEPATH=//p' "$wb/CMakeCache.txt")
[[ -x $wine ]] || { echo "bench: no Wine here: the Windows program is not measured" >&2; exit 0; }
game=$wb/windows/zrout.exe base=$wb/bench/windows/winbaseline.exe
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
      for s in A B; do WINEPREFIX=$work/prefix$s "$(dirname "$wine")/wineserver" -k 2>/dev/null || true; done
      rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

# An X server and a Wine prefix: DISPLAY_<name>, PREFIX_<name>. A command prompt waits in the
# prefix all along, so that Wine's server and services stay up, as Windows' do, and no program
# pays for starting them. No window manager, as in the Linux comparison (firstframe looks for the
# program's own window on the root).
desk() {
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/$1" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do [[ -s $work/$1 ]] && break; sleep 0.1; done
    printf -v "DISPLAY_$1" ':%s' "$(cat "$work/$1")"
    printf -v "PREFIX_$1" '%s' "$work/prefix$1"
    export DISPLAY=":$(cat "$work/$1")" WINEPREFIX=$work/prefix$1
    "$wine" wineboot -i >/dev/null 2>&1
    # the desktop colour that firstframe knows the label's background by (Windows 2000's)
    "$wine" reg add 'HKCU\Control Panel\Colors' /v Background /d '58 110 165' /f >/dev/null 2>&1
    # (read as Wine's server starts)
    "$(dirname "$wine")/wineserver" -w
    # (its input is a pipe that this script holds open, and it ends as the script does)
    mkfifo "$work/hold$1"
    "$wine" cmd <"$work/hold$1" >/dev/null 2>&1 &
    pids+=($!)
    exec {hold}>"$work/hold$1"
    sleep 2
    unset DISPLAY WINEPREFIX
}
desk A
desk B

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
status() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s+=$1} END {print s}'; }
per_second() { echo $((($2 - $1) / $3 / 1000)); }
stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do
        [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || echo Z) == Z ]] && return
        sleep 0.05
    done
}
start() { # desk program [args] -> "ms pid"
    local d=DISPLAY_$1 p=PREFIX_$1
    DISPLAY=${!d} WINEPREFIX=${!p} "$FIRSTFRAME" 466 312 "$wine" "${@:2}" 2>/dev/null
}
asking() { DISPLAY=$1 xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1; }

# A new prefix's first program to ask for a font waits while Wine reads every font of the
# system into its cache, for seconds: that is paid once for each prefix, before measuring.
for d in A B; do
    read -r _ pid < <(start "$d" "$base") || read -r _ pid < <(start "$d" "$base")
    stop "$pid"
done

echo "windows start-up: $ROUNDS rounds" >&2
for r in $(seq "$ROUNDS"); do
    order=(game base)
    ((r % 2)) || order=(base game)
    for which in "${order[@]}"; do
        bin=$game
        [[ $which == base ]] && bin=$base
        read -r ms pid < <(start A "$bin")
        echo "$ms" >>"$work/start.$which"
        status "$pid" VmHWM >>"$work/rss.$which"
        stop "$pid"
    done
done

echo "windows playing and waiting: $LONG_ROUNDS rounds of ${PLAY_SECONDS} s + ${WAIT_SECONDS} s" >&2
for r in $(seq "$LONG_ROUNDS"); do
    read -r _ gpid < <(start A "$game")
    read -r _ bpid < <(start B "$base" --moving)
    pids+=("$gpid" "$bpid")
    g0=$(cpu_ns "$gpid") b0=$(cpu_ns "$bpid")
    keys=(d d s s a a w w)
    end=$((SECONDS + PLAY_SECONDS))
    i=0
    while ((SECONDS < end)); do
        k=${keys[i++ % 8]}
        DISPLAY=$DISPLAY_A xdotool key "$k" 2>/dev/null || true
        DISPLAY=$DISPLAY_B xdotool key "$k" 2>/dev/null || true
        if ! ((i % 5)) && asking "$DISPLAY_A"; then
            if asking "$DISPLAY_B"; then
                DISPLAY=$DISPLAY_A xdotool key y 2>/dev/null || true
                DISPLAY=$DISPLAY_B xdotool key y 2>/dev/null || true
            else
                DISPLAY=$DISPLAY_B xdotool key q 2>/dev/null || true
            fi
        fi
        sleep 0.1
    done
    per_second "$g0" "$(cpu_ns "$gpid")" "$PLAY_SECONDS" >>"$work/play.game"
    per_second "$b0" "$(cpu_ns "$bpid")" "$PLAY_SECONDS" >>"$work/play.base"
    stop "$gpid"
    stop "$bpid"

    read -r _ gpid < <(start A "$game")
    read -r _ bpid < <(start B "$base" --question)
    pids+=("$gpid" "$bpid")
    for _ in $(seq 600); do asking "$DISPLAY_A" && break; sleep 0.1; done
    g0=$(cpu_ns "$gpid") b0=$(cpu_ns "$bpid")
    sleep "$WAIT_SECONDS"
    per_second "$g0" "$(cpu_ns "$gpid")" "$WAIT_SECONDS" >>"$work/wait.game"
    per_second "$b0" "$(cpu_ns "$bpid")" "$WAIT_SECONDS" >>"$work/wait.base"
    stop "$gpid"
    stop "$bpid"
done

ratio() { awk -v g="$1" -v b="$2" 'BEGIN {printf "%.3f", (b > 0 ? g / b : 0)}'; }
row() { # measure game base unit target-ratio
    local ratio verdict
    ratio=$(ratio "$2" "$3")
    verdict=$(awk -v r="$ratio" -v t="$5" 'BEGIN {print (r > 0 && r <= t ? "PASS" : "FAIL")}')
    printf '| %-38s | %10s | %10s | %-5s | %6s | ≤ %-4s | %s |\n' "$1" "$2" "$3" "$4" "$ratio" "$5" "$verdict"
}
size=$(stat -c %s "$game")
echo
echo "Windows, under $("$wine" --version):"
echo
echo "| measure | zrout.exe | baseline | unit | ratio | target | |"
echo "|---|---:|---:|---|---:|---|---|"
row "start to first frame (median)" "$(median <"$work/start.game")" "$(median <"$work/start.base")" ms 1.05
row "peak RSS at first frame (median)" "$(median <"$work/rss.game")" "$(median <"$work/rss.base")" KiB 1.05
row "CPU while playing (median)" "$(median <"$work/play.game")" "$(median <"$work/play.base")" µs/s 1.0
row "CPU while waiting (median)" "$(median <"$work/wait.game")" "$(median <"$work/wait.base")" µs/s 1.0
printf '| %-38s | %10s | %10s | %-5s | %6s | ≤ %-4s | %s |\n' "size of zrout.exe" "$((size / 1024))" \
    "$(($(stat -c %s "$base") / 1024))" KiB "" 256 "$( ((size <= 262144)) && echo PASS || echo FAIL)"
