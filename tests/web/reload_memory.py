#!/usr/bin/env python3
"""Measures what reloads of the page in one tab leave behind (a measurement, not a test).

The page, served by scripts/web.sh, is opened in headless Chromium as a phone and reloaded ten times; after
each load's first frame (and a garbage collection) it prints the first frame's time, the page's JavaScript
heap and the resident memory of every renderer process. With --keep-on-leave the page's clean-up on
leaving is kept from running, to compare against.

  reload_memory.py --page DIR [--reloads N] [--keep-on-leave]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from phone import Failure, PageServer, WebDriver, find_tools, wait_until

# Stands the page's "pagehide" clean-up down, for the comparison.
NO_CLEANUP = """
(function() {
  var add = window.addEventListener;
  window.addEventListener = function(type) {
    if (type === 'pagehide') return;
    return add.apply(this, arguments);
  };
})();
"""


def renderer_rss_mb(profile):
    """Resident memory of the renderer processes of the Chromium that uses `profile`, in MB."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmdline = f.read().decode(errors="replace")
            if "--type=renderer" not in cmdline or profile not in cmdline:
                continue
            with open("/proc/%s/status" % pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        total += int(line.split()[1])
        except OSError:
            continue
    return total / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--reloads", type=int, default=10)
    parser.add_argument("--keep-on-leave", action="store_true")
    args = parser.parse_args()
    chromium, chromedriver = find_tools()
    if not chromium or not chromedriver:
        print("reload_memory: chromium and chromedriver are needed (bash scripts/setup.sh --web)")
        return 2
    with tempfile.TemporaryDirectory(prefix="pairlink-reloads-") as work:
        server = PageServer(args.page, os.path.join(work, "server.log"))
        profile = os.path.join(work, "profile")
        driver = WebDriver(profile, autoplay="no-user-gesture-required")
        try:
            if args.keep_on_leave:
                driver.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": NO_CLEANUP})
            driver.open(server.base + "index.html?seed=1")
            print("load  first frame ms  JS heap MB  renderers MB")
            for load in range(args.reloads + 1):
                if load > 0:
                    driver.run("window.location.reload();")
                    time.sleep(0.3)
                first = wait_until(driver, "var p = window.pairlink || {}; return p.firstFrameMs;", 60,
                                   "the first frame of load %d" % load)
                time.sleep(1.5)
                driver.cdp("HeapProfiler.collectGarbage")
                driver.cdp("Performance.enable")
                metrics = {m["name"]: m["value"] for m in driver.cdp("Performance.getMetrics")["metrics"]}
                heap = metrics.get("JSHeapUsedSize", 0) / 1e6
                print("%4d  %14.0f  %10.1f  %12.1f" % (load, first, heap, renderer_rss_mb(profile)))
        finally:
            driver.close()
            server.close()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("reload_memory: %s" % e)
        sys.exit(1)
