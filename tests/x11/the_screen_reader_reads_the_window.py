"""The game's window heard through a real screen reader: Orca, in Czech and in English, on an X
server of its own (tests/python/orca.py), its speech taken from speech-dispatcher's log. The keys
are typed on that server (xdotool), as a player's keyboard types them. What is asserted is what
Orca says: at the start, at a capture's question and on Tab in it, on a move by a letter (which
must reach the game), at the win's message and its question; and the end is the program's, with
status 0. Skipped where the system has no Orca."""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))

import orca  # noqa: E402
from route import DOTS, route  # noqa: E402
from suite import main  # noqa: E402

ZROUT = os.environ.get("ZROUT", "")
ARTIFACTS = os.environ.get("ARTIFACTS", tempfile.gettempdir())
CAUGHT = "Dostali tě, ještě jednou?"


def wait_until(predicate, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    return predicate()


class Heard(unittest.TestCase):
    language = "en"
    words = {}

    def setUp(self):
        if not ZROUT:
            self.skipTest("ZROUT names no game")
        try:
            self.reader = orca.Reader(self.language)
        except orca.Unavailable as missing:
            self.skipTest(str(missing))
        self.addCleanup(self.reader.stop)
        self.env = dict(self.reader.environment)
        self.heard_from = (0, 0)
        self.err = tempfile.NamedTemporaryFile(prefix="zrout-reader-", suffix=".err")
        self.addCleanup(self.err.close)
        game = dict(self.env, LANGUAGE=self.language, QT_LOGGING_RULES="zrout.play.debug=true",
                    LC_ALL="cs_CZ.UTF-8" if self.language == "cs" else "C.UTF-8")
        self.game = subprocess.Popen([ZROUT], env=game, stdout=subprocess.DEVNULL,
                                     stderr=self.err, start_new_session=True)
        self.addCleanup(self._stop_game)

    def _stop_game(self):
        if self.game.poll() is None:
            os.killpg(self.game.pid, 9)
        self.game.wait()
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result and any(test is self for test, _ in result.failures + result.errors):
            name = os.path.join(ARTIFACTS, f"reader-{type(self).__name__}")
            self.reader.keep(name)
            with open(name + "-stderr.txt", "wb") as out, open(self.err.name, "rb") as err:
                out.write(err.read())

    def trace(self):
        with open(self.err.name, encoding="utf-8", errors="replace") as err:
            return [line[len("zrout.play: "):].rstrip("\n") for line in err
                    if line.startswith("zrout.play: ")]

    def traced(self, start):
        return sum(1 for line in self.trace() if line.startswith(start))

    def player(self):
        """Where the trace last put the player."""
        places = [re.search(r"player at (-?\d+),(-?\d+)$", line) for line in self.trace()]
        found = [m for m in places if m][-1]
        return int(found.group(1)), int(found.group(2))

    def asking(self):
        """Whether a question or message is open and has the keyboard, by the trace."""
        lines = [line for line in self.trace() if line.startswith(("question:", "game: new"))]
        return bool(lines) and lines[-1] == "question: has the keyboard"

    def type(self, *keys, delay=120):
        subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(keys), env=self.env,
                       check=True)

    def heard(self, *phrases, seconds=15):
        """Waits until each phrase has been said, in order, after what was last heard."""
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
            self.assertTrue(wait_until(said, seconds),
                            f"Orca never said {phrase!r}; since the last step it said "
                            f"{self.reader.spoken()[self.heard_from[0]:]}")
            self.heard_from = found

    def hear_from_now(self):
        self.heard_from = (self.reader.mark(), 0)

    def answer_yes(self):
        games = self.traced("game: new")
        self.type("Return")
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games),
                        "Yes began no new game")
        wait_until(lambda: not self.asking(), 5)

    def test_the_game_is_heard_from_its_start_to_its_end(self):
        w = self.words
        button = " " + w["button"]
        # the start: the window, and its first control with the keyboard
        self.heard("Form2", "a" + button, "doleva")
        # a capture, left to come: the box's caption, its text, then the focused answer
        self.assertTrue(wait_until(lambda: self.traced("MessageDlg:") or
                                   self.asking(), 30), "no chaser caught the idle player")
        self.heard(w["alert"] + " " + w["caption"], CAUGHT, w["yes"] + button)
        self.type("Tab")
        self.heard(w["no"] + button)
        self.type("shift+Tab")
        self.heard(w["yes"] + button)
        self.answer_yes()
        # a letter moves the player, and Tab goes on from the first control
        for _ in range(10):
            self.hear_from_now()
            moves = self.traced("Button2Click:")
            self.type("d")
            if wait_until(lambda: self.traced("Button2Click:") > moves, 3):
                self.heard("d")
                break
            self.assertTrue(self.asking(), "d did not reach the game")
            self.answer_yes()
        else:
            self.fail("ten chasers in a row caught the player before a press of d")
        # the win: its message, then its question
        for _ in range(25):
            left, top = self.player()
            self.hear_from_now()
            self.type(*route(left, top, DOTS), delay=15)
            if not wait_until(self.asking, 5):
                continue
            if self.traced("MessageDlg:") and not wait_until(
                    lambda: any("Dokázal jsi to!" in line
                                for line in self.reader.spoken()[self.heard_from[0]:]), 3):
                self.answer_yes()
                continue
            break
        else:
            self.fail("25 chasers in a row caught the player on his way through the dots")
        self.heard(w["alert"] + " zrout", "Dokázal jsi to!", "OK" + button)
        self.type("Return")
        # (the question that follows the message at once is heard by its focused answer alone:
        # Orca takes the game window's getting the keyboard back between the two boxes for the
        # last word, and says nothing of the new box's caption and text)
        self.heard(w["yes"] + button)
        self.assertTrue(wait_until(lambda: self.traced("MessageDlg:") >= 1 and self.asking()),
                        "the win asked no question after its message")
        # No: the game ends, and says nothing more
        self.type("Tab", "Return")
        self.assertEqual(wait_until(lambda: self.game.poll() is not None, 15) and
                         self.game.returncode, 0)


class HeardInCzech(Heard):
    language = "cs"
    words = {"button": "tlačítko", "alert": "upozornění", "caption": "Potvrzení",
             "yes": "Ano", "no": "Ne"}


class HeardInEnglish(Heard):
    language = "en"
    words = {"button": "push button", "alert": "alert", "caption": "Confirm", "yes": "Yes",
             "no": "No"}


del Heard

if __name__ == "__main__":
    main()
