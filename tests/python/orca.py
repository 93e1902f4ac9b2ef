"""A real screen reader for the tests: Debian's Orca on an X server and a session bus of their
own, speaking through speech-dispatcher into a log rather than a sound device. What Orca says
is read back a line a phrase, in the order spoken, from the log that the speech module writes;
Orca's own debug file is kept beside it, for a failure. Everything started is stopped by its
process group when the reader stops."""

import fcntl
import os
import shutil
import subprocess
import tempfile
import time

import processes
from processes import started, stopped

# Orca's own language and the speech module's: Orca's words (its role names, "push button" or
# "tlačítko") come from its translations, chosen by LANGUAGE as gettext has it
LANGUAGES = {"cs": "cs", "en": "en"}

SPEECHD_CONF = """\
LogLevel 3
LogDir "{folder}"
AudioOutputMethod "libao"
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
DefaultLanguage "{language}"
"""
# The generic module runs a command for each phrase with the phrase in $DATA, quoted by the
# module; the command appends it to the log, one line a phrase. (libao is told to play nothing:
# speech-dispatcher opens an audio output for every module, and there is no sound device.)
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {log}"
GenericLanguage "cs" "cs" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "cs" "male1" "cs"
AddVoice "en" "male1" "en"
"""


class Unavailable(Exception):
    """This system lacks a program that the reader needs (what is there and fails to start is a
    failure, not this)."""


def _program(name):
    found = shutil.which(name) or ("/usr/bin/" + name if os.access("/usr/bin/" + name, os.X_OK)
                                   else None)
    if not found:
        raise Unavailable(f"this system has no {name}")
    return found


class Reader:
    """Orca running, in the language given ("cs" or "en"), on its own display and session bus;
    .environment is what a program needs to be read by it."""

    def __init__(self, language="en"):
        for name in ("Xvfb", "dbus-daemon", "speech-dispatcher", "orca", "unshare"):
            _program(name)
        # From 0.12 on, speech-dispatcher recodes what its generic module is given to a legacy
        # character set of the language's (seen in Debian 13: the Czech in ISO 8859-2, and in
        # English "Dostali t?, je?t? jednou?"), which this log cannot be read back from.
        version = subprocess.run(["speech-dispatcher", "-v"], capture_output=True,
                                 text=True).stdout.split("\n")[0].split()[-1]
        if tuple(int(part) for part in version.split(".")[:2] if part.isdigit()) >= (0, 12):
            raise Unavailable(f"this system's speech-dispatcher ({version}) recodes the "
                              "speech the test reads back")
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="zrout-reader-")
        processes.afterwards.append(lambda folder=self.folder: shutil.rmtree(folder, True))
        self.log = os.path.join(self.folder, "spoken.log")
        try:
            self._start(language)
        except BaseException:
            if os.environ.get("ARTIFACTS"):
                self.keep(os.path.join(os.environ["ARTIFACTS"], "reader-start"))
            self.stop()
            raise

    def _started(self, command, env, **settings):
        process = started(command, env=env, stdin=subprocess.DEVNULL, **settings)
        self.processes.append(process)
        return process

    def _line_from(self, command, env):
        read, write = os.pipe()
        self._started([part.replace("FD", str(write)) for part in command], env,
                      pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            line = pipe.readline().strip()
        if not line:
            raise RuntimeError(f"{command[0]} did not start")
        return line

    def _start(self, language):
        folder = self.folder
        runtime = os.path.join(folder, "runtime")
        home = os.path.join(folder, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(os.path.join(home, ".config"))
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "WAYLAND_", "LC_", "QT_", "XDG_"))}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=home + "/.config",
                   XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                   LANGUAGE=LANGUAGES[language], LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   NO_AT_BRIDGE="0", GTK_A11Y="atspi")
        display = self._line_from(["Xvfb", "-displayfd", "FD", "-noreset", "-nolisten", "tcp",
                                   "-screen", "0", "1280x1024x24"], env)
        env["DISPLAY"] = ":" + display
        env["DBUS_SESSION_BUS_ADDRESS"] = self._line_from(
            ["dbus-daemon", "--session", "--nofork", "--print-address=FD"], env)
        # speech-dispatcher of our own, on a socket of our own, logging what it is told to say
        conf = os.path.join(folder, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as out:
            out.write(SPEECHD_CONF.format(folder=folder, language=LANGUAGES[language]))
        with open(os.path.join(conf, "modules", "log.conf"), "w") as out:
            out.write(MODULE_CONF.format(log=self.log))
        socket = os.path.join(runtime, "speechd.sock")
        env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self._started(["speech-dispatcher", "--run-single", "--config-dir", conf,
                       "--socket-path", socket, "--timeout", "0", "--log-dir", folder], env)
        _wait(lambda: os.path.exists(socket), 10, "speech-dispatcher made no socket")
        self.debug = os.path.join(folder, "orca.debug")
        # Orca will not start beside another Orca of the same user, anywhere on the machine,
        # and told to replace it, kills it: each runs in a process namespace of its own, where
        # it is the only one (a user namespace too, for a user who is not root). Where no
        # namespace may be made (a chroot), the readers take turns.
        alone = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        if os.geteuid() != 0:
            alone[1:1] = ["--user", "--map-root-user"]
        if subprocess.run(alone + ["true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            alone = []
            self.turn = open(os.path.join(tempfile.gettempdir(), "zrout-orca.lock"), "w")
            fcntl.flock(self.turn, fcntl.LOCK_EX)
        self.orca = self._started(alone + ["orca", "--debug-file=" + self.debug], env)
        # Orca is ready once it has said it is on, its first words (a minute and more on a
        # loaded machine); one that never speaks is a failure, not a missing program
        if not _wait(lambda: self.spoken(), 120):
            raise RuntimeError("Orca never said it was on")
        self.environment = env

    def spoken(self):
        """Everything said so far, a phrase a line."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return [line.strip() for line in log if line.strip()]
        except FileNotFoundError:
            return []

    def said(self, phrase, since=0):
        return any(phrase in line for line in self.spoken()[since:])

    def mark(self):
        """Where the speech stands now: what is said after this is spoken()[mark:]."""
        return len(self.spoken())

    def wait_said(self, phrase, since=0, seconds=15):
        """Waits until the phrase is said after the mark given; False if it never is."""
        return _wait(lambda: self.said(phrase, since), seconds)

    def settle(self, seconds=1.5):
        """Waits until nothing more has been said for a while (Orca speaks as events come)."""
        last, quiet_since = self.mark(), time.monotonic()
        while time.monotonic() - quiet_since < seconds:
            time.sleep(0.1)
            now = self.mark()
            if now != last:
                last, quiet_since = now, time.monotonic()

    def keep(self, name):
        """Keeps what was spoken and Orca's debug file, as name-spoken.txt and name-orca.txt."""
        os.makedirs(os.path.dirname(name), exist_ok=True)
        for source, suffix in ((self.log, "-spoken.txt"), (getattr(self, "debug", ""), "-orca.txt")):
            if source and os.path.exists(source):
                shutil.copy(source, name + suffix)

    def stop(self):
        for process in reversed(self.processes):
            stopped(process)
        self.processes = []
        if getattr(self, "turn", None):
            self.turn.close()  # (the next reader's turn)
            self.turn = None
        shutil.rmtree(self.folder, True)


def _wait(predicate, seconds, failure=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    if failure:
        raise RuntimeError(failure)
    return False


class Hearing:
    """For a test case with a .reader: waits for phrases to be said, in order."""

    heard_from = (0, 0)  # (line, column) of the speech after what was last heard

    def heard(self, *phrases, seconds=15):
        """Waits until each phrase has been said, in order, after what was last heard (Orca says
        several in one breath at times: a dialog's caption and its text)."""
        for phrase in phrases:
            found = None

            def said():
                nonlocal found
                spoken = self.reader.spoken()
                line, column = self.heard_from
                for i in range(line, len(spoken)):
                    at = spoken[i].find(phrase, column if i == line else 0)
                    if at >= 0:
                        found = (i, at + len(phrase))
                        return True
                return False
            if not _wait(said, seconds):
                self.fail(f"Orca never said {phrase!r}; since the last step it said "
                          f"{self.reader.spoken()[self.heard_from[0]:]}")
            self.heard_from = found

    def hear_from_now(self, back=0):
        self.heard_from = (max(0, self.reader.mark() - back), 0)
