"""Plays the page in a browser, as a player's keyboard, mouse and finger would.

Each test serves the page's folder on 127.0.0.1 alone, starts one of Debian's browsers
(ZROUT_BROWSER: chromium, the default, firefox or webkit; browser.py) through Selenium, and reads
back what the page shows: the controls' places, the dialog and the trace of play that the page
writes with ?trace. What only Chromium's DevTools can do (touch, a key's repeat, the
accessibility tree) is skipped in the other engines. A failing test
leaves a screenshot and the console's log under ARTIFACTS. Everything started is stopped by its
process group at the end.
"""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))
from route import route  # noqa: E402
from suite import CAUGHT_AT_ONCE, CAUGHT_LATE, main, replay, wait_until  # noqa: E402,F401 (the test files take them from here)

try:
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.by import By

    from browser import NoDevTools, Server, Unavailable, start
except ImportError:
    print("SKIP: this system has no Selenium (python3-selenium)")
    sys.exit(77)

PAGE = os.environ.get("ZROUT_PAGE", "")
ENGINE = os.environ.get("ZROUT_BROWSER", "chromium")
ARTIFACTS = os.environ.get("ARTIFACTS", tempfile.gettempdir())
TEST_NAME = os.environ.get("ZROUT_TEST", "web") + (
    f"-round{os.environ['ZROUT_ROUND']}" if os.environ.get("ZROUT_ROUND") else "")

PIECES = ["zrout", "stihac", "stihac1"] + [f"RadioButton{i}" for i in range(1, 7)]
CAUGHT = "Dostali tě, ještě jednou?"
DOT_SIZES = [25, 25, 25, 17, 17, 17]


