"""What the browser tests share: the page served by the server scripts/web.sh starts, and Chromium as a
phone (390 x 844 CSS pixels, device pixel ratio 3, touch) driven through chromedriver's WebDriver
protocol, with the DevTools protocol reached through it for real input."""
import json
import os
import shutil
import socket
import subprocess
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SKIP = 77
PHONE = {"width": 390, "height": 844, "pixelRatio": 3}


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_tools():
    """Chromium and chromedriver, or None for each one missing."""
    return shutil.which("chromium") or shutil.which("chromium-browser"), shutil.which("chromedriver")


class PageServer:
    """The page folder served by `scripts/web.sh --serve-only`, on a free port of 127.0.0.1."""

    def __init__(self, page_dir, log_path):
        self.port = free_port()
        self.log = open(log_path, "w")
        self.process = subprocess.Popen(
            ["bash", os.path.join(SOURCE, "scripts", "web.sh"), "--serve-only", "--out", os.path.abspath(page_dir),
             "--port", str(self.port)], stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
            start_new_session=True)
        self.base = "http://127.0.0.1:%d/" % self.port
        deadline = time.monotonic() + 20
        while True:
            try:
                with urllib.request.urlopen(self.base + "index.html", timeout=2):
                    break
            except (OSError, urllib.error.URLError):
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise Failure("the page server did not start (see %s)" % log_path)
                time.sleep(0.1)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


class WebDriver:
    """The few WebDriver calls the tests need, over plain HTTP to a local chromedriver."""

    def __init__(self, chromedriver, chromium, profile, autoplay="no-user-gesture-required"):
        self.port = free_port()
        self.process = subprocess.Popen([chromedriver, "--port=%d" % self.port, "--allowed-ips=127.0.0.1"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        deadline = time.monotonic() + 20
        while True:
            try:
                self.call("GET", "/status")
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise Failure("chromedriver did not start")
                time.sleep(0.1)
        args = ["--headless=new", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-features=AutoplayIgnoreWebAudio", "--user-data-dir=" + profile, "--autoplay-policy=" + autoplay,
                "--window-size=%d,%d" % (PHONE["width"], PHONE["height"])]
        # Chromium refuses to start as root inside its sandbox; a player's browser keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        options = {"binary": chromium, "args": args,
                   "mobileEmulation": {"deviceMetrics": dict(PHONE, touch=True)}}
        session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "goog:chromeOptions": options, "goog:loggingPrefs": {"browser": "ALL"}}}})
        self.session = "/session/" + session["sessionId"]

    def call(self, method, path, body=None, timeout=60):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.load(answer).get("value")
        except urllib.error.HTTPError as e:
            raise Failure("webdriver %s %s: %s" % (method, path, e.read().decode(errors="replace")[:500]))

    def open(self, url):
        self.call("POST", self.session + "/url", {"url": url})

    def navigate(self, url):
        """Goes to the address from inside the page, as a link would: unlike a typed address, that counts as
        no gesture of the user's for the autoplay policy."""
        self.open("about:blank")
        self.run("window.location.href = arguments[0];", url)

    def back(self):
        self.call("POST", self.session + "/back", {})

    def run(self, script, *args):
        return self.call("POST", self.session + "/execute/sync", {"script": script, "args": list(args)})

    def cdp(self, command, params=None):
        """A DevTools protocol command, sent through chromedriver."""
        return self.call("POST", self.session + "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def console(self):
        """The browser's console lines since the last call: [{level, message}]."""
        return self.call("POST", self.session + "/se/log", {"type": "browser"}) or []

    def screenshot(self, path):
        import base64
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", self.session + "/screenshot")))

    def close(self):
        try:
            self.call("DELETE", self.session, timeout=10)
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def wait_until(driver, script, timeout, what):
    """Polls a script until it returns something true; that value."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = driver.run(script)
        if last:
            return last
        time.sleep(0.1)
    raise Failure("%s: not within %d s (last: %r)" % (what, timeout, last))


def check(condition, what):
    if not condition:
        raise Failure(what)
