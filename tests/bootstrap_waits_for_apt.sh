#!/usr/bin/env bash
# While another package manager holds dpkg's lock, script/bootstrap says once that it waits, with
# that program's pid, and installs once the lock is free; held past ZROUT_APT_WAIT, it gives up
# and says why. Before installing it says what it will install and what that costs, and apt's
# output goes to its log; when apt fails, the log's end is shown. Played in a mount namespace of
# its own, where apt's and dpkg's folders are scratch ones and apt-get, apt-cache and dpkg-query
# are stand-ins that install nothing: the machine's own apt is never touched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
if [[ -z ${ZROUT_OWN_MOUNTS:-} ]]; then
    [[ -d /var/lib/dpkg ]] || { echo "SKIP: this system has no dpkg"; exit 77; }
    command -v python3 >/dev/null || { echo "SKIP: this system has no python3 to hold a lock"; exit 77; }
    own=(unshare -m)
    [[ $(id -u) == 0 ]] || own=(unshare -r -m)
    "${own[@]}" true 2>/dev/null || { echo "SKIP: no mount namespace of its own here (unshare)"; exit 77; }
    exec "${own[@]}" env ZROUT_OWN_MOUNTS=1 bash "$0"
fi

scratch=$(mktemp -d)
mounted=()
holder=
cleanup() {
    [[ -z $holder ]] || kill "$holder" 2>/dev/null || true
    for dir in "${mounted[@]}"; do umount "$dir"; done
    rm -rf "$scratch"
}
trap cleanup EXIT
for dir in /var/lib/dpkg /var/lib/apt/lists /var/cache/apt/archives; do
    [[ -d $dir ]] || continue
    mkdir -p "$scratch/root$dir"
    mount --bind "$scratch/root$dir" "$dir"
    mounted+=("$dir")
done

mkdir "$scratch/bin"
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/sh
exit 1
EOF
# apt-get: notes each call; a dry run brings the packages named, each alone; an install made
# while the lock was still held, or asked to fail, says so
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/bash
echo "$*" >>"$CALLS"
if [[ " $* " == *" -s "* ]]; then
    for word in "$@"; do
        [[ $word =~ ^[a-z0-9][a-z0-9.+-]*$ && $word != install ]] && echo "Inst $word (1 stand-in [amd64])"
    done
    exit 0
fi
if [[ $1 == -o && " $* " == *" install "* ]]; then
    [[ -e $RELEASED ]] || echo "installed while the lock was held" >>"$CALLS"
    [[ -z ${FAIL_INSTALL:-} ]] || { echo "E: Unable to locate package g++"; exit 100; }
fi
echo "apt-get's own words"
EOF
cat >"$scratch/bin/apt-cache" <<'EOF'
#!/bin/bash
[[ $1 == show ]] || exit 0
for word in "${@:2}"; do
    [[ $word == -* ]] || printf 'Package: %s\nInstalled-Size: 2048\nSize: 1000000\n\n' "$word"
done
EOF
chmod +x "$scratch/bin"/*
export CALLS=$scratch/calls RELEASED=$scratch/released ZROUT_BOOTSTRAP_LOG=$scratch/apt.log
export PATH=$scratch/bin:/usr/sbin:/usr/bin:/sbin:/bin

# bootstrapped [VAR=VALUE...]: script/bootstrap run, with those set; what it says in $said,
# its status in $status
bootstrapped() {
    status=0
    said=$(env "$@" bash "$here/../script/bootstrap" run 2>&1) || status=$?
    echo "$said"
}

# hold SECONDS: dpkg's lock, held as apt holds it, by a process of its own; sets holder
hold() {
    rm -f "$RELEASED" "$scratch/ready"
    python3 -c '
import fcntl, os, sys, time
lock = open("/var/lib/dpkg/lock-frontend", "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[1], "w").close()
time.sleep(float(sys.argv[2]))
open(sys.argv[3], "w").close()' "$scratch/ready" "$1" "$RELEASED" &
    holder=$!
    for _ in $(seq 100); do [[ -e $scratch/ready ]] && return; sleep 0.05; done
    fail "the lock was not taken"
}

echo "held for 3 s: waits, says so once, then installs"
hold 3
: >"$CALLS"
bootstrapped
[[ $status == 0 ]] || fail "status $status"
[[ $(grep -c "^bootstrap: waiting for another package manager (pid $holder)…$" <<<"$said") == 1 ]] ||
    fail "not said once that it waits for pid $holder"
grep -q "installed while the lock was held" "$CALLS" && fail "installed while the lock was held"
grep -q "^-o DPkg::Lock::Timeout=[0-9]* install -y" "$CALLS" || fail "nothing installed: $(cat "$CALLS")"
[[ $(grep -v -- " -s " "$CALLS" | sed 's/^-o [^ ]* //' | cut -d' ' -f1 | tr '\n' ' ') == "update install " ]] ||
    fail "the lists not made anew before the install: $(cat "$CALLS")"
grep -q "^bootstrap: for building and running the game .*: installing g++ .*([0-9]* packages, [0-9]* MiB on disk, about [0-9]* min on a fresh system)$" <<<"$said" ||
    fail "not said what it installs and what that costs"
grep -q "^bootstrap: installing; apt's output goes to $ZROUT_BOOTSTRAP_LOG$" <<<"$said" || fail "the log not named"
grep -q "apt-get's own words" <<<"$said" && fail "apt's own output shown"
grep -q "apt-get's own words" "$ZROUT_BOOTSTRAP_LOG" || fail "apt's own output not in the log"
wait "$holder" || true
holder=

echo "held past ZROUT_APT_WAIT: gives up and says why"
hold 30
: >"$CALLS"
bootstrapped ZROUT_APT_WAIT=2
[[ $status == 1 ]] || fail "status $status, not 1"
grep -q "another package manager (pid $holder) has held apt's lock for [0-9]* s; nothing more was installed" <<<"$said" ||
    fail "not said why it gave up"
grep -q " install -y" "$CALLS" && fail "installed while the lock was held"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=

echo "apt fails: the log's end is shown"
: >"$CALLS"
touch "$RELEASED"
bootstrapped FAIL_INSTALL=1
[[ $status == 1 ]] || fail "status $status, not 1"
grep -q "^bootstrap: apt-get install failed; the end of $ZROUT_BOOTSTRAP_LOG:$" <<<"$said" ||
    fail "the failure not said"
grep -q "^  E: Unable to locate package g++$" <<<"$said" || fail "apt's reason not shown"
echo "3 passed, 0 failed"
