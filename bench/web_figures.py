#!/usr/bin/env python3
"""The browser build's figures, one column per built page, in one run (see bench/web-figures.sh).

  web_figures.py --page DIR [--page DIR ...] [--idle S] [--idle-runs N] [--reloads N]

For each page, served by tools/web/serve.py on 127.0.0.1 and opened in headless Chromium as a phone
(390 x 844, DPR 3, touch):
  - a first visit on an emulated slow 4G line (DevTools Network.emulateNetworkConditions: 1.6 Mbps down,
    150 ms round trip, the browser's cache off): the bytes that arrived before the first frame, and when
    that frame came; then the same for the next visit on that line (from the offline copy, if any);
  - the share of one core that the browser's processes use while level 1, and then the hall, are left
    alone (after they settle), beside the same for a blank page, and the page's main-thread script time
    per second on level 1 (what drawing its frames costs);
  - the renderer's memory (proportional set size) after the first load and after N reloads in one tab.
These are measurements for a person to read, not a test: nothing here passes or fails.
"""
import argparse
import os
import statistics
import sys
import tempfile
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "web"))
import browser  # noqa: E402
import serve  # noqa: E402

HALL_SCRIPT = "wait 1.2s\ntap @/Canvas/GameScreen/BtnBack\nwait 1s\n"


def idle_share(b, url, settle, seconds, script=None):
    """The browser's CPU time per second of wall time while the page at url is left alone."""
    if script is not None:
        url += ("&" if "?" in url else "?") + urllib.parse.urlencode({"script": script})
    b.open(url)
    if url != "about:blank":
        b.wait_for_first_frame(60)
        if script is not None:
            b.wait_for(lambda p: p.get("state") in ("done", "error"), 60, "the script's end")
        wait_for_offline_copy(b, 120)
    time.sleep(settle)
    pids = b.processes()
    b.cdp("Performance.enable")
    began, cpu, script = time.monotonic(), browser.cpu_seconds(pids), script_seconds(b)
    time.sleep(seconds)
    wall = time.monotonic() - began
    return (browser.cpu_seconds(pids) - cpu) / wall, (script_seconds(b) - script) / wall


# How many of the build's pictures the offline copy still lacks (-1: the page keeps none).
PICTURES_MISSING = """
var build = document.getElementById('build');
if (!build || !window.caches || !navigator.serviceWorker) return -1;
build = JSON.parse(build.textContent);
if (!build.pictures) return -1;
return caches.open('pairlink-' + build.id).then(function(cache) { return cache.keys(); }).then(function(keys) {
  var cached = keys.filter(function(request) { return request.url.indexOf('/pictures/') >= 0; }).length;
  return Math.max(0, build.pictures.length - cached);
});
"""


# How many English spoken lines the offline copy holds.
VOICES_CACHED = """
var build = document.getElementById('build');
if (!build || !window.caches) return 0;
build = JSON.parse(build.textContent);
return caches.open('pairlink-' + build.id).then(function(cache) { return cache.keys(); }).then(function(keys) {
  return keys.filter(function(request) { return request.url.indexOf('/voices/en/') >= 0; }).length;
});
"""
# The page's spoken lines in English (the page's language), set per page measured: the worker fetches
# them after the pictures.
voices_served = 0


def wait_for_offline_copy(b, timeout):
    """Until the service worker has fetched the pictures the first screens did not need and the spoken
    lines: that happens once per build, and the download is not what the page costs when left alone."""
    deadline = time.monotonic() + timeout
    while b.run(PICTURES_MISSING) > 0 or b.run(VOICES_CACHED) < voices_served:
        if time.monotonic() > deadline:
            print("web figures: the offline copy is still incomplete; measuring anyway", file=sys.stderr)
            return
        time.sleep(0.5)


def script_seconds(b):
    """The page's main-thread script time so far (DevTools Performance.getMetrics)."""
    metrics = {m["name"]: m["value"] for m in b.cdp("Performance.getMetrics")["metrics"]}
    return metrics.get("ScriptDuration", 0.0)


