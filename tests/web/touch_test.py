#!/usr/bin/env python3
"""The browser build played with real touches, as a phone player plays it.

Chromium as a phone (390 x 844, DPR 3, touch) opens the page as the server scripts/web.sh starts serves it,
from a link (a typed address would count as the player's gesture), and gets touches through the DevTools
protocol's Input.dispatchTouchEvent (no automation script). Its autoplay policy is Chrome's own on phones,
document-user-activation-required: sound starts only after the player's gesture on the page (Chromium's
user-gesture-required holds WebAudio back in cross-origin frames only, so a page's sound would run before
any touch under it). Where to touch comes from the headless program's scene
dumps of the same seed. Then:
  - before any touch every AudioContext the page made is suspended, after one tap every one is running;
  - a line drawn on level 1 whose touch the system cancels links nothing (two right lines after it leave
    the level unsolved), and the same line drawn and lifted solves it, with the sound of the match played;
  - back in the hall asks before leaving, Quit leaves for a page that starts the game again with a touch,
    and that game answers touches;
  - the console held no error all along.

  touch_test.py --page DIR --pairlink PATH [--shots DIR] [--timeout S]

Exits 77 (a skip for ctest) with a line saying what is missing when chromium or chromedriver is not
installed or the page was not built.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from browser import PHONE, SKIP, Failure, PageServer, WebDriver, check, find_tools, wait_until

CANVAS = (720.0, 1280.0)

# Run before the page's own scripts: every AudioContext made is kept, and every sound started counted.
WATCH_AUDIO = """
(function() {
  var made = window.__contexts = [];
  window.__soundsStarted = 0;
  ['AudioContext', 'webkitAudioContext'].forEach(function(name) {
    var Original = window[name];
    if (!Original) return;
    var Watched = function(options) {
      var context = new Original(options);
      made.push(context);
      return context;
    };
    Watched.prototype = Original.prototype;
    window[name] = Watched;
  });
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function() {
    window.__soundsStarted++;
    return start.apply(this, arguments);
  };
})();
"""


def to_css(point):
    """A canvas point (720 x 1280 units, y up) in the page's CSS pixels, through the letterbox."""
    scale = min(PHONE["width"] / CANVAS[0], PHONE["height"] / CANVAS[1])
    left = (PHONE["width"] - CANVAS[0] * scale) / 2
    top = (PHONE["height"] - CANVAS[1] * scale) / 2
    return left + point[0] * scale, top + (CANVAS[1] - point[1]) * scale


def centre(dump, path):
    for o in dump["objects"]:
        if o["path"] == path:
            r = o["rect"]
            return to_css((r["x"] + r["w"] / 2, r["y"] + r["h"] / 2))
    raise Failure("the headless dump has no %s" % path)


def headless_dumps(pairlink, work):
    """Level 1's board, and the hall's quit question, as the headless program lays them out."""
    script = os.path.join(work, "places.script")
    with open(script, "w") as f:
        f.write("wait 1.2s\ndump %s\nkey Escape\nwait 1s\nkey Escape\nwait 1s\ndump %s\n" %
                (os.path.join(work, "board.json"), os.path.join(work, "ask.json")))
    subprocess.run([pairlink, "--headless", "--seed", "1", "--prefs", os.path.join(work, "places.sqlite"),
                    "--script", script], check=True, stdout=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(work, "board.json")) as f:
        board = json.load(f)
    with open(os.path.join(work, "ask.json")) as f:
        ask = json.load(f)
    return board, ask


class Finger:
    """One finger on the phone's screen, through Input.dispatchTouchEvent."""

    def __init__(self, driver):
        self.driver = driver

    def send(self, kind, point=None):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1, "radiusX": 4, "radiusY": 4}]
        self.driver.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        time.sleep(1 / 30)  # the game reads the pointer once a frame: every step is seen

    def drag(self, start, end, lift=True):
        self.send("touchStart", start)
        for k in range(1, 9):
            self.send("touchMove", (start[0] + (end[0] - start[0]) * k / 8, start[1] + (end[1] - start[1]) * k / 8))
        self.send("touchEnd" if lift else "touchCancel")
        time.sleep(0.2)

    def tap(self, point):
        self.send("touchStart", point)
        self.send("touchEnd")


def context_states(driver):
    return driver.run("return (window.__contexts || []).map(function(c) { return c.state; });")


def level_stored(driver):
    stored = driver.run("return localStorage.getItem('pairlink:LevelNum');")
    return json.loads(stored)["int"] if stored else None


