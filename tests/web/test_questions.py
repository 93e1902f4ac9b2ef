"""The end of a game on the page: the win and a capture, their dialogs, and what each answer
does."""

import time

from harness import CAUGHT, CAUGHT_AT_ONCE, ENGINE, PageTest, main, overlaps, wait_until
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

WON = "Dokázal jsi to!"
AGAIN = "Ještě jednou?"


class HeldKeys:
    """A key that went down before the question opened, held and repeating, answers nothing;
    the player's next press does. Enter and Space answer the focused button; a is the left move
    and the letter of "Ano" on the desktop, y the letter of "Yes"."""

    def key_held_into_the_question(self, key):
        # (let go in the end whatever happens: the driver would hold it into the next test)
        self.addCleanup(lambda: ActionChains(self.browser, duration=0).key_up(key).perform())
        # The key goes down as soon as the game has begun; the first tick of the known game's
        # chaser may come first, and then the page is loaded again (five times at most).
        for _ in range(5):
            self.open(f"seed={CAUGHT_AT_ONCE}")
            ActionChains(self.browser, duration=0).key_down(key).perform()
            before = self.box() is None
            self.wait_box(CAUGHT)
            if before:
                break
            ActionChains(self.browser, duration=0).key_up(key).perform()
        else:
            self.fail("five times the question came before the key went down")
        # held: the keyboard repeats it at the question
        for _ in range(5):
            ActionChains(self.browser, duration=0).key_down(key).perform()
        time.sleep(0.3)
        self.assertEqual(self.traced("MessageDlg:"), 0, f"{key!r} held answered")
        self.assertGreater(self.traced("key:"), 0, f"{key!r} held never reached the question")
        ActionChains(self.browser, duration=0).key_up(key).perform()
        time.sleep(0.3)
        self.assertEqual(self.traced("MessageDlg:"), 0, f"letting {key!r} go answered")
        self.assertEqual((self.box() or {}).get("text"), CAUGHT)
        # the next press answers
        games = self.traced("game: new")
        self.keys(Keys.ENTER)
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games))
        self.assertEqual(self.traced("MessageDlg: Yes"), 1)

    def test_a_key_held_into_the_question_answers_nothing(self):
        if ENGINE == "webkit":
            self.skipTest("WebKitWebDriver repeats no key that is held down")
        for key in self.held:
            with self.subTest(key=key):
                self.key_held_into_the_question(key)


