"""The page itself: its controls where the form puts them, what a screen reader hears of them,
a small screen, a hidden tab, the page opened from disk and a strict host."""

import os
import pathlib
import shutil
import tempfile
import time
import unittest

from browser import Server
from harness import (ARTIFACTS, CAUGHT, CAUGHT_AT_ONCE, ENGINE, PAGE, PageTest, main, overlaps,
                     wait_until)
from selenium.webdriver.common.by import By

INSTRUCTION = "Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)"
# id: role, name, description (a movement button's name is its letter and its direction: a
# reader says a button named by one character by its description alone)
READINGS = {
    "Button1": ("button", "a, doleva", None),
    "Button2": ("button", "d, doprava", None),
    "Button3": ("button", "w, nahoru", None),
    "Button4": ("button", "s, dolů", None),
    "zrout": ("button", "<", "hráč"),
    "stihac": ("button", "x", "pronásledovatel 1"),
    "stihac1": ("button", "x", "pronásledovatel 2"),
    **{f"RadioButton{i}": ("radio", f"kolečko {i}", None) for i in range(1, 7)},
}


class Page(PageTest):
    def rect(self, id):
        """An element's box on the playfield, in the playfield's own pixels."""
        return self.browser.execute_script("""
            const field = document.getElementById('playfield').getBoundingClientRect();
            const scale = field.width / 466;
            const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return [r.x - field.x, r.y - field.y, r.width, r.height].map(
                (v) => Math.round(v / scale));""", id)

    def test_the_controls_stand_where_the_form_puts_them(self):
        self.assertEqual(self.browser.title, "Form2")
        self.assertEqual(self.rect("playfield"), [0, 0, 466, 312])
        for id, box in {"Button1": [392, 256, 25, 25], "Button2": [440, 256, 25, 25],
                        "Button3": [416, 232, 25, 25], "Button4": [416, 280, 25, 25],
                        "RadioButton1": [56, 128, 25, 25], "RadioButton4": [80, 200, 17, 17],
                        "RadioButton6": [240, 232, 17, 17]}.items():
            with self.subTest(id):
                self.assertEqual(self.rect(id), box)
        label = self.rect("Label1")
        self.assertEqual(label[:2], [8, 8])
        self.assertEqual(self.element("Label1").text, INSTRUCTION)
        # the pieces where the rules put them, at their sizes (read at once: the chasers move)
        for id in ["zrout", "stihac", "stihac1"]:
            with self.subTest(id):
                box, left, top = self.browser.execute_script(
                    "const c = document.getElementById(arguments[0]);"
                    "const r = c.getBoundingClientRect();"
                    "const f = document.getElementById('playfield').getBoundingClientRect();"
                    "return [[r.x - f.x, r.y - f.y, r.width, r.height],"
                    "        parseInt(getComputedStyle(c).left), parseInt(getComputedStyle(c).top)];", id)
                self.assertEqual(box, [left, top, 25, 25])
        colour = self.browser.execute_script(
            "return getComputedStyle(document.getElementById('playfield')).backgroundColor")
        # (the page's stand-in for the desktop's colour, light enough for the label at 4.5:1)
        self.assertEqual(colour, "rgb(74, 125, 181)")
        self.assertEqual(self.errors(), [])

    def test_the_page_takes_one_name_on_window(self):
        # (what a blank page of the same browser has is the browser's)
        names = self.browser.execute_script("""
            const frame = document.createElement('iframe');
            document.body.append(frame);
            const blank = new Set(Object.getOwnPropertyNames(frame.contentWindow));
            frame.remove();
            return Object.getOwnPropertyNames(window).filter((name) => !blank.has(name));""")
        self.assertEqual(names, ["zrout"])

    def test_a_seed_plays_the_same_game_again(self):
        starts = []
        for seed in (CAUGHT_AT_ONCE, CAUGHT_AT_ONCE, CAUGHT_AT_ONCE + 1):
            self.open(f"seed={seed}")
            # (the lines a driver waits on, not the whole record)
            starts.append([line for line in self.lines if not line.startswith(("in: ", "out: "))][:2])
        self.assertEqual(starts[0], [f"game: seed {CAUGHT_AT_ONCE}", "game: new, player at 294,239"])
        self.assertEqual(starts[1], starts[0])
        self.assertEqual(starts[2][0], f"game: seed {CAUGHT_AT_ONCE + 1}")
        self.assertNotEqual(starts[2][1], starts[0][1])

    def reading(self, id):
        document = self.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", nodeId=document, selector="#" + id)["nodeId"]
        ax = self.cdp("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)
        found = ax["nodes"][0]
        value = lambda key: (found.get(key) or {}).get("value")
        return value("role"), value("name"), value("description") or None

    def label_text(self):
        """The text that the accessibility tree holds under Label1."""
        document = self.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", nodeId=document, selector="#Label1")["nodeId"]
        nodes = self.cdp("Accessibility.getPartialAXTree", nodeId=node)["nodes"]
        texts = [n["name"]["value"] for n in nodes
                 if n["role"]["value"] == "StaticText" and not n.get("ignored")]
        return texts[0] if len(texts) == 1 else nodes

    def test_a_screen_reader_hears_every_piece_and_dot_by_name(self):
        for _ in range(5):
            if not self.box():
                heard = {id: self.reading(id) for id in READINGS}
                label = self.label_text()
                if not self.box():  # (a question makes the playfield inert, unheard)
                    self.assertEqual(heard, READINGS)
                    self.assertEqual(label, INSTRUCTION)
                    return
            if self.caught():
                self.answer_yes()
        self.fail("five chasers in a row caught the player")

    def test_every_engine_names_each_control_and_its_role(self):
        # (WebDriver's computed name and role, as each engine's accessibility tree has them: the
        # description, which WebDriver cannot ask, is the test above's, in Chromium)
        for _ in range(5):
            heard = {id: (self.element(id).aria_role, self.element(id).accessible_name)
                     for id in READINGS}
            if not self.box():  # (a question makes the playfield inert, unheard)
                self.assertEqual(heard, {id: (role, name)
                                         for id, (role, name, _) in READINGS.items()})
                return
            if self.caught():
                self.answer_yes()
        self.fail("five chasers in a row caught the player")

    def test_a_hidden_page_pauses_the_game(self):
        if ENGINE == "webkit":
            self.skipTest("WebKitGTK's MiniBrowser opens a window for a tab, and hides no page")
        # the mouth and the chasers move on the page; what changes is recorded as it changes,
        # with the times the page was hidden and seen again
        self.browser.execute_script("""
            window.seen = { changes: [], hidden: null, shown: null };
            const note = () => seen.changes.push(performance.now());
            const observer = new MutationObserver(note);
            for (const id of ['zrout', 'stihac', 'stihac1'])
                observer.observe(document.getElementById(id),
                                 { attributes: true, childList: true, characterData: true,
                                   subtree: true });
            document.addEventListener('visibilitychange', () => {
                seen[document.hidden ? 'hidden' : 'shown'] = performance.now();
            });""")
        self.keys("d")
        game = self.browser.current_window_handle
        self.browser.switch_to.new_window("tab")
        time.sleep(3)
        self.browser.close()
        self.browser.switch_to.window(game)
        seen = wait_until(lambda: self.browser.execute_script(
            "return seen.shown !== null && seen.changes.some((t) => t > seen.shown + 400) && seen"),
            5)
        self.assertTrue(seen, "the game did not go on when its page was seen again: "
                        + str(self.browser.execute_script("return seen")))
        self.assertIsNotNone(seen["hidden"], "the page was never hidden")
        while_hidden = [t for t in seen["changes"] if seen["hidden"] < t < seen["shown"]]
        self.assertEqual(while_hidden, [], "the game went on in a hidden page")
        self.assertEqual(self.traced("page: hidden"), 1)
        self.assertEqual(self.errors(), [])


class EarlyPresses(PageTest):
    """Presses while zrout.js is on its way, which the page's load waits for: the driver's
    navigation returns at once."""

    page_load = "none"

    @classmethod
    def setUpClass(cls):
        # (the server's holding is seen only with the browser's cache off, through DevTools)
        if ENGINE != "chromium":
            raise unittest.SkipTest(f"{ENGINE} has no DevTools protocol (Network.setCacheDisabled)")
        super().setUpClass()

    def test_presses_before_the_rules_are_ready_reach_them_in_order(self):
        # (from the server, not from the browser's cache of the page loaded before)
        self.cdp("Network.enable")
        self.cdp("Network.setCacheDisabled", cacheDisabled=True)
        self.addCleanup(self.cdp, "Network.disable")
        self.addCleanup(self.cdp, "Network.setCacheDisabled", cacheDisabled=False)
        with self.server.holding("zrout.js"):
            self.load(self.server.address + "index.html?trace")
            self.assertTrue(wait_until(lambda: self.browser.execute_script(
                "return location.search === '?trace' && typeof zroutPage === 'object'")),
                "the page's own script did not come")
            self.keys("d", "d", "s")
            self.click("Button1")
            time.sleep(0.2)
            self.assertEqual(self.traced("game: new"), 0, "the rules came before they were let")
        self.assertTrue(wait_until(lambda: self.traced("Button1Click:")),
                        "the early presses moved nobody:\n" + "\n".join(self.console))
        start = next(line for line in self.lines if line.startswith("game: new"))
        x, y = map(int, start.rsplit(" ", 1)[1].split(","))
        moves = [line for line in self.lines if line.startswith("Button")]
        self.assertEqual(moves, [f"Button2Click: player at {x + 5},{y}",
                                 f"Button2Click: player at {x + 10},{y}",
                                 f"Button4Click: player at {x + 10},{y + 5}",
                                 f"Button1Click: player at {x + 5},{y + 5}"])
        self.assertEqual(self.errors(), [])


class SmallScreen(PageTest):
    """A phone's touch screen, upright and on its side."""

    def phone(self, width, height):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=2, mobile=True)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        self.cdp("Emulation.setEmulatedMedia", features=[{"name": "pointer", "value": "coarse"},
                                                          {"name": "hover", "value": "none"}])
        self.addCleanup(self.cdp, "Emulation.setEmulatedMedia", features=[])
        self.addCleanup(self.cdp, "Emulation.setTouchEmulationEnabled", enabled=False)
        self.addCleanup(self.cdp, "Emulation.clearDeviceMetricsOverride")
        self.assertTrue(wait_until(lambda: self.boxes()["view"] == [width, height]),
                        self.boxes())

    def boxes(self):
        """The places on the screen of the playfield, the pad's buttons, the pieces and the
        question, in CSS pixels: [left, top, right, bottom]."""
        return self.browser.execute_script("""
            const place = (e) => { const r = e.getBoundingClientRect();
                                   return [r.left, r.top, r.right, r.bottom]; };
            const box = document.getElementById('box');
            return {
                view: [document.documentElement.clientWidth, document.documentElement.clientHeight],
                field: place(document.getElementById('playfield')),
                pad: [...document.querySelectorAll('#pad button')].map(
                    (b) => [b.textContent, ...place(b)]),
                pieces: ['zrout', 'stihac', 'stihac1'].map(
                    (id) => place(document.getElementById(id))),
                box: box.open ? place(box) : null,
            };""")

    def tap(self, element):
        box = self.browser.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return {x: r.x + r.width / 2, y: r.y + r.height / 2};", element)
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[box])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def test_a_phone_plays_on_the_whole_screen_with_a_pad_of_finger_sized_buttons(self):
        for width, height in [(360, 640), (640, 360)]:
            with self.subTest(f"{width} x {height}"):
                self.phone(width, height)
                self.open()
                seen = self.boxes()
                left, top, right, bottom = seen["field"]
                self.assertTrue(0 <= left and 0 <= top and right <= width and bottom <= height,
                                seen)
                # the screen's width or height is the playfield's and the pad's
                if width < height:
                    self.assertAlmostEqual(right - left, width, delta=1)
                self.assertEqual(sorted(b[0] for b in seen["pad"]), ["a", "d", "s", "w"])
                for letter, *place in seen["pad"]:
                    self.assertGreaterEqual(place[2] - place[0], 44, letter)
                    self.assertGreaterEqual(place[3] - place[1], 44, letter)
                    self.assertFalse(overlaps(place, seen["field"]), (letter, seen))
                    self.assertTrue(place[2] <= width and place[3] <= height, (letter, seen))
                # the form's own buttons are where it puts them, at its scale
                scale = (right - left) / 466
                button = self.browser.execute_script(
                    "return document.getElementById('Button2').getBoundingClientRect().x")
                self.assertAlmostEqual(button - left, 440 * scale, delta=1)
                self.tapped_d_moves()

    def tapped_d_moves(self):
        for _ in range(5):
            moves = self.traced("Button2Click:")
            self.tap(self.browser.find_element(By.CSS_SELECTOR, "#pad [data-pad=d]"))
            if wait_until(lambda: self.traced("Button2Click:") > moves, 3):
                self.assertEqual(self.traced("Button2Click:"), moves + 1)
                return
            self.assertTrue(self.caught(), "a tap on the pad's d did not move the player")
            self.answer_yes()
        self.fail("five chasers in a row caught the player")

    def test_the_question_stands_clear_of_the_pieces_on_a_phone(self):
        for width, height in [(360, 640), (640, 360)]:
            with self.subTest(f"{width} x {height}"):
                self.phone(width, height)
                self.open(f"seed={CAUGHT_AT_ONCE}")
                self.wait_box(CAUGHT)
                seen = self.boxes()
                for piece in seen["pieces"]:
                    self.assertFalse(overlaps(piece, seen["box"]), seen)
                self.assertTrue(0 <= seen["box"][0] and seen["box"][2] <= width and
                                0 <= seen["box"][1] and seen["box"][3] <= height, seen)
                self.assertEqual(self.state()["focused"], "boxYes")
                if width < height:
                    os.makedirs(ARTIFACTS, exist_ok=True)
                    self.browser.save_screenshot(
                        os.path.join(ARTIFACTS, "the-page-on-a-phone-asking.png"))


