#!/usr/bin/env python3
"""The browser build played with real touches, as a phone player plays it.

Chromium as a phone (390 x 844, DPR 3, touch), started with --autoplay-policy=user-gesture-required, opens
the page as the server scripts/web.sh starts serves it (compressed, with its headers and its service
worker), from a link (a typed address would count as the player's gesture), and gets touches through the
DevTools protocol's Input.dispatchTouchEvent (no automation script). Where to touch comes from the headless
program's scene dumps of the same seed. Then:
  - after one touch every AudioContext the page made is running; where the browser had started them before
    any touch (that policy holds WebAudio back in cross-origin frames only), a second browser with Chrome's
    own policy, document-user-activation-required, shows them suspended before the touch;
  - the bars beside the game are its sky's colours, not black;
  - a line drawn on level 1 whose touch the system cancels links nothing (two right lines after it leave
    the level unsolved), and the same line drawn and lifted solves it, with the sound of the match played;
  - the hall's back action never leaves a page that ignores taps: back opens the question "Leave
    Pairlink?", back again or Stay closes it, Quit leaves for a page of our own whose Play again starts a
    game that answers back and taps again;
  - with the server gone, a reload reaches the first frame from the service worker's copy;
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

from phone import PHONE, SKIP, Failure, PageServer, WebDriver, check, find_tools, wait_until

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


ALL_RUNNING = ("var s = (window.__contexts || []).map(function(c) { return c.state; });"
               " return s.length && s.every(function(x) { return x === 'running'; }) && s;")

# The mean brightness (0..255) of a band of the canvas's pixels, rows `top`..`bottom` of the page in CSS px.
BAND_BRIGHTNESS = """
var c = document.getElementById('canvas');
if (!c || !c.width || getComputedStyle(c).display === 'none') return -1;
var k = c.width / c.clientWidth;
var y0 = Math.round(arguments[0] * k), y1 = Math.round(arguments[1] * k);
var d = c.getContext('2d').getImageData(0, y0, c.width, Math.max(1, y1 - y0)).data;
var sum = 0, n = 0;
for (var i = 0; i < d.length; i += 4 * 7) { sum += (d[i] + d[i + 1] + d[i + 2]) / 3; n++; }
return sum / Math.max(n, 1);
"""

# The colour of the canvas's pixel at the page's CSS point (x, y).
PIXEL = """
var c = document.getElementById('canvas');
var k = c.width / c.clientWidth;
return Array.from(c.getContext('2d').getImageData(Math.round(arguments[0] * k), Math.round(arguments[1] * k), 1, 1).data);
"""


def gap_above_game():
    """CSS pixels between the page's top and the letterboxed game (the bar's height)."""
    scale = min(PHONE["width"] / CANVAS[0], PHONE["height"] / CANVAS[1])
    return (PHONE["height"] - CANVAS[1] * scale) / 2


class Question:
    """Whether the hall's quit question is up, from the canvas: its backdrop dims the whole game."""

    def __init__(self, driver):
        self.driver = driver
        top = gap_above_game()
        self.band = (top + 20, top + 70)  # a strip of the game's top, away from the question's card
        self.bright = None

    def brightness(self):
        return self.driver.run(BAND_BRIGHTNESS, *self.band)

    def learn_hall(self):
        self.bright = self.brightness()
        check(self.bright > 100, "the hall's top is drawn dark (%r): nothing to compare with" % self.bright)

    def wait(self, up, what, timeout=5):
        deadline = time.monotonic() + timeout
        seen = None
        while time.monotonic() < deadline:
            seen = self.brightness()
            if seen >= 0 and (seen < 0.75 * self.bright) == up:
                return
            time.sleep(0.1)
        raise Failure("%s: the question is %s (brightness %r of the hall's %r)" %
                      (what, "not up" if up else "still up", seen, self.bright))


def back_and_wait(driver, question, up, what):
    driver.back()
    question.wait(up, what)


def check_bars(driver):
    top = gap_above_game()
    check(top >= 4, "the phone's window leaves no bar above the game (%.1f px)" % top)
    for at in ((PHONE["width"] / 2, top / 2), (PHONE["width"] / 2, PHONE["height"] - top / 2)):
        pixel = driver.run(PIXEL, *at)
        check(min(pixel[:3]) > 150, "the bar at %r is drawn %r, not in the game's colours" % (at, pixel))


