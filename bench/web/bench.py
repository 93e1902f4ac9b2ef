"""Measures the page in a headless Chromium against a bare page with the same controls
(baseline.js in the place of the page's script, and no rules), and prints a table with PASS or
FAIL against the targets.
   bench.py PAGE_FOLDER
   ROUNDS=20 PRESSES=1000 LONG_ROUNDS=4 VISIT_ROUNDS=10 PLAY_SECONDS=20 WAIT_SECONDS=20
   SETTLE_SECONDS=3
Rows: navigation to first paint and to the first game on the page (medians); a first visit's
navigation to the first game against a second's, offline, from the service worker; the page's
files gzipped; key to paint (each press's event time to the end of the frame that shows the moved
player), in browsers that make a frame as soon as the page has changed (the page's own time: the
target's) and in browsers that wait for the next of 60 frames a second, as a screen does (the
page and the baseline alike wait up to a frame more there); the CPU of each browser, the page's
and the baseline's at once, in a first visit's navigation and its first seconds, then while
playing (the same keys to both) and while waiting (the game caught with its question open, the
baseline with a dialog open and its "x" buttons still)."""

import gzip
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

ROUNDS = int(os.environ.get("ROUNDS", 20))
PRESSES = int(os.environ.get("PRESSES", 1000))
LONG_ROUNDS = int(os.environ.get("LONG_ROUNDS", 4))
VISIT_ROUNDS = int(os.environ.get("VISIT_ROUNDS", 10))
PLAY_SECONDS = float(os.environ.get("PLAY_SECONDS", 20))
# A load's own work in the browser goes on after the page is up: an installable page's icons
# are fetched and looked at in these seconds (some 150 ms of the browser's main thread). It is
# the visit's cost, with its own row, and playing and waiting are counted after it.
SETTLE_SECONDS = float(os.environ.get("SETTLE_SECONDS", 3))
WAIT_SECONDS = float(os.environ.get("WAIT_SECONDS", 20))


def baseline_folder(page, work):
    folder = os.path.join(work, "baseline")
    os.makedirs(folder)
    for name in ["index.html", "zrout.css", "form.css", "zrout.ico"]:
        shutil.copy(os.path.join(page, name), folder)
    shutil.copy(os.path.join(os.path.dirname(__file__), "baseline.js"),
                os.path.join(folder, "page.js"))
    open(os.path.join(folder, "zrout.js"), "w").close()
    return folder


def cpu_ns(group):
    """CPU time so far of every process of a browser's process group, in ns."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.getpgid(int(pid)) != group:
                continue
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
        except (OSError, ProcessLookupError):
            pass  # gone meanwhile
    return total


def key(browser, letter, up=True):
    code = ord(letter.upper())
    down = dict(type="keyDown", key=letter, code="Key" + letter.upper(), text=letter,
                windowsVirtualKeyCode=code)
    browser.cdp("Input.dispatchKeyEvent", **down)
    browser.cdp("Input.dispatchKeyEvent", type="keyUp", key=letter, code="Key" + letter.upper(),
                windowsVirtualKeyCode=code)


class Questions:
    """The game's captures while playing, answered Yes at once as a player goes on; the baseline
    is made to open its dialog as often, and close it as soon, as the toolkit's cost of a
    question is part of the game's."""

    def __init__(self):
        self.asked = 0
        self.lock = threading.Lock()

    def game(self, browser):
        if browser.driver.execute_script(
                "const box = document.getElementById('box');"
                "if (!box.open) return false;"
                "document.getElementById('boxYes').click(); return true;"):
            with self.lock:
                self.asked += 1

    def turn(self, browser, address, seen):
        """The game's question answered, or the baseline's opened as the game's was; seen is
        how many of the game's questions the baseline has matched so far."""
        if address.endswith("?baseline"):
            return self.baseline(browser, seen)
        self.game(browser)
        return seen

    def baseline(self, browser, seen):
        with self.lock:
            due = self.asked > seen
        browser.driver.execute_script(
            "const box = document.getElementById('box');"
            "if (box.open) box.close();"
            "if (arguments[0]) box.showModal();", due)
        return self.asked if due else seen


def until(browser, script, seconds, failure):
    """Asks the page script every 10 ms until it answers true, or fails as failure says."""
    end = time.monotonic() + seconds
    while not browser.driver.execute_script(script):
        if time.monotonic() > end:
            raise RuntimeError(failure)
        time.sleep(0.01)


def load(browser, address):
    browser.driver.get(address)
    until(browser, "return performance.getEntriesByName('zrout-ready').length > 0", 5,
          address + " did not come up")


