"""A storm of random input at the page, as a player's keyboard, mouse and browser give it: keys
of every kind, clicks anywhere on the page (the controls, the dialog, the end's new game), the
page hidden and shown again where the engine can, and the window resized. Through it the page
must stay alive and quiet (no error), and every page's game must replay as the same through the
rules, with nothing moved under a question and the player on his grid (as each test ends, by
the harness). STORM_EVENTS: how many inputs (300)."""

import os
import random
import time

from harness import PageTest, main, wait_until
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

EVENTS = int(os.environ.get("STORM_EVENTS", "300"))
KEYS = ["a", "d", "w", "s", "A", "D", "W", "S", "y", "n", "x", "q", Keys.TAB, Keys.ENTER,
        Keys.SPACE, Keys.ESCAPE, Keys.LEFT, Keys.RIGHT, Keys.UP, Keys.DOWN, Keys.HOME, Keys.F1,
        Keys.BACKSPACE]
MODIFIERS = [[], [Keys.SHIFT], [Keys.ALT], [Keys.ALT, Keys.SHIFT], [Keys.CONTROL]]


class Storm(PageTest):
    def test_random_input_leaves_the_game_whole(self):
        draw = random.Random(int(os.environ.get("STORM_SEED", "0")) or None)
        width, height = self.window_size
        games = 1
        for n in range(EVENTS):
            kind = draw.randrange(100)
            if kind < 60:
                self.chord(draw.choice(MODIFIERS), draw.choice(KEYS))
            elif kind < 85:
                # (a click at a point of the page's own: the mouse goes nowhere else)
                x, y = self.browser.execute_script("return [innerWidth, innerHeight]")
                actions = ActionBuilder(self.browser, duration=0)
                actions.pointer_action.move_to_location(draw.randrange(x), draw.randrange(y))
                actions.pointer_action.click()
                actions.perform()
            elif kind < 90:
                self.browser.set_window_size(draw.randrange(360, width + 200),
                                             draw.randrange(400, height + 200))
            elif kind < 95:
                self.hidden_and_shown()
            elif self.browser.execute_script("return !document.getElementById('over').hidden"):
                # the end: a new game (in the page as it stands, or loaded again)
                if draw.randrange(2):
                    self.click("newGame")
                else:
                    self.open()
                    games += 1
            else:
                ActionChains(self.browser, duration=0).send_keys(Keys.ESCAPE).perform()
            # (a player's pace, so that the chasers play too)
            time.sleep(draw.random() * 0.05)
            if n % 50 == 0:
                self.assertEqual(self.errors(), [], f"after {n} inputs")
            if n and n % 1000 == 0:
                print(f"({n} inputs)", flush=True)
        self.assertEqual(self.errors(), [])
        # the page still plays: its mouth's timer still ticks (in a new game, if it was over)
        if self.browser.execute_script("return !document.getElementById('over').hidden"):
            self.click("newGame")
        ticks = self.traced("in: Timer1")
        self.assertTrue(wait_until(lambda: self.traced("in: Timer1") > ticks, 5),
                        "the page's timers stopped")
        print(f"{EVENTS} inputs: {games} pages, {self.traced('game: new')} games in the last,"
              f" {self.traced('in: Button')} moves, {self.traced('in: answer')} answers;"
              " each page's game is played again as the test ends")

    def hidden_and_shown(self):
        """The page hidden behind another tab and shown again, as a player leaves it and comes
        back; where the engine's driver opens no tab, the page's focus lost instead."""
        page = self.browser.current_window_handle
        try:
            self.browser.switch_to.new_window("tab")
        except Exception:  # (a driver without new windows)
            self.browser.execute_script("document.activeElement && document.activeElement.blur()")
            return
        self.browser.close()
        self.browser.switch_to.window(page)


if __name__ == "__main__":
    main()
