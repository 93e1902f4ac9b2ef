"""A page folder served on 127.0.0.1 alone, and a browser of Debian's: Chromium, headless, through
chromedriver; Firefox ESR, headless, through its own Marionette; WebKitGTK's MiniBrowser through
WebKitWebDriver, in an X server of its own. What the browser tests and the page's benchmark
start, and stop by process group; every driver is dialled at 127.0.0.1."""

import contextlib
import functools
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))

import urllib3
from selenium import webdriver
from selenium.webdriver.chromium.remote_connection import ChromiumRemoteConnection
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions

import marionette
from processes import started, stopped


class Unavailable(Exception):
    """This system lacks a program that the browser needs."""


def find_program(name, setting):
    for candidate in (os.environ.get(setting), shutil.which(name), "/usr/bin/" + name):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise Unavailable(f"this system has no {name}")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass

    def do_GET(self):
        held = self.server.held.get(os.path.basename(urllib.parse.urlsplit(self.path).path))
        if held:
            held.wait(30)
        super().do_GET()

    def end_headers(self):
        for name, value in self.server.headers.items():
            self.send_header(name, value)
        super().end_headers()


class Server:
    """Serves folder on 127.0.0.1, on the port given or one of the system's choosing, until
    stopped, with the extra headers given."""

    def __init__(self, folder, headers=None, port=0):
        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), functools.partial(Handler, directory=folder))
        self.httpd.held = {}
        self.httpd.headers = dict(headers or {})
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.httpd.server_port}/"

    @contextlib.contextmanager
    def holding(self, name):
        """Keeps the file called name from the browser until the block ends, as a slow network
        would."""
        release = threading.Event()
        self.httpd.held[name] = release
        try:
            yield
        finally:
            del self.httpd.held[name]
            release.set()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]




class Browser:
    """A Chromium of its own (its own profile), in the given language and window size, headless
    unless given an environment (a display) to show its window in;
    .driver is Selenium's, .pid the process group of chromedriver and everything it started."""

    engine = "chromium"

    def __init__(self, language="en-US", size=(800, 600), extra=(), page_load="normal",
                 env=None):
        chromium = find_program("chromium", "CHROMIUM")
        chromedriver = find_program("chromedriver", "CHROMEDRIVER")
        self.profile = tempfile.mkdtemp(prefix="zrout-chromium-")
        options = webdriver.ChromeOptions()
        options.page_load_strategy = page_load
        options.binary_location = chromium
        # (the machine reaches no network: without the background services' switches Chromium
        # tries and fails at every start)
        # (with an environment of its own, a display's and a session bus's, it shows a window
        # there: what a screen reader reads)
        for switch in ([] if env else ["--headless=new"]) + ["--disable-gpu", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--disable-default-apps", "--mute-audio",
                       f"--user-data-dir={self.profile}", f"--lang={language}",
                       "--window-size=%d,%d" % size] + list(extra):
            options.add_argument(switch)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium will not start as root with it
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # (dialled at 127.0.0.1: a system without /etc/hosts has no localhost)
        port = free_port()
        self.process = started([chromedriver, f"--port={port}", "--allowed-ips=127.0.0.1"],
                               env=env)
        try:
            self.driver = _remote(lambda: ChromiumRemoteConnection(
                f"http://127.0.0.1:{port}", vendor_prefix="goog", browser_name="chrome",
                keep_alive=True), options)
        except BaseException:
            self._kill()
            raise
        self.pid = self.process.pid

    def _kill(self):
        stopped(self.process)  # chromedriver, and whatever of the browser it left behind
        shutil.rmtree(self.profile, True)

    def stop(self):
        try:
            self.driver.quit()
        finally:
            self._kill()

    def cdp(self, command, **parameters):
        return self.driver.execute("executeCdpCommand",
                                   {"cmd": command, "params": parameters})["value"]

    def forget(self):
        """Drops what the console holds: the log outlives the page that wrote it."""
        self.driver.get_log("browser")

    def console(self):
        """What the page wrote to the console since last asked: (level, text) pairs."""
        entries = []
        for entry in self.driver.get_log("browser"):
            # console-api's are "url line:column "text"" (the text quoted as JSON)
            found = re.match(r'^\S+ \d+:\d+ (".*")$', entry["message"])
            text = json.loads(found.group(1)) if found else entry["message"]
            entries.append((entry["level"], text))
        return entries


class NoDevTools(Exception):
    """The browser has no Chromium DevTools protocol."""


class KeptConsole:
    """The console of a browser whose driver cannot read it: with ?trace the page keeps what it
    writes, and every error, for its driver to take."""

    def forget(self):
        """(What a page kept went with it.)"""

    def console(self):
        # (nothing while a page is still on its way)
        return [tuple(entry) for entry in self.driver.execute_script(
            "return typeof zrout === 'undefined' || !zrout.kept ? [] : zrout.kept.splice(0)")
            or []]

    def cdp(self, command, **parameters):
        raise NoDevTools(f"{self.engine} has no DevTools protocol ({command})")