def first_paint(browser, address):
    load(browser, address)
    for _ in range(100):
        paint, ready = browser.driver.execute_script(
            "const p = performance.getEntriesByName('first-contentful-paint')[0];"
            "const r = performance.getEntriesByName('zrout-ready')[0];"
            "return [p ? p.startTime : null, r.startTime];")
        if paint is not None:
            return paint, ready
        time.sleep(0.01)
    raise RuntimeError(address + " never painted")


RECORDER = """
    window.latencies = [];
    const player = document.getElementById('zrout');
    // (before the page's own listener, which moves the player)
    window.addEventListener('keydown', (event) => {
        const before = player.style.left + ',' + player.style.top;
        requestAnimationFrame(() => {
            const moved = player.style.left + ',' + player.style.top !== before;
            const after = new MessageChannel();
            after.port1.onmessage = () => {
                if (moved)
                    latencies.push(performance.now() - event.timeStamp);
            };
            after.port2.postMessage(0);
        });
    }, true);"""


def key_to_paint(browser, address, questions):
    load(browser, address)
    browser.driver.execute_script(RECORDER)
    seen = 0
    for i in range(PRESSES):
        key(browser, "da"[i % 2])
        time.sleep(0.03)
        if i % 25 == 0:
            seen = questions.turn(browser, address, seen)
    time.sleep(0.2)
    return browser.driver.execute_script("return latencies")


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


def playing(browser, address, seconds, result, questions, settling):
    start = cpu_ns(browser.pid)
    load(browser, address)
    time.sleep(SETTLE_SECONDS)
    settled = cpu_ns(browser.pid)
    settling.append((settled - start) / 1e6)  # ms
    start = settled
    end = time.monotonic() + seconds
    i = seen = 0
    while time.monotonic() < end:
        key(browser, "dwas"[i % 4])
        i += 1
        if i % 5 == 0:
            seen = questions.turn(browser, address, seen)
        time.sleep(0.1)
    result.append((cpu_ns(browser.pid) - start) / seconds / 1e3)  # µs per s


def waiting(browser, address, seconds, result, game, together):
    load(browser, address)
    settled = time.monotonic() + SETTLE_SECONDS
    key(browser, "d")  # the mouth goes, as the baseline's does
    if game:  # kept still until a chaser catches the player
        until(browser, "return document.getElementById('box').open", 60,
              "no chaser caught the player in a minute")
    time.sleep(max(0, settled - time.monotonic()))  # (a catch may come before the load's end)
    # (the two browsers counted over the same seconds: each has tasks of its own every half
    # minute or so, some 200 ms, that would fall in the one's count and not the other's)
    together.wait()
    start = cpu_ns(browser.pid)
    time.sleep(seconds)
    result.append((cpu_ns(browser.pid) - start) / seconds / 1e3)


def visits(page):
    """Navigation to the first game at a first visit (a fresh profile, nothing kept) and at the
    second, with the server stopped: the service worker's files."""
    browser, server = Browser(), Server(page)
    try:
        address = server.address + "index.html"
        load(browser, address)
        first = browser.driver.execute_script(
            "return performance.getEntriesByName('zrout-ready')[0].startTime")
        until(browser, "return !!navigator.serviceWorker.controller", 5,
              "no service worker took the page")
        server.stop()
        server = None
        load(browser, address)
        offline = browser.driver.execute_script(
            "return performance.getEntriesByName('zrout-ready')[0].startTime")
        return first, offline
    finally:
        browser.stop()
        if server:
            server.stop()