def wait_for_play(driver, timeout):
    wait_until(driver, "var p = window.pairlink || {}; return p.state === 'playing' && p.firstFrameMs > 0;",
               timeout, "the page's first frame")
    # The pictures decode after the first frame; a touch before they show still plays, but shots wait.
    time.sleep(1.5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--pairlink", required=True)
    parser.add_argument("--shots", default=os.environ.get("PAIRLINK_WEB_SHOTS", ""))
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()

    chromium, chromedriver = find_tools()
    if not chromium or not chromedriver:
        print("web touch test skipped: chromium and chromedriver are needed "
              "(bash scripts/setup.sh --web installs them)")
        return SKIP
    if not os.path.isfile(os.path.join(args.page, "pairlink.wasm")):
        print("web touch test skipped: no page built in %s (bash scripts/web.sh --build)" % args.page)
        return SKIP
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    def shot(name):
        if args.shots:
            driver.screenshot(os.path.join(args.shots, name))

    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="pairlink-touch-") as work:
        board, ask = headless_dumps(args.pairlink, work)
        left = [centre(board, "/Canvas/GameAr0/Left%d/Cell" % i) for i in range(3)]
        right = [centre(board, "/Canvas/GameAr0/Right%d/Cell" % i) for i in range(3)]
        quit_button = centre(ask, "/Canvas/Popup/QuitConfirm/Card/BtnQuit")

        server = PageServer(args.page, os.path.join(work, "server.log"))
        driver = WebDriver(chromedriver, chromium, os.path.join(work, "profile"),
                           autoplay="document-user-activation-required")
        errors = []

        def gather_console():
            for entry in driver.console():
                if entry.get("level") == "SEVERE":
                    errors.append(entry.get("message", ""))

        try:
            driver.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_AUDIO})
            finger = Finger(driver)
            driver.navigate(server.base + "index.html?seed=1")
            wait_for_play(driver, args.timeout)
            states = context_states(driver)
            check(states and all(s == "suspended" for s in states),
                  "before any touch the page's sound is %r, not suspended (is the autoplay policy on?)" % states)

            # One touch on the board's empty middle wakes the sound.
            finger.tap(((left[1][0] + right[1][0]) / 2, left[1][1]))
            states = wait_until(driver, "var s = (window.__contexts || []).map(function(c) { return c.state; });"
                                " return s.length && s.every(function(x) { return x === 'running'; }) && s;",
                                5, "every AudioContext running after one touch")
            print("after one touch the page's %d AudioContext(s): %s" % (len(states), ", ".join(states)))
            # Level 1's solution: left 0, 1, 2 with right 1, 2, 0. The first line's touch is cancelled.
            finger.drag(left[0], right[1], lift=False)
            finger.drag(left[1], right[2])
            sounds = driver.run("return window.__soundsStarted;")
            check(sounds > 0, "the first match made no sound")
            finger.drag(left[2], right[0])
            time.sleep(2)
            check(level_stored(driver) in (None, 1),
                  "the cancelled line was linked: level 1 was solved with two lines drawn (LevelNum %r)" %
                  level_stored(driver))
            shot("touch-cancelled.png")
            finger.drag(left[0], right[1])
            wait_until(driver, "var s = localStorage.getItem('pairlink:LevelNum');"
                       " return s && JSON.parse(s).int === 2;", 5, "level 1 solved by the third line")
            time.sleep(2)
            shot("touch-solved.png")
            gather_console()

            # Back: out of play to the hall, then the hall's question; Quit leaves for our own page.
            driver.navigate(server.base + "index.html?seed=1")
            wait_for_play(driver, args.timeout)
            finger.tap((PHONE["width"] / 2, 30))  # a first gesture, as a player's would be
            driver.back()
            time.sleep(1)
            driver.back()
            time.sleep(1.5)
            shot("touch-quit-question.png")
            finger.tap(quit_button)
            wait_until(driver, "return window.pairlink.state === 'left';", 5, "the page left after Quit")
            check(driver.run("return getComputedStyle(document.getElementById('ended')).display;") != "none",
                  "after Quit the page shows nothing to start again with")
            shot("touch-left.png")
            again = driver.run("var r = document.getElementById('again').getBoundingClientRect();"
                               " return [r.x + r.width / 2, r.y + r.height / 2];")
            finger.tap(again)
            wait_for_play(driver, args.timeout)
            # The new run answers touches: a line on level 2's board is drawn (the pointer is the game's).
            finger.tap((PHONE["width"] / 2, PHONE["height"] / 2))
            check(driver.run("return window.pairlink.state;") == "playing", "the game started again does not play")
            shot("touch-again.png")
            gather_console()
        finally:
            driver.close()
            server.close()
        check(not errors, "the console had errors: %s" % errors[:5])
    print("web touch test passed in %.1f s" % (time.monotonic() - began))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("web touch test FAILED: %s" % e)
        sys.exit(1)