def overlaps(a, b):
    """Whether two boxes, [left, top, right, bottom], share any pixel."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class PageTest(unittest.TestCase):
    """A test of the page in a browser of its own; `language` is the browser's language."""

    language = "en-US"
    window_size = (800, 600)
    headers = {}  # what the server sends with every file
    page_load = "normal"  # when the driver's navigation returns: WebDriver's page load strategy
    environment = None  # the browser's own, where it shows a window (a screen reader's display)
    first_page = ""  # the query of the page each test begins on

    @classmethod
    def setUpClass(cls):
        # one browser for the tests of a class, each test on a page loaded afresh
        if not PAGE:
            raise unittest.SkipTest("ZROUT_PAGE names no page folder")
        cls.server = Server(PAGE, cls.headers)
        cls.addClassCleanup(cls.server.stop)
        try:
            cls.session = start(ENGINE, language=cls.language, size=cls.window_size,
                                page_load=cls.page_load,
                                **({"env": cls.environment} if cls.environment else {}))
        except Unavailable as missing:
            raise unittest.SkipTest(str(missing))
        cls.addClassCleanup(cls.session.stop)
        cls.browser = cls.session.driver

    def setUp(self):
        self.lines = []
        self.console = []
        self.browser.get("about:blank")
        self.session.forget()  # (what the page before left)
        # (cleanups run last first: this one while the browser is still there)
        self.addCleanup(self._leave_traces_of_failure)
        self.addCleanup(self._replay_if_passed)
        self.open(self.first_page)

    def _failed(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)  # unittest's record
        failed = [test for test, _ in result.failures + result.errors] if result else []
        return any(test is self or getattr(test, "test_case", None) is self for test in failed)

    def _replay_if_passed(self):
        if not self._failed():
            self.replay()

    def replay(self):
        """Plays the page's game so far again through the rules (zrout-replay), and fails where
        what the page showed is not what the rules do."""
        self.read_console()
        if not self.lines:
            return
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix="-trace.txt",
                                         delete=False) as trace:
            trace.write("".join(f"zrout.play: {line}\n" for line in self.lines))
        verdict = replay(trace.name)
        if not verdict:
            os.unlink(trace.name)
            return
        os.makedirs(ARTIFACTS, exist_ok=True)
        kept = os.path.join(ARTIFACTS, f"{TEST_NAME}-{self._testMethodName}-trace.txt")
        os.replace(trace.name, kept)
        self.fail(f"the page's game, played again, is not what the page did: {verdict}"
                  f" (its trace: {kept})")

    def _leave_traces_of_failure(self):
        if not self._failed():
            return
        os.makedirs(ARTIFACTS, exist_ok=True)
        name = os.path.join(ARTIFACTS, f"{TEST_NAME}-{self._testMethodName}")
        try:
            self.browser.save_screenshot(name + "-screen.png")
            self.read_console()
        except Exception as error:  # the browser itself may be what failed
            self.console.append(f"(the browser could not be read: {error})")
        with open(name + "-console.txt", "w", encoding="utf-8") as log:
            log.write("\n".join(self.console) + "\n")

    # -- the page ------------------------------------------------------------------------------

    def open(self, query=""):
        """Loads the page afresh with its trace on (and the query's further parameters)."""
        self.load(self.address() + "index.html?trace" + (query and "&" + query))
        self.assertTrue(wait_until(lambda: self.traced("game: new")),
                        "the page began no game:\n" + "\n".join(self.console))

    def load(self, address):
        """Goes to a page afresh, once the game of the page before has been played again; what
        that page still wrote on its way out goes with it."""
        self.replay()
        self.browser.get("about:blank")
        self.session.forget()
        self.lines = []
        self.browser.get(address)

    def address(self):
        """Where the page's folder is: served on 127.0.0.1."""
        return self.server.address

    def read_console(self):
        for level, text in self.session.console():
            self.console.append(f"{level} {text}")
            if text.startswith("zrout.play: "):
                self.lines.append(text[len("zrout.play: "):])
        return self.lines

    def traced(self, start):
        """How many lines of the trace so far begin with start."""
        return sum(1 for line in self.read_console() if line.startswith(start))

    def errors(self):
        self.read_console()
        return [line for line in self.console if line.startswith("SEVERE")]

    def state(self):
        """The pieces as the page shows them, the player's caption and the dialog, if open."""
        return self.browser.execute_script("""
            const pieces = {};
            for (const id of arguments[0]) {
                const c = document.getElementById(id);
                const style = getComputedStyle(c);
                pieces[id] = [parseInt(style.left), parseInt(style.top), !c.hidden];
            }
            const box = document.getElementById('box');
            const shown = (id) => !document.getElementById(id).hidden &&
                document.getElementById(id).textContent;
            return {
                pieces,
                caption: document.getElementById('zrout').textContent,
                over: !document.getElementById('over').hidden,
                box: box.open ? {
                    title: document.getElementById('boxTitle').textContent,
                    text: document.getElementById('boxText').textContent,
                    icon: getComputedStyle(document.getElementById('boxIcon')).display !== 'none',
                    buttons: ['boxYes', 'boxNo', 'boxOk'].map(shown).filter((t) => t),
                } : null,
                focused: document.activeElement && document.activeElement.id,
            };""", PIECES)

    def end_words(self):
        """The end's words, its button's, and the language of each and of the question's
        title."""
        return self.browser.execute_script("""
            const over = document.querySelector('#over p'), button = document.getElementById('newGame');
            const title = document.getElementById('boxTitle');
            const language = (e) => e.closest('[lang]').lang;
            return [over.textContent, button.textContent, language(over), language(button),
                    language(title)];""")

    def player(self):
        left, top, _ = self.state()["pieces"]["zrout"]
        return left, top

    def box(self):
        return self.state()["box"]

    def wait_box(self, text, seconds=10.0):
        box = wait_until(lambda: (self.box() or {}).get("text") == text and self.box(), seconds)
        self.assertTrue(box, f"no dialog says {text!r}; the page shows {self.state()}")
        return box

    def element(self, id):
        return self.browser.find_element(By.ID, id)

    def keys(self, *keys):
        """Types at the page, a key after another, as a keyboard does."""
        actions = ActionChains(self.browser, duration=0)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def chord(self, modifiers, key):
        """Presses key with the modifier keys held, as a player holds Alt or Shift."""
        actions = ActionChains(self.browser, duration=0)
        for modifier in modifiers:
            actions.key_down(modifier)
        actions.send_keys(key)
        for modifier in reversed(modifiers):
            actions.key_up(modifier)
        actions.perform()

    def click(self, id):
        """Clicks the middle of the control's place, as a mouse does: whatever is on top there
        takes the click (a driver's click on the control itself is refused under a modal
        dialog, by WebKit's)."""
        x, y = self.browser.execute_script("""
            const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return [Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2)];""", id)
        actions = ActionBuilder(self.browser, duration=0)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def cdp(self, command, **parameters):
        """A command of Chromium's DevTools protocol; in another engine, the test is skipped."""
        try:
            return self.session.cdp(command, **parameters)
        except NoDevTools as missing:
            self.skipTest(str(missing))

    def answer_yes(self):
        """Answers Yes to a chaser's question, by a click, and waits for the new game."""
        games = self.traced("game: new")
        self.click("boxYes")
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games),
                        "Yes to the question began no new game")

    def caught(self):
        return (self.box() or {}).get("text") == CAUGHT

    # -- a way through the dots ------------------------------------------------------------

    def route(self):
        """Keys that take the player through the centre of every dot still shown, nearest
        first."""
        state = self.state()["pieces"]
        left, top = state["zrout"][:2]
        return route(left, top, [(x, y, DOT_SIZES[i]) for i in range(6)
                                 for x, y, shown in [state[f"RadioButton{i + 1}"]] if shown])

    def win(self, tries=25):
        """Walks through every dot to the win's message; a chaser that catches the player on
        the way is answered Yes, and the walk begins again in the new game. (On a loaded
        machine the keys come slowly and the chasers catch him often: five games in a row were
        seen lost in CI, so the walk has as many games as the Windows tests give theirs.)"""
        for _ in range(tries):
            self.keys(*self.route())
            if wait_until(lambda: self.box(), 3):
                if not self.caught():
                    return self.box()
                self.answer_yes()
        self.fail(f"{tries} chasers in a row caught the player on his way through the dots")
