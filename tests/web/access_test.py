#!/usr/bin/env python3
"""The page as a screen reader user meets it, in headless Chromium as a phone (no automation script).

  - the accessibility tree (Accessibility.getFullAXTree) holds a button for each of level 1's pictures,
    named as the game speaks it, and for the game screen's buttons, each lying where the canvas draws it;
  - the live region says the level's tip at the start, and a picture's name after a real touch on it;
  - Tab moves the game's focus (the scene dump's `focus`) and the page's focus to the same element;
    focusing an element from the page moves the game's focus there; a screen reader's activation (a click
    on the element) presses the game's button;
  - the spoken lines are fetched when first said (the tip at the start, the cow's name at its touch) and
    decoded, and the service worker's offline copy then holds every one of them;
  - a page played in Spanish says the Spanish tip (its speak button activated) and fetches its line;
  - a reduced-motion system (Emulation.setEmulatedMedia) starts a new player with calm motion on; a choice
    already stored stays, and without the wish calm motion starts off;
  - the console held no error all along.

  access_test.py --page DIR --pairlink PATH [--timeout S]

Exits 77 (a skip for ctest) when chromium or chromedriver is not installed or the page was not built.
"""
import argparse
import json
import os
import sys
import tempfile
import time

from phone import HERE, SKIP, Failure, PageServer, WebDriver, check, find_tools, wait_until
from touch_test import Finger, centre, headless_dumps, to_css, wait_for_play

def catalogue(language):
    with open(os.path.join(HERE, "..", "..", "assets", "text", language + ".json")) as f:
        return json.load(f)["texts"]


TEXTS = catalogue("en")

# The layer's elements: name, centre in CSS pixels, and whether it has the page's focus.
ELEMENTS = """
return Array.from(document.querySelectorAll('#access button')).map(function(e) {
  var r = e.getBoundingClientRect();
  return {name: e.textContent, x: r.x + r.width / 2, y: r.y + r.height / 2,
          focused: document.activeElement === e};
});
"""
# The layer's element named arguments[0].
NAMED = ("var n = arguments[0]; Array.from(document.querySelectorAll('#access button'))"
         ".find(function(e) { return e.textContent === n; })")


def spoken_has(text, last=False):
    """A script: the live region's text once it holds `text` (as its last line), else null."""
    line = "s.lastChild && s.lastChild.textContent === t" if last else "s.textContent.indexOf(t) >= 0"
    return ("var s = document.getElementById('spoken'), t = %s; return s && %s ? s.textContent : null;" %
            (json.dumps(text), line))


def stored(driver, key):
    value = driver.run("return localStorage.getItem(arguments[0]);", "pairlink:" + key)
    return json.loads(value)["int"] if value else None


def live_dump(driver):
    driver.run("window.pairlink.requestDump();")
    text = wait_until(driver, "return window.pairlink.outputs['/out/live.json'] || null;", 10,
                      "the page's scene dump")
    return json.loads(text)


def near(a, b, within=3.0):
    return abs(a[0] - b[0]) <= within and abs(a[1] - b[1]) <= within


def element_at(elements, point, what):
    for element in elements:
        if near((element["x"], element["y"]), point):
            return element
    raise Failure("no element of the page's layer lies over %s at %r: %s" % (what, point, elements))


def object_centre(dump, path):
    for o in dump["objects"]:
        if o["path"] == path:
            r = o["rect"]
            return to_css((r["x"] + r["w"] / 2, r["y"] + r["h"] / 2))
    raise Failure("the page's dump has no %s" % path)


def press_key(driver, key, code, vk):
    for kind in ("rawKeyDown", "keyUp"):
        driver.cdp("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                              "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk})
    time.sleep(0.3)


# The page's requests for a spoken line, and whether one ended in a warning.
FETCHED = """
return performance.getEntriesByType('resource').filter(function(e) {
  return e.name.indexOf('/voices/') >= 0 && e.responseEnd > 0;
}).map(function(e) { return e.name.replace(location.origin + '/', '').split('?')[0]; });
"""
CACHED_VOICES = """
var b = JSON.parse(document.getElementById('build').textContent);
return caches.open('pairlink-' + b.id).then(function(c) { return c.keys(); }).then(function(keys) {
  return keys.filter(function(k) { return k.url.indexOf('/voices/en/') >= 0; }).length;
});
"""


def check_tree(driver, board):
    """The accessibility tree names level 1's pictures and the screen's buttons, each over its drawing."""
    tree = driver.cdp("Accessibility.getFullAXTree")["nodes"]
    buttons = [n.get("name", {}).get("value", "") for n in tree
               if n.get("role", {}).get("value") == "button" and not n.get("ignored")]
    pictures = [TEXTS["picture." + name] for name in ("dog", "cow", "bee", "bone", "milk", "honey")]
    for name in pictures + [TEXTS["button.setting"]]:
        check(name in buttons, "the accessibility tree has no button named %r: %s" % (name, buttons))
    check(all(buttons), "a button of the accessibility tree has no name: %s" % buttons)
    elements = driver.run(ELEMENTS)
    dog = element_at(elements, centre(board, "/Canvas/GameAr0/Left0/Cell"), "the dog")
    check(dog["name"] == TEXTS["picture.dog"], "the element over the dog is named %r" % dog["name"])
    return len(buttons)