def first_touch_wakes_sound(driver, finger, base, left, right, timeout, require_suspended):
    """Opens the page from a link, touches the board's empty middle once; the states before and after."""
    driver.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_AUDIO})
    driver.navigate(base + "index.html?seed=1")
    wait_for_play(driver, timeout)
    before = context_states(driver)
    check(before, "the page made no AudioContext")
    if require_suspended:
        check(all(s == "suspended" for s in before),
              "before any touch the page's sound is %r, not suspended (is the autoplay policy on?)" % before)
    finger.tap(((left[1][0] + right[1][0]) / 2, left[1][1]))
    after = wait_until(driver, ALL_RUNNING, 5, "every AudioContext running after one touch")
    return before, after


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

    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="pairlink-touch-") as work:
        board, ask = headless_dumps(args.pairlink, work)
        left = [centre(board, "/Canvas/GameAr0/Left%d/Cell" % i) for i in range(3)]
        right = [centre(board, "/Canvas/GameAr0/Right%d/Cell" % i) for i in range(3)]
        quit_button = centre(ask, "/Canvas/Popup/QuitConfirm/Card/BtnQuit")
        stay_button = centre(ask, "/Canvas/Popup/QuitConfirm/Card/BtnStay")

        server = PageServer(args.page, os.path.join(work, "server.log"))
        errors = []

        def gather_console(driver):
            for entry in driver.console():
                if entry.get("level") == "SEVERE":
                    errors.append(entry.get("message", ""))

        driver = WebDriver(os.path.join(work, "profile"), autoplay="user-gesture-required")

        def shot(name):
            if args.shots:
                driver.screenshot(os.path.join(args.shots, name))

        try:
            finger = Finger(driver)
            before, after = first_touch_wakes_sound(driver, finger, server.base, left, right, args.timeout, False)
            print("sound: %d AudioContext(s) %s before the first touch, %s after it" %
                  (len(after), ", ".join(before), ", ".join(after)))
            check_bars(driver)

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
            gather_console(driver)

            # The hall's back action: every state it leads to answers the next back or tap.
            driver.navigate(server.base + "index.html?seed=1")
            wait_for_play(driver, args.timeout)
            finger.tap((PHONE["width"] / 2, 30))  # a first gesture, as a player's would be
            question = Question(driver)
            driver.back()  # out of play, to the hall
            time.sleep(1.5)
            question.learn_hall()
            back_and_wait(driver, question, True, "back in the hall")
            shot("touch-quit-question.png")
            back_and_wait(driver, question, False, "back again over the question")
            back_and_wait(driver, question, True, "back in the hall after the question closed")
            finger.tap(stay_button)
            question.wait(False, "Stay tapped")
            back_and_wait(driver, question, True, "back in the hall after Stay")
            finger.tap(quit_button)
            wait_until(driver, "return window.pairlink.state === 'left';", 5, "the page left after Quit")
            check(driver.run("return getComputedStyle(document.getElementById('ended')).display;") != "none",
                  "after Quit the page shows nothing to start again with")
            shot("touch-left.png")
            again = driver.run("var r = document.getElementById('again').getBoundingClientRect();"
                               " return [r.x + r.width / 2, r.y + r.height / 2];")
            finger.tap(again)
            wait_for_play(driver, args.timeout)
            finger.tap((PHONE["width"] / 2, 30))
            driver.back()
            time.sleep(1.5)
            question = Question(driver)
            question.learn_hall()
            back_and_wait(driver, question, True, "back in the hall of the game started again")
            finger.tap(stay_button)
            question.wait(False, "Stay tapped in the game started again")
            shot("touch-again.png")
            gather_console(driver)

            # Offline: the service worker's copy, once it holds the page and what it waits for.
            wait_until(driver, "return !!navigator.serviceWorker.controller;", args.timeout,
                       "a service worker controlling the page")
            wait_until(driver, "var b = JSON.parse(document.getElementById('build').textContent);"
                       " return caches.open('pairlink-' + b.id).then(function(c) { return c.keys(); })"
                       ".then(function(k) { return k.length >= Object.keys(b.waitFor).length + 1; });",
                       args.timeout, "the page's offline copy")
            server.close()
            server = None
            driver.run("window.location.reload();")
            wait_for_play(driver, args.timeout)
            check(level_stored(driver) == 2, "offline, the reload lost the progress (LevelNum %r)" %
                  level_stored(driver))
            print("offline: the reload reached its first frame at %.0f ms" %
                  driver.run("return window.pairlink.firstFrameMs;"))
            gather_console(driver)
        finally:
            driver.close()
            if server:
                server.close()

        if not all(s == "suspended" for s in before):
            # The browser let the sound start before any touch: Chrome's own policy shows the touch wakes it.
            server = PageServer(args.page, os.path.join(work, "server-default.log"))
            driver = WebDriver(os.path.join(work, "profile-default"), autoplay="document-user-activation-required")
            try:
                before, after = first_touch_wakes_sound(driver, Finger(driver), server.base, left, right,
                                                        args.timeout, True)
                print("sound under Chrome's own policy: %s before the first touch, %s after it" %
                      (", ".join(before), ", ".join(after)))
                gather_console(driver)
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
