"""Plays the cases that every window plays (tests/cases/cases.txt) through a platform's driver.

zrout-cases turns the list into plans whose expectations the rules worked out; a driver
supplies only launch, press, click, the readings of what the window shows (the player's place,
the dots, the box, the caption, the focus, a widget's name, the end) and the answers. The outcome
of each case goes to ARTIFACTS/cases/PLATFORM.txt, one "NAME pass|fail|skip WHY" a line, for
script/test's matrix."""

import os
import subprocess
import time

from suite import wait_until

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "cases.txt")
# A game lost to a chaser before the case was done is played again, as many times as a player
# would need on a loaded machine (a win's walk of some 200 keys is caught often).
GAMES = 25
CAUGHT = "Dostali tě, ještě jednou?"


class Skip(Exception):
    """What this platform cannot do, and why."""


class Caught(Exception):
    """A chaser caught the player before the case was done: the case is played again."""


def plans(tool=None):
    """Each case's plan: its name, seed, language and steps."""
    tool = tool or os.environ["ZROUT_CASES"]
    text = subprocess.run([tool, CASES], capture_output=True, text=True, check=True).stdout
    found, steps = [], None
    for line in text.splitlines():
        words = line.split(" ")
        if words[0] == "case":
            steps = []
            found.append({"name": words[1], "seed": int(words[2]), "language": words[3],
                          "steps": steps})
        elif words[0] == "widget":
            found[-1].setdefault("widgets", {})[" ".join(words[4:])] = words[1]
        elif words[0] != "done":
            steps.append((words[0], words[1:]))
    return found


class Runner:
    """Plays plans through a driver (see Driver below) and keeps their outcomes."""

    def __init__(self, driver, platform):
        self.driver, self.platform, self.outcomes = driver, platform, []

    def run(self, plan):
        """pass, skip or fail, and why: a failure says at which step and what was seen."""
        for _ in range(GAMES):
            try:
                self.driver.launch(plan["seed"], plan["language"])
                self.play(plan)
                outcome = ("pass", "")
            except Skip as why:
                outcome = ("skip", str(why))
            except Caught:
                continue
            except AssertionError as why:
                outcome = ("fail", str(why))
            finally:
                self.driver.finish()
            break
        else:
            outcome = ("fail", f"caught {GAMES} times in a row before the case was done")
        self.outcomes.append((plan["name"], *outcome))
        return outcome

    def play(self, plan):
        # the captures the plan has waited for so far, and its waits for a question still to come
        # (the next one's capture may come before it)
        self.waited = 0
        self.waits_left = sum(1 for verb, args in plan["steps"]
                              if verb == "wait" and " ".join(args) == "question " + CAUGHT)
        for number, (verb, args) in enumerate(plan["steps"], 1):
            # (a capture before a step the case does not wait for: the step would meet the box)
            self.caught_first()
            try:
                self.step(verb, args)
            except AssertionError as why:
                self.caught_first()
                raise AssertionError(f"step {number}, {verb} {' '.join(args)}: {why}") from None

    def caught_meanwhile(self):
        """Whether a chaser caught the player where the case waits for none: more captures than
        those it has waited for, and the one its next wait for a question is for."""
        asked = sum(1 for line in self.driver.record() if line == "out: question " + CAUGHT)
        return asked > self.waited + (self.waits_left > 0)

    def caught_first(self):
        if self.caught_meanwhile():
            raise Caught()

    def step(self, verb, args):
        d = self.driver
        if verb == "press":
            for key in args:
                d.press(key)
        elif verb == "click":
            for widget in args:
                d.click(widget)
        elif verb == "wait":
            if not wait_until(lambda: d.box() or self.caught_meanwhile(), 30) or not d.box():
                raise AssertionError("no box opened")
            if " ".join(args) == "question " + CAUGHT:
                self.waits_left -= 1
                if (d.box() or ("", ""))[1] == CAUGHT:
                    self.waited += 1
        elif verb == "answer":
            d.answer(args[0])
        elif verb == "close":
            d.close()
        elif verb == "see":
            self.see(args[0], args[1:])
        else:
            raise AssertionError(f"no step {verb}")

    def see(self, what, args):
        d = self.driver
        expected = " ".join(args)
        if what == "player":
            reading = lambda: "%d,%d" % d.player()
        elif what == "dots":
            reading = lambda: " ".join(map(str, d.dots())) or "none"
        elif what == "box":
            reading = lambda: "|".join(d.box() or ("none", "", ""))
        elif what == "nobox":
            reading, expected = lambda: "|".join(d.box() or ("none",)), "none"
        elif what == "focus":
            reading = d.focus
        elif what == "name":
            reading, expected = lambda: d.name(args[0]), " ".join(args[2:])
        elif what == "end":
            reading = d.ended
        elif what == "mouth":
            seen = self.mouth()
            if seen != expected:
                raise AssertionError(f"the mouth showed {seen!r}, the rules {expected!r}")
            return
        else:
            raise AssertionError(f"nothing to see called {what}")
        seen = wait_until(lambda: (reading() == expected and expected) or self.caught_meanwhile(),
                          5)
        seen = seen if isinstance(seen, str) else reading()
        if seen != expected:
            raise AssertionError(f"the window shows {seen!r}, the rules {expected!r}")

    def mouth(self):
        """The captions that the player's button shows over six ticks of the mouth, from its
        first change on (its caption before the first tick may be the last move's)."""
        readings, end = [self.driver.caption()], time.monotonic() + 1.3
        while time.monotonic() < end:
            readings.append(self.driver.caption())
            time.sleep(0.03)
        changed = [i for i in range(1, len(readings)) if readings[i] != readings[0]]
        return " ".join(sorted(set(readings[changed[0]:] if changed else readings)))

    def write(self, artifacts):
        os.makedirs(os.path.join(artifacts, "cases"), exist_ok=True)
        with open(os.path.join(artifacts, "cases", self.platform + ".txt"), "w",
                  encoding="utf-8") as out:
            for name, result, why in self.outcomes:
                out.write(f"{name} {result} {why}".rstrip() + "\n")


class Driver:
    """What a platform's driver supplies. A reading the platform cannot make raises Skip."""

    def launch(self, seed, language): raise NotImplementedError
    def finish(self): pass  # the game stopped, whatever it did
    def record(self): raise NotImplementedError  # the trace's record lines so far
    def press(self, key): raise NotImplementedError  # d, D, alt+d, alt+shift+A, Tab, space
    def click(self, widget): raise NotImplementedError
    def answer(self, how): raise NotImplementedError  # yes, no, escape, closebox, ok
    def close(self): raise NotImplementedError
    def player(self): raise NotImplementedError  # (left, top)
    def dots(self): raise NotImplementedError  # the numbers of the dots shown
    def box(self): raise NotImplementedError  # (title, text, "Yes No"), or None
    def caption(self): raise NotImplementedError
    def focus(self): raise NotImplementedError  # the form's name of the focused widget
    def name(self, widget): raise NotImplementedError  # what a screen reader calls it
    def ended(self): raise NotImplementedError  # "0" when the game is over, else ""