def check_reduced_motion(driver, base, timeout):
    """A new player on a reduced-motion system starts calm; a stored choice stays; no wish, no calm."""
    cases = (("reduce", None, 1), ("reduce", 0, 0), ("no-preference", None, 0))
    for wish, choice, calm in cases:
        driver.run("localStorage.clear();")
        if choice is not None:
            driver.run("localStorage.setItem('pairlink:CalmMotion', JSON.stringify({int: arguments[0]}));", choice)
        driver.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": wish}]})
        driver.navigate(base + "index.html?seed=1")
        wait_for_play(driver, timeout)
        check(stored(driver, "CalmMotion") == calm, "with %s and a stored choice of %r calm motion is %r, not %r" %
              (wish, choice, stored(driver, "CalmMotion"), calm))
    driver.cdp("Emulation.setEmulatedMedia", {"features": []})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--pairlink", required=True)
    parser.add_argument("--shots", default="")
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()

    chromium, chromedriver = find_tools()
    if not chromium or not chromedriver:
        print("web access test skipped: chromium and chromedriver are needed "
              "(bash scripts/setup.sh --web installs them)")
        return SKIP
    if not os.path.isfile(os.path.join(args.page, "pairlink.wasm")):
        print("web access test skipped: no page built in %s (bash scripts/web.sh --build)" % args.page)
        return SKIP

    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="pairlink-access-") as work:
        board, _ = headless_dumps(args.pairlink, work)
        server = PageServer(args.page, os.path.join(work, "server.log"))
        driver = WebDriver(os.path.join(work, "profile"), autoplay="no-user-gesture-required")
        errors = []
        try:
            driver.navigate(server.base + "index.html?seed=1")
            wait_for_play(driver, args.timeout)
            count = check_tree(driver, board)
            print("accessibility tree: %d named buttons on level 1" % count)

            wait_until(driver, spoken_has(TEXTS["tip.line"]), 5, "the tip in the live region at the start")
            # A real touch on the cow: its name is said.
            Finger(driver).tap(centre(board, "/Canvas/GameAr0/Left1/Cell"))
            said = wait_until(driver, spoken_has(TEXTS["picture.cow"], last=True), 5,
                              "the cow's name in the live region after a touch")
            print("live region after the touch: %r" % said)
            fetched = wait_until(driver, "var f = (function() {%s})(); return f.indexOf('voices/en/picture.cow.mp3')"
                                 " >= 0 && f;" % FETCHED, 5, "the cow's spoken name fetched")
            check("voices/en/tip.line.mp3" in fetched, "the tip's spoken line was not fetched: %s" % fetched)

            # Tab: the game's focus and the page's land on one element.
            press_key(driver, "Tab", "Tab", 9)
            dump = live_dump(driver)
            check(dump["focus"] is not None, "Tab left the game without a focus")
            focused = [e for e in driver.run(ELEMENTS) if e["focused"]]
            check(len(focused) == 1, "after Tab the page's focus is on no element of the layer")
            check(near((focused[0]["x"], focused[0]["y"]), object_centre(dump, dump["focus"])),
                  "after Tab the page's focus (%r) is not on the game's focus %s" % (focused[0], dump["focus"]))

            # The page's focus drives the game's: the dog's element focused from the page.
            driver.run(NAMED + ".focus();", TEXTS["picture.dog"])
            time.sleep(0.3)
            dump = live_dump(driver)
            check(dump["focus"] == "/Canvas/GameAr0/Left0/Cell",
                  "focusing the dog's element moved the game's focus to %r" % dump["focus"])

            # A screen reader's activation of the settings button opens the settings.
            driver.run(NAMED + ".click();", TEXTS["button.setting"])
            time.sleep(1.0)
            dump = live_dump(driver)
            check(any(o["path"] == "/Canvas/Top/SettingScreen/Panel" and o["active"] for o in dump["objects"]),
                  "activating the settings element did not open the settings")
            names = [e["name"] for e in driver.run(ELEMENTS)]
            check(TEXTS["picture.dog"] not in names, "the settings cover the board, yet its pictures are listed")
            logged = driver.console()
            errors += [e.get("message", "") for e in logged if e.get("level") == "SEVERE"]
            errors += [e.get("message", "") for e in logged if "spoken line" in e.get("message", "")]

            # Offline play: the worker fetches every spoken line after the first frame.
            voices = len(os.listdir(os.path.join(args.page, "voices", "en")))
            wait_until(driver, "return (function() {%s})().then(function(n) { return n >= %d && n; });" %
                       (CACHED_VOICES, voices), args.timeout, "all %d spoken lines in the offline copy" % voices)

            # Another language: its own tip in the live region, its own line fetched.
            driver.navigate(server.base + "index.html?seed=1&language=es")
            wait_for_play(driver, args.timeout)
            # The tip was spoken on the first visit: the speak button says it again.
            wait_until(driver, "return document.querySelectorAll('#access button').length > 0;", 5,
                       "the layer's elements in Spanish")
            driver.run(NAMED + ".click();", catalogue("es")["button.speak"])
            wait_until(driver, spoken_has(catalogue("es")["tip.line"]), 5, "the Spanish tip in the live region")
            wait_until(driver, "var f = (function() {%s})(); return f.indexOf('voices/es/tip.line.mp3') >= 0 && f;" %
                       FETCHED, 5, "the Spanish tip's spoken line fetched")

            check_reduced_motion(driver, server.base, args.timeout)
            errors += [e.get("message", "") for e in driver.console() if e.get("level") == "SEVERE"]
        finally:
            driver.close()
            server.close()
        check(not errors, "the console had errors: %s" % errors[:5])
    print("web access test passed in %.1f s" % (time.monotonic() - began))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("web access test FAILED: %s" % e)
        sys.exit(1)
