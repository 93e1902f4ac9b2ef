"""The page heard through a real screen reader: Orca, in Czech and in English, reading Chromium's
window on an X server of its own (tests/python/orca.py), its speech taken from speech-dispatcher's
log. The keys are a keyboard's, typed on that server (xdotool), so that Orca hears them as a
player's. What is asserted is what Orca says: as the page loads, at a capture's question, as the
game takes the keyboard back, on Tab, on a move by a letter (which must reach the game, not Orca's
own commands), at the win's message and its question, and at the end. Chromium only: it is the
browser that Debian's Orca reads. Skipped where the system has no Orca."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))

import orca  # noqa: E402
from harness import ARTIFACTS, CAUGHT, CAUGHT_LATE, TEST_NAME, PageTest, main, wait_until  # noqa: E402

# Orca's words for what a browse mode would have made of the letters (d: the next live region,
# a: the next clickable, s: the next separator), in both languages: none may be said at a move
BROWSE_MODE = ["Vrací se nahoru", "Žádné další", "Wrapping to top", "No more"]


class Heard(orca.Hearing, PageTest):
    reader_language = "en"
    # Orca's words, and the page's in the browser's language
    words = {}
    # (a capture that comes once Chromium has settled the page in: see CAUGHT_LATE)
    first_page = f"seed={CAUGHT_LATE}"

    @classmethod
    def setUpClass(cls):
        if os.environ.get("ZROUT_BROWSER", "chromium") != "chromium":
            raise unittest.SkipTest("Orca reads Chromium's pages")
        try:
            cls.reader = orca.Reader(cls.reader_language)
        except orca.Unavailable as missing:
            raise unittest.SkipTest(str(missing))
        cls.addClassCleanup(cls.reader.stop)
        cls.environment = cls.reader.environment
        super().setUpClass()

    def _leave_traces_of_failure(self):
        super()._leave_traces_of_failure()
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result and any(test is self for test, _ in result.failures + result.errors):
            self.reader.keep(os.path.join(ARTIFACTS, f"{TEST_NAME}-{type(self).__name__}"))

    def type(self, *keys):
        """Types at the X server, as a player's keyboard does."""
        subprocess.run(["xdotool", "key", "--delay", "120"] + list(keys),
                       env=self.environment, check=True)

    def since(self, mark):
        return self.reader.spoken()[mark:]

    def test_the_game_is_heard_from_its_start_to_its_end(self):
        w = self.words
        # loaded: the form takes the keyboard, and Orca passes the letters on
        self.heard(w["loaded"], w["focus mode"])
        # a capture, left to come: its caption, its text, then the focused answer
        self.assertTrue(wait_until(self.caught, 30), "no chaser caught the idle player")
        self.heard(w["caption"] + " " + w["dialog"], CAUGHT, w["yes"] + " " + w["button"])
        # Tab goes round the answers, as the desktop box's do
        self.type("Tab")
        self.heard(w["no"] + " " + w["button"])
        self.type("shift+Tab")
        self.heard(w["yes"] + " " + w["button"])
        # Yes: the game takes the keyboard back, with its instruction read
        games = self.traced("game: new")
        self.type("Return")
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games))
        self.heard("Posbírej všechna kolečka")
        # a letter moves the player, from the first press and after the question
        for _ in range(10):
            mark, moves = self.reader.mark(), self.traced("Button2Click:")
            self.type("d")
            if wait_until(lambda: self.traced("Button2Click:") > moves, 3):
                self.reader.settle(1)
                self.assertFalse([line for line in self.since(mark)
                                  if any(command in line for command in BROWSE_MODE)],
                                 f"d was Orca's command: {self.since(mark)}")
                break
            self.assertTrue(self.caught(), f"d did not reach the game; Orca said "
                            f"{self.since(mark)}")
            self.type("Return")
            wait_until(lambda: not self.box(), 5)
        else:
            self.fail("ten chasers in a row caught the player before a press of d")
        # Tab from the game: its first control, with its letter
        self.hear_from_now()
        if not self.box():
            mark = self.reader.mark()
            self.type("Tab")
            if wait_until(lambda: any(w["left"] in line for line in self.since(mark)), 5):
                self.heard(w["left"])
            else:
                self.assertTrue(self.caught(), f"Tab from the game said {self.since(mark)}")
        # the win: its message, then its question
        self.win()
        self.hear_from_now(back=12)
        # (the message's caption, zrout, is the application's name too: Orca leaves it unsaid)
        self.heard(w["dialog"] + " Dokázal jsi to!", "OK " + w["button"])
        self.type("Return")
        self.assertTrue(wait_until(lambda: (self.box() or {}).get("text") == "Ještě jednou?"))
        self.heard(w["caption"] + " " + w["dialog"], "Ještě jednou?", w["yes"] + " " + w["button"])
        # No: the end says what it is
        self.type("Tab", "Return")
        self.assertTrue(wait_until(lambda: self.state()["over"]))
        self.heard(w["new game"] + " " + w["button"], w["over"])


class HeardInCzech(Heard):
    language = "cs-CZ"
    reader_language = "cs"
    words = {"loaded": "Dokončeno načítání Form2", "focus mode": "Režim zaměřování",
             "caption": "Potvrzení", "dialog": "dialog", "yes": "Ano", "no": "Ne",
             "button": "tlačítko", "left": "a, doleva", "new game": "Nová hra",
             "over": "Konec hry"}


class HeardInEnglish(Heard):
    language = "en-US"
    reader_language = "en"
    words = {"loaded": "Finished loading Form2", "focus mode": "Focus mode",
             "caption": "Confirm", "dialog": "dialog", "yes": "Yes", "no": "No",
             "button": "push button", "left": "a, doleva", "new game": "New game",
             "over": "Game over"}


del Heard

if __name__ == "__main__":
    main()
