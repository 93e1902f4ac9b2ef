"""The cases that every window plays (tests/cases/cases.txt), played on the page."""

import os
import sys

from harness import ARTIFACTS, ENGINE, PageTest, main
from browser import NoDevTools
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))
from cases import Driver, Runner, Skip, plans  # noqa: E402

KEYS = {"Tab": Keys.TAB, "space": Keys.SPACE, "Escape": Keys.ESCAPE}
MODIFIERS = {"alt": Keys.ALT, "shift": Keys.SHIFT}
ANSWERS = {"yes": "boxYes", "no": "boxNo", "ok": "boxOk"}


class PageDriver(Driver):
    def __init__(self, test):
        self.test = test

    def launch(self, seed, language):
        self.test.open(f"seed={seed}")

    def finish(self):
        self.test.replay()
        self.test.browser.get("about:blank")
        self.test.session.forget()
        self.test.lines = []

    def record(self):
        return self.test.read_console()

    def press(self, key):
        *held, key = key.split("+")
        key = KEYS.get(key, key)
        if held:
            self.test.chord([MODIFIERS[m] for m in held], key)
        else:
            self.test.keys(key)

    def click(self, widget):
        self.test.click(widget)

    def answer(self, how):
        if how == "closebox":
            raise Skip("the page's dialog has no close box")
        if how == "escape":
            self.test.keys(Keys.ESCAPE)
        else:
            self.test.click(ANSWERS[how])

    def close(self):
        raise Skip("a page closed takes its game with it: nothing is left to read")

    def player(self):
        return self.test.player()

    def dots(self):
        pieces = self.test.state()["pieces"]
        return [n for n in range(1, 7) if pieces[f"RadioButton{n}"][2]]

    def box(self):
        box = self.test.box()
        return box and (box["title"], box["text"], " ".join(box["buttons"]))

    def caption(self):
        return self.test.state()["caption"]

    def focus(self):
        return self.test.state()["focused"]

    def name(self, widget):
        try:
            document = self.test.session.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        except NoDevTools as missing:
            raise Skip(f"a control's description is read through DevTools: {missing}")
        node = self.test.session.cdp("DOM.querySelector", nodeId=document,
                                     selector="#" + widget)["nodeId"]
        found = self.test.session.cdp("Accessibility.getPartialAXTree", nodeId=node,
                                      fetchRelatives=False)["nodes"][0]
        name, description = ((found.get(key) or {}).get("value") for key in ("name", "description"))
        return name + (", " + description if description else "")

    def ended(self):
        return "0" if self.test.state()["over"] else ""


class Cases:
    def test_every_case(self):
        runner = Runner(PageDriver(self), self.platform)
        try:
            for plan in plans():
                if plan["language"] != self.language[:2]:
                    continue
                with self.subTest(plan["name"]):
                    result, why = runner.run(plan)
                    if result == "fail":
                        self.fail(why)
        finally:
            runner.write(ARTIFACTS)


# the matrix's column: the engine, and the build with emscripten's checks where it is that one
PLATFORM = f"web-{ENGINE}" + ("-checked" if os.environ.get("ZROUT_TEST", "").endswith("_checked")
                             else "")


class CzechCases(Cases, PageTest):
    language = "cs-CZ"
    platform = PLATFORM + ".cs"


class EnglishCases(Cases, PageTest):
    language = "en-US"
    platform = PLATFORM + ".en"


if __name__ == "__main__":
    main()
