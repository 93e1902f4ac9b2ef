"""The page itself: its controls where the form puts them, what a screen reader hears of them,
a small screen, and a hidden tab."""

import time

from harness import PageTest, main, wait_until

INSTRUCTION = "Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)"
# id: role, name, description
READINGS = {
    "Button1": ("button", "a", "doleva"),
    "Button2": ("button", "d", "doprava"),
    "Button3": ("button", "w", "nahoru"),
    "Button4": ("button", "s", "dolů"),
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
                    "        parseInt(c.style.left), parseInt(c.style.top)];", id)
                self.assertEqual(box, [left, top, 25, 25])
        colour = self.browser.execute_script(
            "return getComputedStyle(document.getElementById('playfield')).backgroundColor")
        self.assertEqual(colour, "rgb(58, 110, 165)")
        self.assertEqual(self.errors(), [])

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

    def test_a_hidden_page_pauses_the_game(self):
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


class SmallScreen(PageTest):
    def test_a_phone_sees_the_whole_playfield_and_plays_it_by_touch(self):
        self.cdp("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=2,
                 mobile=True)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        view = "[document.documentElement.clientWidth, document.documentElement.clientHeight]"

        def field():
            return self.browser.execute_script(
                "const r = document.getElementById('playfield').getBoundingClientRect();"
                f"return [r.x, r.y, r.width, r.height, ...{view}];")

        self.assertTrue(wait_until(lambda: field()[4] == 360), field())
        self.assertTrue(wait_until(lambda: abs(field()[2] - 360) < 1), field())
        x, y, width, height, _, view_height = field()
        self.assertAlmostEqual(height, 360 * 312 / 466, delta=1)
        self.assertTrue(0 <= x and 0 <= y and y + height <= view_height, field())
        for _ in range(5):
            moves = self.traced("Button2Click:")
            box = self.browser.execute_script(
                "const r = document.getElementById('Button2').getBoundingClientRect();"
                "return {x: r.x + r.width / 2, y: r.y + r.height / 2};")
            self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[box])
            self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            if wait_until(lambda: self.traced("Button2Click:") > moves, 3):
                return
            self.assertTrue(self.caught(), "a tap on d did not move the player")
            self.answer_yes()
        self.fail("five chasers in a row caught the player")


if __name__ == "__main__":
    main()
