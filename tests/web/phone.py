"""What the browser tests share: the page served by the server scripts/web.sh starts, and Chromium as a
phone (390 x 844 CSS pixels, device pixel ratio 3, touch) driven through chromedriver's WebDriver
protocol, with the DevTools protocol reached through it for real input (tools/web/browser.py)."""
import os
import shutil
import socket
import sys
import subprocess
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "web"))
import browser as tools_browser  # noqa: E402

SKIP = 77
PHONE = tools_browser.PHONE

Failure = tools_browser.BrowserError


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


class WebDriver(tools_browser.Browser):
    """The house's phone browser (tools/web/browser.py) with its sound policy chosen, and the moves of a
    player who follows a link and presses the back button."""

    def __init__(self, profile, autoplay):
        args = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-features=AutoplayIgnoreWebAudio", "--autoplay-policy=" + autoplay]
        super().__init__(profile, extra_args=args)

    def navigate(self, url):
        """Goes to the address from inside the page, as a link would: unlike a typed address, that counts as
        no gesture of the user's for the autoplay policy."""
        self.open("about:blank")
        self.run("window.location.href = arguments[0];", url)

    def back(self):
        self.call("POST", self.session + "/back", {})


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
