"""WebDriver for Debian's Firefox ESR with nothing downloaded: a small HTTP endpoint on 127.0.0.1
that takes Selenium's W3C WebDriver commands and hands each to the Marionette server that Firefox
itself runs (firefox --marionette), whose commands are WebDriver's under names of their own."""

import http.server
import json
import re
import socket
import threading

# (method, path after /session/{id}, Marionette's command); {e} is an element's id
COMMANDS = [
    ("DELETE", "", "WebDriver:DeleteSession"),
    ("POST", "/url", "WebDriver:Navigate"),
    ("GET", "/url", "WebDriver:GetCurrentURL"),
    ("GET", "/title", "WebDriver:GetTitle"),
    ("POST", "/timeouts", "WebDriver:SetTimeouts"),
    ("POST", "/execute/sync", "WebDriver:ExecuteScript"),
    ("POST", "/execute/async", "WebDriver:ExecuteAsyncScript"),
    ("POST", "/element", "WebDriver:FindElement"),
    ("POST", "/elements", "WebDriver:FindElements"),
    ("GET", "/element/active", "WebDriver:GetActiveElement"),
    ("POST", "/element/{e}/click", "WebDriver:ElementClick"),
    ("POST", "/element/{e}/value", "WebDriver:ElementSendKeys"),
    ("GET", "/element/{e}/rect", "WebDriver:GetElementRect"),
    ("GET", "/element/{e}/text", "WebDriver:GetElementText"),
    ("GET", "/element/{e}/attribute/([^/]+)", "WebDriver:GetElementAttribute"),
    ("GET", "/element/{e}/property/([^/]+)", "WebDriver:GetElementProperty"),
    ("GET", "/element/{e}/css/([^/]+)", "WebDriver:GetElementCSSValue"),
    ("GET", "/element/{e}/computedlabel", "WebDriver:GetComputedLabel"),
    ("GET", "/element/{e}/computedrole", "WebDriver:GetComputedRole"),
    ("GET", "/element/{e}/enabled", "WebDriver:IsElementEnabled"),
    ("POST", "/actions", "WebDriver:PerformActions"),
    ("DELETE", "/actions", "WebDriver:ReleaseActions"),
    ("GET", "/screenshot", "WebDriver:TakeScreenshot"),
    ("GET", "/window/rect", "WebDriver:GetWindowRect"),
    ("POST", "/window/rect", "WebDriver:SetWindowRect"),
    ("GET", "/window", "WebDriver:GetWindowHandle"),
    ("GET", "/window/handles", "WebDriver:GetWindowHandles"),
    ("POST", "/window/new", "WebDriver:NewWindow"),
    ("POST", "/window", "WebDriver:SwitchToWindow"),
    ("DELETE", "/window", "WebDriver:CloseWindow"),
]
ROUTES = [(method, re.compile("^/session/[^/]+" + path.replace("{e}", "([^/]+)") + "$"), name)
          for method, path, name in COMMANDS]


class Marionette:
    """One connection to Firefox's Marionette server: a command at a time."""

    def __init__(self, port, seconds=30):
        self.socket = socket.create_connection(("127.0.0.1", port), seconds)
        self.socket.settimeout(None)
        self.buffer = b""
        self.next_id = 0
        self.lock = threading.Lock()
        self._read()  # the server's greeting

    def _read(self):
        while b":" not in self.buffer:
            self._more()
        length, _, rest = self.buffer.partition(b":")
        self.buffer = rest
        while len(self.buffer) < int(length):
            self._more()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def _more(self):
        chunk = self.socket.recv(65536)
        if not chunk:
            raise ConnectionError("Firefox closed Marionette's connection")
        self.buffer += chunk

    def send(self, name, parameters):
        """(error, result) of one command."""
        with self.lock:
            self.next_id += 1
            body = json.dumps([0, self.next_id, name, parameters]).encode()
            self.socket.sendall(str(len(body)).encode() + b":" + body)
            while True:
                kind, number, error, result = self._read()
                if kind == 1 and number == self.next_id:
                    return error, result

    def close(self):
        self.socket.close()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _answer(self, status, value):
        body = json.dumps({"value": value}).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def _command(self, method):
        length = int(self.headers.get("Content-Length") or 0)
        parameters = json.loads(self.rfile.read(length) or b"{}") if length else {}
        marionette = self.server.marionette
        if method == "POST" and self.path == "/session":
            error, result = marionette.send("WebDriver:NewSession",
                                            parameters.get("capabilities", {}).get(
                                                "alwaysMatch", {}))
            return self._reply(error, {"value": result})
        for route_method, pattern, name in ROUTES:
            found = pattern.match(self.path)
            if route_method == method and found:
                groups = found.groups()
                if groups:
                    parameters["id"] = groups[0]
                if len(groups) > 1:
                    parameters["propertyName" if "/css/" in self.path else "name"] = groups[1]
                if name == "WebDriver:TakeScreenshot":
                    parameters = {"full": False, "hash": False}
                error, result = marionette.send(name, parameters)
                return self._reply(error, result)
        self._answer(404, {"error": "unknown command", "message": f"{method} {self.path}",
                           "stacktrace": ""})

    def _reply(self, error, result):
        if error:
            return self._answer(500, {"error": error.get("error", "unknown error"),
                                      "message": error.get("message", ""),
                                      "stacktrace": error.get("stacktrace", "")})
        value = result.get("value") if isinstance(result, dict) and "value" in result else result
        self._answer(200, value if value != {} else None)

    def do_GET(self):
        self._command("GET")

    def do_POST(self):
        self._command("POST")

    def do_DELETE(self):
        self._command("DELETE")


class Bridge:
    """Serves WebDriver on 127.0.0.1 for the Firefox whose Marionette listens on port."""

    def __init__(self, port):
        self.marionette = Marionette(port)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.marionette = self.marionette
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.httpd.server_port}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.marionette.close()