class Firefox(KeptConsole):
    """Debian's Firefox ESR, headless, in a profile of its own, driven through its own Marionette
    server (marionette.py)."""

    engine = "firefox"

    def __init__(self, language="en-US", size=(800, 600), extra=(), page_load="normal"):
        firefox = find_program("firefox-esr", "FIREFOX")
        self.profile = tempfile.mkdtemp(prefix="zrout-firefox-")
        preferences = {
            "marionette.port": 0,  # (a free one, which Firefox writes into the profile)
            "intl.accept_languages": language,
            "browser.shell.checkDefaultBrowser": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "browser.startup.homepage_override.mstone": "ignore",
            "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in preferences.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.bridge = None
        self.process = started([firefox, "--headless", "--marionette", "--no-remote",
                                "--profile", self.profile, "--width", str(size[0]),
                                "--height", str(size[1]), *extra, "about:blank"],
                               env={**os.environ, "MOZ_HEADLESS": "1"})
        try:
            active = os.path.join(self.profile, "MarionetteActivePort")
            if not wait_for(lambda: os.path.exists(active) and open(active).read().strip(), 60):
                raise Unavailable("Firefox started no Marionette server in a minute")
            self.bridge = marionette.Bridge(int(open(active).read()))
            options = webdriver.FirefoxOptions()
            options.page_load_strategy = page_load
            self.driver = _remote(self.bridge.address, options)
        except BaseException:
            self._kill()
            raise
        self.pid = self.process.pid

    def _kill(self):
        if self.bridge:
            self.bridge.stop()
        stopped(self.process)
        shutil.rmtree(self.profile, True)

    def stop(self):
        try:
            self.driver.quit()
        except Exception:  # (Firefox may end before it answers)
            pass
        finally:
            self._kill()


class WebKit(KeptConsole):
    """Debian's WebKitGTK MiniBrowser through WebKitWebDriver, in an X server of its own (a GTK
    browser needs one): Safari's engine."""

    engine = "webkit"

    def __init__(self, language="en-US", size=(800, 600), extra=(), page_load="normal"):
        driver = find_program("WebKitWebDriver", "WEBKITWEBDRIVER")
        minibrowser = find_program_in(
            ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
             "/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser"], "MINIBROWSER")
        xvfb = find_program("Xvfb", "XVFB")
        self.x = self.process = self.locales = None
        read, write = os.pipe()
        self.x = started([xvfb, "-displayfd", str(write), "-nolisten", "tcp",
                          "-screen", "0", "1280x1024x24"], pass_fds=(write,))
        os.close(write)
        try:
            with os.fdopen(read) as display:
                number = display.readline().strip()
            if not number:
                raise Unavailable("Xvfb did not start")
            port = free_port()
            # WebKitGTK takes the page's languages from the locale, which needs to exist: it is
            # compiled for this browser alone (from the locales package's sources)
            name = language.replace("-", "_")
            self.locales = tempfile.mkdtemp(prefix="zrout-webkit-locale-")
            subprocess.run(["localedef", "-i", name, "-f", "UTF-8",
                            os.path.join(self.locales, name + ".UTF-8")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            env = {**os.environ, "DISPLAY": ":" + number, "LOCPATH": self.locales,
                   "LANGUAGE": name, "LANG": name + ".UTF-8", "LC_ALL": name + ".UTF-8"}
            self.process = started([driver, f"--port={port}"], env=env)
            options = WebKitGTKOptions()
            options.page_load_strategy = page_load
            options.binary_location = minibrowser
            options.add_argument("--automation")
            for argument in extra:
                options.add_argument(argument)
            self.driver = _remote(f"http://127.0.0.1:{port}", options)
            self.driver.set_window_size(*size)
        except BaseException:
            self._kill()
            raise
        self.pid = self.process.pid

    def _kill(self):
        stopped(self.process)
        stopped(self.x)
        if self.locales:
            shutil.rmtree(self.locales, True)

    def stop(self):
        try:
            self.driver.quit()
        finally:
            self._kill()


ENGINES = {"chromium": Browser, "firefox": Firefox, "webkit": WebKit}


def start(engine="chromium", **settings):
    """A browser of the engine named, started afresh."""
    return ENGINES[engine](**settings)


def find_program_in(candidates, setting):
    for candidate in [os.environ.get(setting)] + candidates:
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise Unavailable(f"this system has no {os.path.basename(candidates[0])}")


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        answer = predicate()
        if answer:
            return answer
        time.sleep(0.05)
    return None


def _remote(address, options):
    """A Selenium session at a driver already listening: it may take a moment to."""
    end = time.monotonic() + 30
    while True:
        try:
            return webdriver.Remote(
                command_executor=address() if callable(address) else address, options=options)
        except urllib3.exceptions.MaxRetryError:
            if time.monotonic() > end:
                raise
            time.sleep(0.1)
