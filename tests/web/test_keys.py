"""The movement keys and buttons of the page, by every way a player has of pressing them."""


from harness import PageTest, main, wait_until
from selenium.webdriver.common.keys import Keys

MOVES = {"a": (-5, 0, "Button1Click"), "d": (5, 0, "Button2Click"),
         "w": (0, -5, "Button3Click"), "s": (0, 5, "Button4Click")}


class Keys_(PageTest):
    def moved(self, handler, dx, dy, press):
        """Presses as press does and checks the one move it makes; a chaser's question that comes
        meanwhile is answered and the press made again in the new game."""
        for _ in range(5):
            left, top = self.player()
            before, games = self.traced(handler + ":"), self.traced("game: new")
            press()

            def outcome():
                if self.traced(handler + ":") > before:
                    return "moved"
                # (Space or Enter given to a question that had just come answers it)
                if self.traced("game: new") > games:
                    return "new game"
                return "caught" if self.caught() else None

            seen = wait_until(outcome, 3)
            if seen == "moved":
                self.assertEqual(self.traced(handler + ":"), before + 1)
                last = [line for line in self.lines if line.startswith(handler + ":")][-1]
                self.assertEqual(last, f"{handler}: player at {left + dx},{top + dy}")
                self.assertEqual(self.player(), (left + dx, top + dy))
                return
            self.assertTrue(seen, f"{press.__doc__} moved nobody: {self.state()}")
            if seen == "caught":
                self.answer_yes()
        self.fail("five chasers in a row caught the player")

    def test_every_form_of_each_letter_moves_the_player(self):
        for letter, (dx, dy, handler) in MOVES.items():
            forms = {
                letter: lambda: self.keys(letter),
                "Shift+" + letter: lambda: self.keys(letter.upper()),
                "Alt+" + letter: lambda: self.chord([Keys.ALT], letter),
                "Alt+Shift+" + letter: lambda: self.chord([Keys.ALT, Keys.SHIFT], letter.upper()),
            }
            for name, press in forms.items():
                with self.subTest(name):
                    press.__doc__ = name
                    self.moved(handler, dx, dy, press)

    def test_the_letters_work_wherever_the_focus_is(self):
        # (the focus is put at each press: a new game after a catch gives it to the form's first
        # control)
        for id in ["Button4", "zrout", "RadioButton3", "stihac1"]:
            with self.subTest(id):
                def press(id=id):
                    self.browser.execute_script("document.getElementById(arguments[0]).focus()", id)
                    self.keys("d")
                press.__doc__ = f"d with the focus on {id}"
                self.moved("Button2Click", 5, 0, press)
        with self.subTest("nothing focused"):
            def press():
                self.browser.execute_script("document.activeElement.blur()")
                self.keys("a")
            press.__doc__ = "a with nothing focused"
            self.moved("Button1Click", -5, 0, press)

    def test_clicks_taps_space_and_enter_click_the_movement_buttons(self):
        for letter, (dx, dy, handler) in MOVES.items():
            button = "Button%d" % (1 + list(MOVES).index(letter))
            with self.subTest("click " + button):
                press = lambda: self.click(button)
                press.__doc__ = "a click on " + button
                self.moved(handler, dx, dy, press)
            with self.subTest("tap " + button):
                press = lambda: self.tap(button)
                press.__doc__ = "a tap on " + button
                self.moved(handler, dx, dy, press)
            for key, name in [(Keys.SPACE, "Space"), (Keys.ENTER, "Enter")]:
                with self.subTest(f"{name} on {button}"):
                    def press(button=button, key=key):
                        self.browser.execute_script(
                            "document.getElementById(arguments[0]).focus()", button)
                        self.keys(key)
                    press.__doc__ = f"{name} on {button}"
                    self.moved(handler, dx, dy, press)

    def tap(self, id):
        box = self.browser.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.x + r.width / 2, r.y + r.height / 2];", id)
        point = {"x": box[0], "y": box[1]}
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def test_option_and_a_letter_on_a_mac_moves_as_the_letter(self):
        # Option+d types ∂ on a Mac's keyboard: the key is the place's, KeyD
        for letter, typed, code in [("d", "∂", 68), ("s", "ß", 83), ("a", "å", 65), ("w", "∑", 87)]:
            dx, dy, handler = MOVES[letter]
            with self.subTest(typed):
                def press():
                    key = dict(key=typed, code="Key" + letter.upper(), windowsVirtualKeyCode=code,
                               modifiers=1)  # (Alt: Option)
                    self.cdp("Input.dispatchKeyEvent", type="keyDown", text=typed, **key)
                    self.cdp("Input.dispatchKeyEvent", type="keyUp", **key)
                press.__doc__ = f"Option+{letter} ({typed})"
                self.moved(handler, dx, dy, press)

    def test_a_held_key_repeats(self):
        for _ in range(5):
            before = self.traced("Button2Click:")
            down = dict(type="keyDown", key="d", code="KeyD", text="d", windowsVirtualKeyCode=68)
            self.cdp("Input.dispatchKeyEvent", **down)
            for _ in range(5):
                self.cdp("Input.dispatchKeyEvent", autoRepeat=True, **down)
            self.cdp("Input.dispatchKeyEvent", type="keyUp", key="d", code="KeyD",
                     windowsVirtualKeyCode=68)
            if wait_until(lambda: self.traced("Button2Click:") >= before + 6, 3):
                self.assertEqual(self.traced("Button2Click:"), before + 6)
                return
            self.assertTrue(self.caught(), "of six presses and repeats, %d moved the player"
                            % (self.traced("Button2Click:") - before))
            self.answer_yes()
        self.fail("five chasers in a row caught the player")

    def test_tab_goes_through_the_controls_in_the_forms_order(self):
        # (the dots are one group of radio buttons, which Tab enters once, as a browser does; at
        # which dot is the browser's: Chromium's first either way, WebKit's last going back)
        order = ["Button1", "Button2", "Button3", "Button4", "zrout", "stihac", "a dot",
                 "stihac1"]
        # the form has the keyboard at the start, as an application to a screen reader, and
        # its first control is the first Tab's
        self.assertEqual(self.state()["focused"], "Form2")
        if not self.box():
            self.keys(Keys.TAB)
            self.assertIn(self.state()["focused"], ["Button1", "boxYes"])
        for _ in range(5):
            asked = self.traced("MessageDlg:")
            self.browser.execute_script("document.getElementById('Button1').focus()")
            seen = ["Button1"]
            for _ in order[1:]:
                self.keys(Keys.TAB)
                seen.append(self.state()["focused"])
            for _ in order[1:]:
                self.chord([Keys.SHIFT], Keys.TAB)
                seen.append(self.state()["focused"])
            seen = ["a dot" if id.startswith("RadioButton") else id for id in seen]
            if not self.caught() and self.traced("MessageDlg:") == asked:
                self.assertEqual(seen, order + list(reversed(order[:-1])), seen)
                return
            self.answer_yes()
        self.fail("five chasers in a row caught the player")

    def test_clicking_a_piece_or_a_dot_changes_nothing_in_the_game(self):
        games = self.traced("game: new")
        moves = sum(self.traced(h + ":") for _, _, h in MOVES.values())
        player = self.player()
        for id in ["zrout", "stihac", "stihac1", "RadioButton1", "RadioButton5"]:
            self.click(id)
        self.assertEqual(sum(self.traced(h + ":") for _, _, h in MOVES.values()), moves)
        if self.traced("game: new") == games and not self.caught():
            self.assertEqual(self.player(), player)
        pieces = self.state()["pieces"]
        self.assertTrue(all(pieces[f"RadioButton{dot}"][2] for dot in range(1, 7)))
        self.assertEqual(self.errors(), [])

if __name__ == "__main__":
    main()
