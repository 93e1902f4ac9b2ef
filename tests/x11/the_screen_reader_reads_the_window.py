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
from suite import main, replay, wait_until  # noqa: E402

ZROUT = os.environ.get("ZROUT", "")
ARTIFACTS = os.environ.get("ARTIFACTS", tempfile.gettempdir())
CAUGHT = "Dostali tě, ještě jednou?"


class Heard(orca.Hearing, unittest.TestCase):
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
        name = os.path.join(ARTIFACTS, f"reader-{type(self).__name__}")
        if result and any(test is self for test, _ in result.failures + result.errors):
            self.reader.keep(name)
            with open(name + "-stderr.txt", "wb") as out, open(self.err.name, "rb") as err:
                out.write(err.read())
        elif verdict := replay(self.err.name):
            with open(name + "-stderr.txt", "wb") as out, open(self.err.name, "rb") as err:
                out.write(err.read())
            self.fail(f"the game, played again, is not what the window did: {verdict}"
                      f" (its trace: {name}-stderr.txt)")

    def trace(self):
        """The trace's lines but the record's own (what went in and out at every tick)."""
        with open(self.err.name, encoding="utf-8", errors="replace") as err:
            return [line[len("zrout.play: "):].rstrip("\n") for line in err
                    if line.startswith("zrout.play: ")
                    and not line.startswith(("zrout.play: in: ", "zrout.play: out: ",
                                             "zrout.play: game: clock "))]

    def caught(self):
        """Whether the box the game opened last is a capture's question, by its record."""
        with open(self.err.name, encoding="utf-8", errors="replace") as err:
            boxes = [line for line in err
                     if line.startswith(("zrout.play: out: question ", "zrout.play: out: message "))]
        return bool(boxes) and boxes[-1].rstrip("\n").endswith(CAUGHT) and self.asking()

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

    def settle(self, seconds=1.0):
        """Waits until the trace has said nothing more for a while."""
        last, since = len(self.trace()), time.monotonic()
        while time.monotonic() - since < seconds:
            time.sleep(0.1)
            if len(self.trace()) != last:
                last, since = len(self.trace()), time.monotonic()

    def type(self, *keys, delay=120):
        subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(keys), env=self.env,
                       check=True)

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
            # (Orca says nothing of a move: the game's letters are shortcuts, which it does not
            # echo)
            if wait_until(lambda: self.traced("Button2Click:") > moves, 3):
                break
            self.assertTrue(self.asking(), "d did not reach the game")
            self.answer_yes()
        else:
            self.fail("ten chasers in a row caught the player before a press of d")
        # the win: its message, then its question
        for _ in range(25):
            if self.asking():  # (a chaser came as the last walk ended, or before the first)
                self.answer_yes()
            left, top = self.player()
            self.hear_from_now()
            mark = self.reader.mark()
            self.type(*route(left, top, DOTS), delay=15)
            # which box opened, by its focused button as Orca says it (the letters still being
            # echoed as a capture's box opens cut its text off: see the note)
            said = wait_until(lambda: next((text for line in self.reader.spoken()[mark:]
                                            for text in ("OK" + button, w["yes"] + button)
                                            if text in line), None), 20)
            if not said and self.caught():
                continue  # a capture whose reading the walk's last letters cut off whole
            self.assertTrue(said, "after the walk, no box was heard")
            if said == "OK" + button:
                break
            # (the walk's last letters may still be on their way, and in Czech an a answers the
            # question's Ano, as a press at the box does: the answer waits for them)
            self.settle()
            if self.asking():
                self.answer_yes()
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
