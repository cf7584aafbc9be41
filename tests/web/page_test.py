#!/usr/bin/env python3
"""The browser build played in headless Chromium.

The built page is served on 127.0.0.1 by the server scripts/web.sh starts; Chromium (driven through
chromedriver's WebDriver protocol) opens it at a phone's size and the page's automation driver plays the
script that solves level 1. Then: the page's
preferences hold LevelNum 2 and Coins 10, a reload of the page goes on at level 2, the page's scene
dump of level 1 has the same objects and rectangles as the headless program's, and a shot taken before
any frame shows the first screen's pictures.

  page_test.py --page DIR --pairlink PATH [--shots DIR] [--timeout S]

Exits 77 (a skip for ctest) with a line saying what is missing when chromium or chromedriver is not
installed or the page was not built.
"""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

from phone import HERE, PHONE, SKIP, Failure, PageServer, WebDriver, check, find_tools

REMOTE_CONFIG = os.path.join(HERE, "..", "acceptance", "fixtures", "ads", "country-rules-remote.json")


def wait_for_state(driver, states, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        page = driver.run("var p = window.pairlink || {}; return {state: p.state, message: p.message,"
                          " firstFrameMs: p.firstFrameMs};")
        if page and page.get("state") in states:
            return page
        time.sleep(0.1)
    raise Failure("the page did not reach %s within %d s (last: %s)" % ("/".join(states), timeout, page))


def play(driver, base_url, script_name, timeout, **settings):
    with open(os.path.join(HERE, script_name)) as f:
        script = f.read()
    query = dict(settings, seed="1", script=script)
    driver.open(base_url + "?" + urllib.parse.urlencode(query))
    page = wait_for_state(driver, ("done", "error"), timeout)
    if page["state"] == "error":
        raise Failure("the page's script %s stopped: %s" % (script_name, page.get("message")))
    return page


def output(driver, name):
    value = driver.run("return (window.pairlink.outputs || {})[arguments[0]] || null;", "/out/" + name)
    if value is None:
        raise Failure("the page handed over no %s" % name)
    return value


def save_shot(driver, name, shots):
    if not shots:
        return
    data = output(driver, name)
    with open(os.path.join(shots, name), "wb") as f:
        f.write(base64.b64decode(data.split(",", 1)[1]))


# The distinct colours in the middle of each rect (canvas units, y up) of a screenshot: a picture drawn
# there has hundreds, a cell drawn without its picture a handful.
COLOURS_IN_RECTS = """
var shot = arguments[0], rects = arguments[1];
return new Promise(function(resolve) {
  var image = new Image();
  image.onload = function() {
    var canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    var ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    var scale = Math.min(image.width / 720, image.height / 1280);
    var left = (image.width - 720 * scale) / 2, top = (image.height - 1280 * scale) / 2;
    resolve(rects.map(function(r) {
      var x = left + (r.x + r.w * 0.2) * scale, y = top + (1280 - r.y - r.h * 0.8) * scale;
      var pixels = ctx.getImageData(Math.round(x), Math.round(y), Math.round(r.w * 0.6 * scale),
                                    Math.round(r.h * 0.6 * scale)).data;
      var seen = new Set();
      for (var i = 0; i < pixels.length; i += 4) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return seen.size;
    }));
  };
  image.src = shot;
});
"""


def pictures_missing(driver, dump, shot_name):
    """The objects of the dump with a picture (not a drawn shape) that the page's screenshot lacks."""
    drawn = [o for o in dump["objects"] if o["active"] and o.get("picture") and ":" not in o["picture"]]
    check(drawn, "the dump for %s has no picture" % shot_name)
    colours = driver.run(COLOURS_IN_RECTS, output(driver, shot_name), [o["rect"] for o in drawn])
    return [(o["path"], n) for o, n in zip(drawn, colours) if n < 32]


def prefs_of(dump):
    return {e["key"]: e["value"] for e in dump["entries"]}


# The yard's button: the yard needs a physics engine, which the browser build does not carry.
NATIVE_ONLY = ("/Canvas/MainScreen/BtnYard",)


def layout_of(dump):
    return [(o["scene"], o["path"], o["name"], o["tag"], o["active"],
             tuple(round(o["rect"][k], 2) for k in ("x", "y", "w", "h"))) for o in dump["objects"]
            if not o["path"].startswith(NATIVE_ONLY)]


def headless_dump(pairlink, work):
    script = os.path.join(work, "headless.script")
    with open(script, "w") as f:
        f.write("wait 1.2s\ndump %s\nquit\n" % os.path.join(work, "headless-level1.json"))
    subprocess.run([pairlink, "--headless", "--seed", "1", "--prefs", os.path.join(work, "prefs.sqlite"),
                    "--script", script], check=True, stdout=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(work, "headless-level1.json")) as f:
        return json.load(f)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--pairlink", required=True)
    parser.add_argument("--shots", default=os.environ.get("PAIRLINK_WEB_SHOTS", ""))
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()

    chromium, chromedriver = find_tools()
    if not chromium or not chromedriver:
        print("web page test skipped: chromium and chromedriver are needed "
              "(bash scripts/setup.sh --web installs them)")
        return SKIP
    if not os.path.isfile(os.path.join(args.page, "pairlink.wasm")):
        print("web page test skipped: no page built in %s (bash scripts/web.sh --build)" % args.page)
        return SKIP
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    began = time.monotonic()
    # The remote configuration document the page fetches, served beside the page.
    shutil.copyfile(REMOTE_CONFIG, os.path.join(args.page, "remote-config.json"))
    with tempfile.TemporaryDirectory(prefix="pairlink-web-") as work:
        server = PageServer(args.page, os.path.join(work, "server.log"))
        base_url = server.base + "index.html"
        driver = WebDriver(os.path.join(work, "profile"), autoplay="no-user-gesture-required")
        try:
            page = play(driver, base_url, "level1.script", args.timeout)
            print("first frame %.0f ms after the page began loading" % page["firstFrameMs"])
            prefs = prefs_of(json.loads(output(driver, "prefs.json")))
            check(prefs.get("LevelNum") == 2, "LevelNum is %r after level 1, not 2" % prefs.get("LevelNum"))
            check(prefs.get("Coins") == 10, "Coins is %r after level 1, not 10" % prefs.get("Coins"))
            stored = driver.run("return localStorage.getItem('pairlink:LevelNum');")
            check(stored is not None and json.loads(stored) == {"int": 2},
                  "the browser's store holds LevelNum as %r" % stored)
            save_shot(driver, "level1.png", args.shots)
            save_shot(driver, "success.png", args.shots)

            level1 = json.loads(output(driver, "level1.json"))
            device = level1["device"]
            expected = (PHONE["width"] * PHONE["pixelRatio"], PHONE["height"] * PHONE["pixelRatio"],
                        96 * PHONE["pixelRatio"])
            check((device["model"], device["screenWidth"], device["screenHeight"], device["dpi"]) ==
                  ("Browser",) + expected, "the page describes its device as %r" % device)
            page_layout = layout_of(level1)
            desktop_layout = layout_of(headless_dump(args.pairlink, work))
            if page_layout != desktop_layout:
                differ = [(a, b) for a, b in zip(page_layout, desktop_layout) if a != b][:5]
                raise Failure("the page's level 1 differs from the headless one (%d vs %d objects): %s" %
                              (len(page_layout), len(desktop_layout), differ))

            # A shot as the first command: the pictures are fetched as the frame wants them, and the shot
            # waits for them.
            play(driver, base_url, "start.script", args.timeout)
            missing = pictures_missing(driver, json.loads(output(driver, "start.json")), "start.png")
            check(not missing, "the first screen's shot lacks pictures (object, colours): %s" % missing)

            # A reload: the same page, a new program, the stored progress.
            play(driver, base_url, "continue.script", args.timeout)
            game = json.loads(output(driver, "continued.json")).get("game", {})
            check(game.get("level") == 2, "after a reload the game plays level %r, not 2" % game.get("level"))
            save_shot(driver, "continued.png", args.shots)
            save_shot(driver, "shop.png", args.shots)
            if args.shots:
                driver.screenshot(os.path.join(args.shots, "browser-level2.png"))

            # The remote configuration from an address, fetched by the page: its country rules pick
            # 2|30 for "us" (3|15 without them).
            play(driver, base_url, "remote.script", args.timeout,
                 **{"country": "us", "remote-config": "/remote-config.json"})
            ads = json.loads(output(driver, "remote.json")).get("ads", {})
            check(ads.get("remoteConfigReady") is True, "the remote configuration is not ready: %s" % ads)
            check(ads.get("countryRule") == {"startLevel": 2, "interval": 30},
                  "the fetched country rules did not apply: %s" % ads.get("countryRule"))

            # A settings asset that turns one network's banners off: its advertiser names are read at
            # start-up through the same lookups as on the desktop, and the page plays on.
            with open(os.path.join(HERE, "..", "..", "assets", "settings", "ThirdPartAsset.json")) as f:
                asset = json.load(f)
            asset["BannerDisabled"] = ["FBAd"]
            with open(os.path.join(args.page, "banner-disabled.json"), "w") as f:
                json.dump(asset, f)
            page = play(driver, base_url, "remote.script", args.timeout, **{"ad-settings": "/banner-disabled.json"})
            check(json.loads(output(driver, "remote.json")).get("game", {}).get("level") == 2,
                  "with BannerDisabled the page did not play on")
        finally:
            driver.close()
            server.close()
    print("web page test passed in %.1f s" % (time.monotonic() - began))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("web page test FAILED: %s" % e)
        sys.exit(1)
