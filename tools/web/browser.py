"""Headless Chromium as a phone, driven through chromedriver, with the DevTools protocol beside it.

A small client for the page's own checks and figures: WebDriver calls over plain HTTP to a local
chromedriver, and DevTools commands through chromedriver's "goog/cdp/execute" (no WebSocket client
needed). The browser's processes are found below chromedriver's, for their CPU time and memory.
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import time
import urllib.error
import urllib.request

PHONE = {"width": 390, "height": 844, "pixelRatio": 3}
# The slow 4G line of the figures: 1.6 Mbps down, 750 kbps up, 150 ms round trip.
SLOW_4G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}


class BrowserError(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def tools():
    """(chromium, chromedriver) or None where either is missing."""
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    chromedriver = shutil.which("chromedriver")
    return (chromium, chromedriver) if chromium and chromedriver else None


class Browser:
    def __init__(self, profile, phone=PHONE, extra_args=()):
        found = tools()
        if not found:
            raise BrowserError("chromium and chromedriver are needed (bash scripts/setup.sh --web)")
        chromium, chromedriver = found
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
                    self.process.kill()
                    raise BrowserError("chromedriver did not start")
                time.sleep(0.1)
        options = {
            "binary": chromium,
            "args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--user-data-dir=" + profile, "--no-first-run",
                     "--window-size=%d,%d" % (phone["width"], phone["height"])] + list(extra_args),
            "mobileEmulation": {"deviceMetrics": dict(phone, touch=True)},
        }
        wanted = {"goog:chromeOptions": options, "goog:loggingPrefs": {"browser": "ALL"}}
        session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": wanted}})
        self.session = "/session/" + session["sessionId"]

    def call(self, method, path, body=None, timeout=120):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.load(answer).get("value")
        except urllib.error.HTTPError as e:
            raise BrowserError("webdriver %s %s: %s" % (method, path, e.read().decode(errors="replace")[:500]))
        except TimeoutError:
            raise BrowserError("webdriver %s %s: no answer within %.0f s" % (method, path, timeout))

    def open(self, url):
        self.call("POST", self.session + "/url", {"url": url})

    def run(self, script, *args):
        return self.call("POST", self.session + "/execute/sync", {"script": script, "args": list(args)})

    def cdp(self, command, params=None):
        return self.call("POST", self.session + "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", self.session + "/screenshot")))

    def console(self):
        """The browser console's entries since the last call: [{level, message}]."""
        return self.call("POST", self.session + "/se/log", {"type": "browser"}) or []

    def page(self):
        return self.run("var p = window.pairlink || {}; return {state: p.state, message: p.message,"
                        " firstFrameMs: p.firstFrameMs, build: p.build};") or {}

    def wait_for(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            last = self.page()
            if condition(last):
                return last
            time.sleep(0.05)
        raise BrowserError("%s did not happen within %.0f s (page: %s)" % (what, timeout, last))

    def wait_for_first_frame(self, timeout=60):
        page = self.wait_for(lambda p: p.get("firstFrameMs") is not None or p.get("state") == "error",
                             timeout, "the first frame")
        if page.get("state") == "error":
            raise BrowserError("the page stopped: %s" % page.get("message"))
        return page

    def processes(self):
        """The browser's process ids (everything below chromedriver)."""
        parents = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
        found, queue = [], [self.process.pid]
        while queue:
            pid = queue.pop()
            children = [child for child, parent in parents.items() if parent == pid]
            found.extend(children)
            queue.extend(children)
        return found

    def renderers(self):
        return [pid for pid in self.processes() if "--type=renderer" in _command_line(pid)]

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


def _command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def cpu_seconds(pids):
    """User and system CPU time of the processes, in seconds."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / ticks


def resident_mb(pids):
    """Resident memory of the processes (proportional share where the kernel tells it), in MB."""
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/smaps_rollup" % pid) as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        break
        except OSError:
            pass
    return total / 1024


# The bytes that arrived before the first frame: the page's own and every resource finished by then.
BYTES_BEFORE_FIRST_FRAME = """
var p = window.pairlink || {};
var until = p.firstFrameMs;
if (until === undefined) return null;
var nav = performance.getEntriesByType('navigation')[0];
var bytes = nav ? nav.transferSize : 0, files = [];
performance.getEntriesByType('resource').forEach(function(e) {
  if (e.responseEnd <= until) {
    bytes += e.transferSize;
    files.push([e.name.replace(location.origin + '/', '').split('?')[0], e.transferSize]);
  }
});
return {bytes: bytes, files: files, firstFrameMs: until};
"""