def at_once(*jobs):
    threads = [threading.Thread(target=job) for job in jobs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


def row(name, game, base, unit, target=None, passed=None):
    ratio = f"{game / base:.3f}" if base else ""
    verdict = "" if passed is None else ("PASS" if passed else "FAIL")
    base = f"{base:.2f}" if base is not None else ""
    print(f"| {name} | {game:.2f} | {base} | {unit} | {ratio} | {target or ''} | {verdict} |")
    return passed is not False


# Frames as soon as there is something to show, not at the next tick of a 60 Hz clock.
FRAMES_ON_DEMAND = ["--disable-gpu-vsync", "--disable-frame-rate-limit"]


def main():
    page = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="zrout-bench-")
    servers = [Server(page), Server(baseline_folder(page, work))]
    game_url, base_url = servers[0].address, servers[1].address + "?baseline"
    browsers = [Browser(), Browser()]
    try:
        for b in browsers:
            b.cdp("Network.setCacheDisabled", cacheDisabled=True)
        print("first paint: %d rounds" % ROUNDS, file=sys.stderr)
        paints = {"game": [], "base": [], "ready": []}
        for r in range(ROUNDS):
            order = [("game", game_url), ("base", base_url)]
            for which, address in order if r % 2 == 0 else reversed(order):
                paint, ready = first_paint(browsers[0], address)
                paints[which].append(paint)
                if which == "game":
                    paints["ready"].append(ready)

        print("first visit and offline: %d rounds" % VISIT_ROUNDS, file=sys.stderr)
        offline = {"first": [], "offline": []}
        for _ in range(VISIT_ROUNDS):
            first, kept = visits(page)
            offline["first"].append(first)
            offline["offline"].append(kept)

        print("key to paint: %d presses each, twice" % PRESSES, file=sys.stderr)
        latency = {}
        questions = Questions()
        at_once(lambda: latency.__setitem__("game", key_to_paint(browsers[0], game_url, questions)),
                lambda: latency.__setitem__("base", key_to_paint(browsers[1], base_url, questions)))
        for _ in range(2):
            browsers.append(Browser(extra=FRAMES_ON_DEMAND))
        questions = Questions()
        at_once(lambda: latency.__setitem__("game now",
                                            key_to_paint(browsers[2], game_url, questions)),
                lambda: latency.__setitem__("base now",
                                            key_to_paint(browsers[3], base_url, questions)))

        print("playing and waiting: %d rounds" % LONG_ROUNDS, file=sys.stderr)
        cpu = {k: [] for k in ["play-game", "play-base", "wait-game", "wait-base"]}
        visit = {"game": [], "base": []}
        for r in range(LONG_ROUNDS):
            # two fresh browsers a round, the game in the one and the other in turn
            pair = [Browser(), Browser()]
            browsers += pair
            game, base = pair if r % 2 == 0 else reversed(pair)
            questions = Questions()
            at_once(lambda: playing(game, game_url, PLAY_SECONDS, cpu["play-game"], questions,
                                    visit["game"]),
                    lambda: playing(base, base_url, PLAY_SECONDS, cpu["play-base"], questions,
                                    visit["base"]))
            together = threading.Barrier(2, timeout=120)
            at_once(lambda: waiting(game, game_url, WAIT_SECONDS, cpu["wait-game"], True,
                                    together),
                    lambda: waiting(base, base_url + "&waiting", WAIT_SECONDS, cpu["wait-base"],
                                    False, together))
            for b in pair:
                b.stop()
                browsers.remove(b)
    finally:
        for b in browsers:
            b.stop()
        for s in servers:
            s.stop()
        shutil.rmtree(work, True)

    sizes = {}
    for name in ["zrout.js", "page.js", "index.html", "zrout.css", "form.css", "sw.js",
                 "manifest.webmanifest", "icon-192.png", "icon-512.png", "zrout.ico"]:
        with open(os.path.join(page, name), "rb") as file:
            sizes[name] = len(gzip.compress(file.read(), 9)) / 1024

    print("| measure | page | baseline | unit | ratio | target | |")
    print("|---|---:|---:|---|---:|---|---|")
    ok = True
    median = statistics.median
    row("navigation to first paint (median)", median(paints["game"]), median(paints["base"]),
        "ms")
    row("navigation to the first game on the page (median)", median(paints["ready"]), None,
        "ms")
    row("second visit, offline: to the first game from the service worker, against the first "
        "visit's (median)", median(offline["offline"]), median(offline["first"]), "ms")
    for name, size in sizes.items():
        if name == "zrout.js":  # the rules and their bindings, with nothing that suspends them
            ok &= row(f"{name}, gzipped", size, None, "KB", "≤ 30", size <= 30)
        else:
            row(f"{name}, gzipped", size, None, "KB")
    total = sum(sizes.values())
    ok &= row("all of them, gzipped", total, None, "KB", "< 100", total < 100)
    for p in [50, 99]:
        game, base = percentile(latency["game now"], p), percentile(latency["base now"], p)
        ok &= row(f"key to paint, p{p} ({len(latency['game now'])} moves), frames at once", game,
                  base, "ms", "< 16" if p == 99 else None, game < 16 if p == 99 else None)
    for p in [50, 99]:
        game, base = percentile(latency["game"], p), percentile(latency["base"], p)
        row(f"key to paint, p{p} ({len(latency['game'])} moves), frames at 60 Hz", game, base,
            "ms")
    row(f"browser CPU of a first visit, its navigation and {SETTLE_SECONDS:g} s on (median)",
        median(visit["game"]), median(visit["base"]), "ms")
    for what in ["play", "wait"]:
        game, base = median(cpu[what + "-game"]), median(cpu[what + "-base"])
        # (each round's ratio too: the spread says how far noise moves it)
        rounds = [g / b for g, b in zip(cpu[what + "-game"], cpu[what + "-base"])]
        ok &= row(f"browser CPU while {what}ing (median of {len(rounds)} rounds, each "
                  f"{min(rounds):.2f} to {max(rounds):.2f})", game / 1000, base / 1000, "ms/s",
                  "ratio ≤ 1.05", game <= 1.05 * base)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
