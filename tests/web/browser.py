"""A page folder served on 127.0.0.1 alone, and Debian's Chromium, headless, through chromedriver:
what the browser tests and the page's benchmark both start, and stop by process group."""

import contextlib
import functools
import http.server
import os
import shutil
import signal
import tempfile
import threading
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Unavailable(Exception):
    """This system lacks a program that the browser needs."""


def find_program(name, setting):
    for candidate in (os.environ.get(setting), shutil.which(name), "/usr/bin/" + name):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise Unavailable(f"this system has no {name}")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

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
    """Serves folder on 127.0.0.1, on a port of the system's choosing, until stopped, with the
    extra headers given."""

    def __init__(self, folder, headers=None):
        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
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


class Browser:
    """A headless Chromium of its own (its own profile), in the given language and window size;
    .driver is Selenium's, .pid the process group of chromedriver and everything it started."""

    def __init__(self, language="en-US", size=(800, 600), extra=()):
        chromium = find_program("chromium", "CHROMIUM")
        chromedriver = find_program("chromedriver", "CHROMEDRIVER")
        self.profile = tempfile.mkdtemp(prefix="zrout-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        # (the machine reaches no network: without the background services' switches Chromium
        # tries and fails at every start)
        for switch in ["--headless=new", "--disable-gpu", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--disable-default-apps", "--mute-audio",
                       f"--user-data-dir={self.profile}", f"--lang={language}",
                       "--window-size=%d,%d" % size] + list(extra):
            options.add_argument(switch)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium will not start as root with it
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(chromedriver, popen_kw={"start_new_session": True})
        try:
            self.driver = webdriver.Chrome(service=self.service, options=options)
        except BaseException:
            self._kill()
            raise
        self.pid = self.service.process.pid

    def _kill(self):
        process = getattr(self.service, "process", None)
        if process:
            try:  # chromedriver, and whatever of the browser it left behind
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        shutil.rmtree(self.profile, True)

    def stop(self):
        try:
            self.driver.quit()
        finally:
            self._kill()

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)
