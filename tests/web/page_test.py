#!/usr/bin/env python3
"""The browser build played in headless Chromium.

The built page is served on 127.0.0.1 by the server scripts/web.sh starts; Chromium (driven through
chromedriver's WebDriver protocol) opens it at a phone's size and the page's automation driver plays the
script that solves level 1. Then: the page's
preferences hold LevelNum 2 and Coins 10, a reload of the page goes on at level 2, and the page's scene
dump of level 1 has the same objects and rectangles as the headless program's.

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