def plays_a_move(test):
    """d moves the player (unless a chaser caught him first), with no error on the console."""
    x, y = test.player()
    test.keys("d")
    test.assertTrue(wait_until(lambda: test.traced("Button2Click:") or test.caught()))
    if not test.caught():
        test.assertEqual(test.rect("zrout"), [x + 5, y, 25, 25])
    test.assertEqual(test.errors(), [])


class FromDisk(PageTest):
    """The page's files unpacked into a folder and its index.html opened from there, as a player
    who downloaded the zip double-clicks it."""

    rect = Page.rect

    def address(self):
        if not hasattr(self, "folder"):
            self.folder = tempfile.mkdtemp(prefix="zrout-page-")
            self.addCleanup(shutil.rmtree, self.folder, True)
            for name in os.listdir(PAGE):
                shutil.copy(os.path.join(PAGE, name), self.folder)
        return pathlib.Path(self.folder).as_uri() + "/"

    def test_the_page_plays_opened_from_disk(self):
        self.assertTrue(self.browser.current_url.startswith("file:"))
        self.assertEqual(self.rect("Button2"), [440, 256, 25, 25])
        plays_a_move(self)


class Offline(PageTest):
    """Installed as an app, and played with no network: a server of the test's own, which it
    stops, for a copy of the page's folder, which it changes as a new build would."""

    def served(self, folder, port=0):
        server = Server(folder, port=port)
        self.addCleanup(server.stop)
        self.visit(server.address)
        return server

    def visit(self, address):
        self.load(address + "index.html?trace")
        self.assertTrue(wait_until(lambda: self.traced("game: new")),
                        "the page began no game:\n" + "\n".join(self.console))

    def kept(self):
        """The names of the caches of the page's worker."""
        return self.browser.execute_async_script(
            "caches.keys().then(arguments[0], () => arguments[0](null))")

    def controlled(self):
        return self.browser.execute_script("return !!navigator.serviceWorker.controller")

    def test_chromium_finds_nothing_that_keeps_it_from_being_installed(self):
        self.assertTrue(wait_until(self.controlled), "no service worker took the page")
        frame = self.cdp("Page.getFrameTree")["frameTree"]["frame"]["id"]
        self.assertEqual(self.cdp("Page.getInstallabilityErrors", frameId=frame),
                         {"installabilityErrors": []})

    def test_after_one_visit_it_plays_offline_and_a_new_build_replaces_the_old(self):
        if not self.browser.execute_script("return 'serviceWorker' in navigator"):
            self.skipTest(f"{ENGINE} has no service workers")
        folder = tempfile.mkdtemp(prefix="zrout-page-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in os.listdir(PAGE):
            shutil.copy(os.path.join(PAGE, name), folder)
        server = self.served(folder)
        self.assertTrue(wait_until(self.controlled), "no service worker took the page")
        [first] = self.kept()
        server.stop()
        self.visit(server.address)
        self.assertEqual(self.browser.title, "Form2")

        # the next build: other files, and so another worker
        for name, old, new in [("index.html", "<title>Form2</title>", "<title>Form2 next</title>"),
                               ("sw.js", first, first + "-next")]:
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            self.assertIn(old, text)
            with open(path, "w", encoding="utf-8") as file:
                file.write(text.replace(old, new))
            # (a build later: the server's Last-Modified is in seconds)
            later = time.time() + 10
            os.utime(path, (later, later))
        server = self.served(folder, port=int(server.address.rsplit(":", 1)[1].strip("/")))
        self.assertEqual(self.browser.title, "Form2 next")
        self.assertTrue(wait_until(lambda: self.kept() == [first + "-next"], 15), self.kept())
        server.stop()
        self.visit(server.address)
        self.assertEqual(self.browser.title, "Form2 next")
        self.assertEqual(self.errors(), [])


class StrictPolicy(PageTest):
    """Served as a careful host serves it: nothing but the page's own files, and no style or
    script written into the page."""

    headers = {"Content-Security-Policy":
               "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"}
    rect = Page.rect

    def test_the_page_plays_under_a_strict_policy(self):
        for id, box in {"Button2": [440, 256, 25, 25], "Button4": [416, 280, 25, 25],
                        "RadioButton3": [144, 80, 25, 25], "RadioButton5": [368, 96, 17, 17]}.items():
            with self.subTest(id):
                self.assertEqual(self.rect(id), box)
        self.assertEqual(self.rect("Label1")[:2], [8, 8])
        plays_a_move(self)


if __name__ == "__main__":
    main()
