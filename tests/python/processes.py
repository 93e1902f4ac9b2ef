"""Programs a test starts, each in a process group of its own, and stopped with everything they
started: at the end, and when the test is told to stop in the middle."""

import atexit
import os
import signal
import subprocess

# What is running now, by process group: stopped at the end even when this process is told to
# stop (SIGTERM, Ctrl-C) in the middle of a test, which unittest's cleanups would not see.
running = set()


def started(command, env=None, log=None, **settings):
    """A program in a process group of its own, to be stopped with everything it starts."""
    process = subprocess.Popen(command, env=env, stdout=log or subprocess.DEVNULL,
                               stderr=subprocess.STDOUT if log else subprocess.DEVNULL,
                               start_new_session=True, **settings)
    running.add(process)
    return process


def stopped(process):
    if process and process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if process:
        process.wait()
        running.discard(process)


# What else goes at the end: folders that what was stopped worked in.
afterwards = []


def _stop_everything():
    for process in list(running):
        stopped(process)
    for then in afterwards:
        then()


def _told_to_stop(number, _frame):
    _stop_everything()
    signal.signal(number, signal.SIG_DFL)
    os.kill(os.getpid(), number)


atexit.register(_stop_everything)
for _number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_number, _told_to_stop)
