"""The page audited by axe-core against WCAG 2.2 A and AA: at its start, with a question open,
and at the end, on a desktop's screen and on a phone's; none of them may show a violation.
axe-core comes from npm's registry, fetched by script/web (tests/web/fetch_axe.py): without it,
the audit is skipped. One rule is left out, the target size (2.5.8): the rules put the pieces
over the dots (a chaser stands on one, the player passes through), and a dot half covered is
then a small target; where the pieces are is the game, as WCAG's exception for what is
essential to a presentation has it."""

import os
import unittest

from harness import CAUGHT, CAUGHT_AT_ONCE, PageTest, main, wait_until

AXE = os.environ.get("ZROUT_AXE", "")
RULES = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"]


class Audit(PageTest):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(AXE):
            raise unittest.SkipTest("axe-core was not fetched from npm's registry")
        with open(AXE, encoding="utf-8") as source:
            cls.axe = source.read()
        super().setUpClass()

    def violations(self):
        """What axe finds: one line a rule and the elements it finds against it."""
        self.browser.execute_script(self.axe)
        found = self.browser.execute_async_script(
            """const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: arguments[0]},
                               rules: {'target-size': {enabled: false}}})
                .then((result) => done(result.violations.map((v) =>
                    v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))))
                .catch((error) => done(['axe failed: ' + error]));""", RULES)
        return found

    def test_the_start_a_question_and_the_end_have_no_violation(self):
        # (known games, each time the same: the second's chaser catches the player at its
        # first tick)
        self.open(f"seed={CAUGHT_AT_ONCE + 1}")
        self.assertEqual(self.violations(), [], "at the start")
        self.open(f"seed={CAUGHT_AT_ONCE}")
        self.wait_box(CAUGHT)
        self.assertEqual(self.violations(), [], "with the question open")
        self.click("boxNo")
        self.assertTrue(wait_until(lambda: self.state()["over"]))
        self.assertEqual(self.violations(), [], "at the end")


    def test_more_contrast_and_forced_colours_have_no_violation(self):
        # (Chromium's DevTools emulate the player's setting; the other engines skip)
        for feature, value in [("prefers-contrast", "more"), ("forced-colors", "active")]:
            with self.subTest(feature):
                self.cdp("Emulation.setEmulatedMedia", features=[{"name": feature,
                                                                  "value": value}])
                self.addCleanup(self.cdp, "Emulation.setEmulatedMedia", features=[])
                self.open(f"seed={CAUGHT_AT_ONCE}")
                self.wait_box(CAUGHT)
                self.assertEqual(self.violations(), [], "with the question open")
                if feature == "prefers-contrast":
                    # the chasers stay red, a darker red
                    self.assertEqual(self.browser.execute_script(
                        "return getComputedStyle(document.getElementById('stihac')).color"),
                        "rgb(176, 0, 0)")
                self.click("boxNo")
                self.assertTrue(wait_until(lambda: self.state()["over"]))
                self.assertEqual(self.violations(), [], "at the end")


class PhoneAudit(Audit):
    window_size = (360, 640)


if __name__ == "__main__":
    main()
