#!/usr/bin/env bash
# The suite's summary (script/summary.awk, over what CTest printed and its LastTest.log) names
# each failed test with its reason under it, and each skipped one with its own: played with
# tests of a scratch build that fail and skip as ours do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null || { echo "SKIP: this system has no python3"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/src"
cat >"$scratch/src/says_fail.sh" <<'EOF'
echo "round 1: the player is at 10,20"
echo "FAIL: the player did not move" >&2
echo "what came after"
exit 1
EOF
cat >"$scratch/src/ends_badly.sh" <<'EOF'
echo "starting"
echo "the window never came"
exit 1
EOF
cat >"$scratch/src/test_unit.py" <<'EOF'
import sys, unittest
class Unit(unittest.TestCase):
    def test_moves(self):
        self.assertEqual(1, 2, "the player stood still")
unittest.main()
EOF
# a skipped class first, then the whole file skipped for the reason that its own SKIP line gives
cat >"$scratch/src/test_skips.py" <<'EOF'
import sys, unittest
class First(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        raise unittest.SkipTest("webkit has no DevTools protocol")
    def test_a(self):
        pass
class Second(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        raise unittest.SkipTest("this system has no WebKitWebDriver")
    def test_b(self):
        pass
unittest.main(exit=False)
print("SKIP: this system has no WebKitWebDriver; webkit has no DevTools protocol")
sys.exit(77)
EOF
cat >"$scratch/src/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(scratch NONE)
enable_testing()
add_test(NAME says_fail COMMAND bash \${CMAKE_SOURCE_DIR}/says_fail.sh)
add_test(NAME ends_badly COMMAND bash \${CMAKE_SOURCE_DIR}/ends_badly.sh)
add_test(NAME unit COMMAND python3 \${CMAKE_SOURCE_DIR}/test_unit.py -v)
add_test(NAME skips COMMAND python3 \${CMAKE_SOURCE_DIR}/test_skips.py -v)
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME passes COMMAND true)
EOF
# (configured only: the tests run no build, whichever build tool the system has)
generator=()
! command -v ninja >/dev/null || generator=(-G Ninja)
cmake -S "$scratch/src" -B "$scratch/build" "${generator[@]}" >/dev/null
(cd "$scratch/build" && ctest --output-on-failure >"$scratch/ctest.log" 2>&1) || true
summary=$(awk -v lasttest="$scratch/build/Testing/Temporary/LastTest.log" \
    -f "$root/script/summary.awk" "$scratch/ctest.log")
echo "$summary"

[[ $(head -1 <<<"$summary") == "counts 5 1 3 1" ]] || fail "the counts: $(head -1 <<<"$summary")"
# the lines under a failed test's name, up to the next test's
under() { awk -v name="failed $1" '$0 == name {on = 1; next} /^[a-z]/ {on = 0} on' <<<"$summary"; }
[[ $(under says_fail) == "    FAIL: the player did not move" ]] || fail "says_fail: '$(under says_fail)'"
[[ $(under ends_badly) == "    the window never came" ]] || fail "ends_badly: '$(under ends_badly)'"
grep -q "^    FAIL: test_moves" <<<"$(under unit)" || fail "unit, its FAIL line: '$(under unit)'"
grep -q "^    AssertionError: .*the player stood still" <<<"$(under unit)" ||
    fail "unit, its error: '$(under unit)'"
grep -qx "skipped skips: this system has no WebKitWebDriver; webkit has no DevTools protocol" \
    <<<"$summary" || fail "the skip's reason is not its own SKIP line"
echo "1 passed, 0 failed"
