"""Runs a test file's tests as CTest expects: status 77 when every test was skipped, with the
reasons; and holds a game's trace to the rules (zrout-replay)."""

import os
import subprocess
import sys
import time
import unittest

# A seed whose first game begins with stihac1 on the player (294,239 and 305,242): the first tick
# of its timer catches him, whenever it comes, unless he moves first (the rules' tests check that
# the seed still does).
CAUGHT_AT_ONCE = 10
# A seed whose idle player is caught only after some six seconds (39 ticks of each chaser): after
# the browser has settled its page in. About two seconds after a load, Chromium renames the tab
# with its memory use and tells a screen reader that the page has loaded again; Orca, in the
# middle of a question's answer then, took to reading the whole page in its browse mode.
CAUGHT_LATE = 4

# zrout-replay, which plays a game's trace again through the rules
REPLAY = os.environ.get("ZROUT_REPLAY", "")


def replay(trace):
    """What zrout-replay says of the trace file where the game played again is not what the
    window did; None where it is the same (or no replay was given)."""
    if not REPLAY:
        return None
    done = subprocess.run([REPLAY, trace], capture_output=True, text=True)
    if done.returncode == 0:
        return None
    return (done.stdout.strip().removeprefix(trace + ": ") + " " + done.stderr.strip()).strip()


def main():
    """Runs a file's tests; status 77 (skipped, to CTest) when every test was skipped."""
    result = unittest.main(exit=False).result
    # (a class skipped whole, when its browser is missing, counts no test run; a skipped subtest
    # is part of a test that ran)
    whole = [test for test, _ in result.skipped if not hasattr(test, "test_case")]
    if result.skipped and len(whole) >= result.testsRun and result.wasSuccessful():
        # (a program the system lacks first: it is why the rest could not run either)
        reasons = sorted({reason for _, reason in result.skipped},
                         key=lambda reason: (not reason.startswith("this system"), reason))
        print("SKIP: " + "; ".join(reasons))
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() else 1)


def wait_until(predicate, seconds=10.0):
    """Asks predicate again every 20 ms until it is true; its last answer."""
    end = time.monotonic() + seconds
    while True:
        answer = predicate()
        if answer or time.monotonic() > end:
            return answer
        time.sleep(0.02)