def figures(page, idle, idle_runs, reloads):
    global voices_served
    folder = os.path.join(page, "voices", "en")
    voices_served = len(os.listdir(folder)) if os.path.isdir(folder) else 0
    server = serve.make_server(page)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html?seed=1" % server.server_address[1]
    result = {}
    try:
        with tempfile.TemporaryDirectory(prefix="pairlink-figures-") as work:
            b = browser.Browser(os.path.join(work, "slow"))
            try:
                b.cdp("Network.enable")
                b.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
                b.cdp("Network.emulateNetworkConditions", browser.SLOW_4G)
                b.open(url)
                b.wait_for_first_frame(120)
                loaded = b.run(browser.BYTES_BEFORE_FIRST_FRAME)
                result["bytes"] = loaded["bytes"]
                result["first_frame_s"] = loaded["firstFrameMs"] / 1000
                # The next visit on the same line, from the offline copy where the page keeps one.
                time.sleep(5)
                origin = b.run("return performance.timeOrigin;")
                b.run("location.reload();")
                b.wait_for(lambda p: b.run("return performance.timeOrigin;") != origin and
                           p.get("firstFrameMs") is not None, 120, "the second visit's first frame")
                again = b.run(browser.BYTES_BEFORE_FIRST_FRAME)
                result["bytes_again"] = again["bytes"]
                result["first_frame_again_s"] = again["firstFrameMs"] / 1000
            finally:
                b.close()

            # A busy machine moves these by a few percent of a core: each run is a fresh browser.
            for key in ("cpu_blank", "cpu_level1", "script_level1", "cpu_hall"):
                result[key] = []
            for run in range(idle_runs):
                b = browser.Browser(os.path.join(work, "idle%d" % run))
                try:
                    result["cpu_blank"].append(idle_share(b, "about:blank", 2, idle)[0])
                    cpu, script = idle_share(b, url, 3, idle)
                    result["cpu_level1"].append(cpu)
                    result["script_level1"].append(script)
                    result["cpu_hall"].append(idle_share(b, url, 2, idle, HALL_SCRIPT)[0])
                finally:
                    b.close()

            b = browser.Browser(os.path.join(work, "reloads"))
            try:
                b.open(url)
                b.wait_for_first_frame(60)
                time.sleep(1)
                result["memory_first"] = browser.resident_mb(b.renderers())
                for _ in range(reloads):
                    origin = b.run("return performance.timeOrigin;")
                    b.run("location.reload();")
                    b.wait_for(lambda p: b.run("return performance.timeOrigin;") != origin and
                               p.get("firstFrameMs") is not None, 60, "the reload's first frame")
                    time.sleep(1)
                result["memory_reloaded"] = browser.resident_mb(b.renderers())
                result["first_frame_last_reload_s"] = b.page()["firstFrameMs"] / 1000
            finally:
                b.close()
    finally:
        server.shutdown()
    return result


def shares(values):
    """One run's share, or the least and the median of several."""
    if len(values) == 1:
        return "%.1f %%" % (100 * values[0])
    return "%.1f / %.1f %%" % (100 * min(values), 100 * statistics.median(values))


ROWS = [
    ("bytes before the first frame", "bytes", lambda v: "%.0f KB" % (v / 1000)),
    ("first frame, slow 4G (1.6 Mbps, 150 ms)", "first_frame_s", lambda v: "%.2f s" % v),
    ("bytes before it, next visit", "bytes_again", lambda v: "%.0f KB" % (v / 1000)),
    ("first frame, slow 4G, next visit", "first_frame_again_s", lambda v: "%.2f s" % v),
    ("CPU, blank page", "cpu_blank", shares),
    ("CPU, level 1 left alone", "cpu_level1", shares),
    ("CPU, hall left alone", "cpu_hall", shares),
    ("page script, level 1 left alone", "script_level1", lambda v: "%.0f ms/s" % (1000 * statistics.median(v))),
    ("renderer memory, first load", "memory_first", lambda v: "%.0f MB" % v),
    ("renderer memory, after the reloads", "memory_reloaded", lambda v: "%.0f MB" % v),
    ("first frame of the last reload (local)", "first_frame_last_reload_s", lambda v: "%.2f s" % v),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", action="append", required=True, help="a built page folder (repeatable)")
    parser.add_argument("--idle", type=float, default=10, help="seconds of each idle measurement")
    parser.add_argument("--idle-runs", type=int, default=1,
                        help="idle measurements per page; more than one prints the least and the median")
    parser.add_argument("--reloads", type=int, default=10)
    args = parser.parse_args()
    if not browser.tools():
        print("web figures: chromium and chromedriver are needed (bash scripts/setup.sh --web)")
        return 1
    columns = []
    for page in args.page:
        if not os.path.isfile(os.path.join(page, "index.html")):
            print("web figures: %s holds no built page" % page)
            return 1
        print("measuring %s ..." % page, file=sys.stderr, flush=True)
        columns.append(figures(page, args.idle, max(1, args.idle_runs), args.reloads))
    runs = ", least / median of %d" % args.idle_runs if args.idle_runs > 1 else ""
    title = "(%d reloads, %.0f s idle%s)" % (args.reloads, args.idle, runs)
    width = max([len(label) for label, _, _ in ROWS] + [len(title)]) + 2
    names = [os.path.basename(os.path.normpath(p)) or p for p in args.page]
    print("%-*s" % (width, title) +
          "".join("%16s" % n[:15] for n in names))
    for label, key, show in ROWS:
        print("%-*s" % (width, label) + "".join("%16s" % show(c[key]) for c in columns))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except browser.BrowserError as e:
        print("web figures: %s" % e)
        sys.exit(1)