class Questions(HeldKeys, PageTest):
    held = (Keys.ENTER, Keys.SPACE, "y")

    def shown_dots(self):
        pieces = self.state()["pieces"]
        return [dot for dot in range(1, 7) if pieces[f"RadioButton{dot}"][2]]

    def test_the_win_eats_every_dot_and_asks_both_questions(self):
        box = self.win()
        self.assertEqual(box, {"title": "zrout", "text": WON, "icon": False, "buttons": ["OK"]})
        self.assertEqual(self.shown_dots(), [])
        self.keys(Keys.ENTER)
        box = self.wait_box(AGAIN)
        self.assertEqual(box, {"title": "Confirm", "text": AGAIN, "icon": True,
                               "buttons": ["Yes", "No"]})
        self.assertEqual(self.state()["focused"], "boxYes")
        games, yeses = self.traced("game: new"), self.traced("MessageDlg: Yes")
        # Yes, and ten presses typed right after it: all ten reach the new game
        self.keys(Keys.ENTER, *["d"] * 10)
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games))
        self.assertEqual(self.traced("MessageDlg: Yes"), yeses + 1)
        start = [line for line in self.lines if line.startswith("game: new")][-1]
        left, top = map(int, start.rsplit(" ", 1)[1].split(","))
        ten = [f"Button2Click: player at {left + 5 * step},{top}" for step in range(1, 11)]

        def arrived():
            after = self.read_console()[self.lines.index(start) + 1:]
            return [line for line in after if line in ten]

        if not wait_until(lambda: arrived() == ten, 5):
            # a chaser may catch the player within the ten steps; nothing else may stop them
            self.assertTrue(self.caught(), f"of ten presses after Yes, {arrived()} reached the game")
        # every dot back, but those whose centres the ten steps passed over
        pieces = self.state()["pieces"]
        for dot in range(1, 7):
            x, y, shown = pieces[f"RadioButton{dot}"]
            size = 25 if dot <= 3 else 17
            cx, cy = x + size // 2, y + size // 2
            passed = left + 5 <= cx < left + 75 and top <= cy < top + 25
            self.assertTrue(shown or passed, f"dot {dot} is not back after Yes")

    def test_no_ends_the_game_and_a_new_one_begins_by_its_button(self):
        self.win()
        # Escape closes the message as OK does, and the question after it stays to be answered
        self.keys(Keys.ESCAPE)
        self.wait_box(AGAIN)
        time.sleep(0.3)
        self.assertEqual((self.box() or {}).get("text"), AGAIN)
        self.click("boxNo")
        self.assertTrue(wait_until(lambda: self.state()["over"]))
        self.assertEqual(self.traced("MessageDlg: No"), 1)
        # the end speaks the question's language, and says which
        self.assertEqual(self.end_words(), ["Game over", "New game", "en", "en", "en"])
        self.assertEqual(self.state()["focused"], "newGame")
        # the timers have stopped, and the pieces take no keys or clicks
        ended = self.state()
        self.keys("a", "d", "w", "s")
        self.click("Button2")
        time.sleep(0.5)
        # (the click on the playfield took the focus, as a click on an inert page does)
        self.assertEqual({**self.state(), "focused": None}, {**ended, "focused": None})
        games = self.traced("game: new")
        self.click("newGame")
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games))
        self.assertFalse(self.state()["over"])
        self.assertEqual(self.shown_dots(), [1, 2, 3, 4, 5, 6])
        self.assertEqual(self.state()["focused"], "Form2")
        # and it plays: the player moves and the chasers run
        chasers = self.state()["pieces"]["stihac"], self.state()["pieces"]["stihac1"]
        self.assertTrue(wait_until(lambda: (self.state()["pieces"]["stihac"],
                                            self.state()["pieces"]["stihac1"]) != chasers, 2))
        if not self.caught():
            moves = self.traced("Button1Click:")
            self.keys("a")
            self.assertTrue(wait_until(lambda: self.traced("Button1Click:") > moves, 3)
                            or self.caught())
        self.assertEqual(self.errors(), [])

    def test_no_click_or_key_plays_under_a_question_or_after_the_end(self):
        # as another program, an assistive tool or a page's script may click: each movement
        # button's own click, the page's keys, and the rules' export itself (where the driver's
        # script sees the page's own names: Chromium's does, Firefox's sees only window's)
        script = """
            for (const id of ['Button1', 'Button2', 'Button3', 'Button4'])
                document.getElementById(id).click();
            for (const key of 'adwsADWS')
                document.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true}));
            if (typeof Module === 'object')
                Module._zrout_event(2);"""
        self.open(f"seed={CAUGHT_AT_ONCE}")
        self.wait_box(CAUGHT)
        under = self.state()
        self.browser.execute_script(script)
        time.sleep(0.3)
        self.assertEqual(self.traced("Button"), 0)
        self.assertEqual(self.state()["pieces"], under["pieces"])
        self.assertEqual(self.box()["text"], CAUGHT)
        self.click("boxNo")
        self.assertTrue(wait_until(lambda: self.state()["over"]))
        ended = self.state()
        self.browser.execute_script(script)
        time.sleep(0.3)
        self.assertEqual(self.traced("Button"), 0)
        self.assertEqual(self.state()["pieces"], ended["pieces"])
        self.assertEqual(self.errors(), [])

    def caught_after(self, move):
        """Moves once as move says, then keeps still until a chaser catches the player."""
        self.keys(move)
        return self.wait_box(CAUGHT, 60)

    def test_a_capture_asks_and_waits_with_the_mouth_going(self):
        box = self.caught_after("d")
        self.assertEqual(box, {"title": "Confirm", "text": CAUGHT, "icon": True,
                               "buttons": ["Yes", "No"]})
        under = self.state()
        captions = set()
        moves = self.traced("Button")
        for _ in range(8):
            # keys and clicks go nowhere while the question waits
            self.keys("a")
            self.click("Button4")
            captions.add(self.state()["caption"])
            time.sleep(0.1)
        now = self.state()
        self.assertEqual(captions, {"-", ">"}, "the mouth went on only as " + str(captions))
        self.assertEqual(self.traced("Button"), moves)
        for piece in ["zrout", "stihac", "stihac1"]:
            self.assertEqual(now["pieces"][piece], under["pieces"][piece])
        # Escape is No: the game is over
        self.keys(Keys.ESCAPE)
        self.assertTrue(wait_until(lambda: self.state()["over"]))
        self.assertEqual(self.traced("MessageDlg: No"), 1)
        self.assertEqual(self.errors(), [])

    def test_the_question_stands_clear_of_the_pieces(self):
        # the player waits in the middle of the playfield, under where a box in the middle of
        # the page would be, until a chaser comes
        for _ in range(5):
            x, y = self.player()
            self.keys(*(["d" if x < 220 else "a"] * (abs(220 - x) // 5) +
                        ["s" if y < 144 else "w"] * (abs(144 - y) // 5)))
            self.wait_box(CAUGHT, 60)
            x, y = self.player()
            if abs(x - 220) <= 30 and abs(y - 144) <= 30:
                break
            self.answer_yes()  # (caught on the way)
        else:
            self.fail("five chasers in a row caught the player on his way to the middle")
        places = self.browser.execute_script("""
            return ['box', 'zrout', 'stihac', 'stihac1'].map((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [r.left, r.top, r.right, r.bottom]; });""")
        box, pieces = places[0], places[1:]
        view = self.browser.execute_script(
            "return [document.documentElement.clientWidth, document.documentElement.clientHeight]")
        for piece in pieces:
            self.assertFalse(overlaps(box, piece), places)
        self.assertTrue(0 <= box[0] and box[2] <= view[0] and 0 <= box[1] and box[3] <= view[1],
                        (box, view))
        self.assertEqual(self.state()["focused"], "boxYes")

    def test_yes_to_a_capture_begins_a_new_game(self):
        self.open(f"seed={CAUGHT_AT_ONCE}")
        self.wait_box(CAUGHT)
        games = self.traced("game: new")
        self.click("boxYes")
        self.assertTrue(wait_until(lambda: self.traced("game: new") > games))
        self.assertEqual(self.traced("MessageDlg: Yes"), 1)
        self.assertFalse(self.state()["over"])
        # the chasers run again
        chasers = self.state()["pieces"]["stihac"]
        self.assertTrue(wait_until(lambda: self.state()["pieces"]["stihac"] != chasers
                                   or self.caught(), 2))


class CzechQuestions(HeldKeys, PageTest):
    language = "cs-CZ"
    held = (Keys.ENTER, Keys.SPACE, "a")

    def test_a_czech_browser_answers_ano_and_ne(self):
        self.open(f"seed={CAUGHT_AT_ONCE}")
        box = self.wait_box(CAUGHT)
        self.assertEqual(box, {"title": "Potvrzení", "text": CAUGHT, "icon": True,
                               "buttons": ["Ano", "Ne"]})
        # the buttons as a screen reader hears them too
        self.assertEqual(self.element("boxYes").accessible_name, "Ano")
        self.assertEqual(self.element("boxNo").accessible_name, "Ne")
        self.click("boxNo")
        self.assertTrue(wait_until(lambda: self.state()["over"]))
        self.assertEqual(self.end_words(), ["Konec hry", "Nová hra", "cs", "cs", "cs"])


if __name__ == "__main__":
    main()
