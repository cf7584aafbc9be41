#!/usr/bin/env python3
"""The built page as the server of scripts/web.sh delivers it, and its offline copy.

Over plain HTTP: each kind of file comes compressed as the request accepts (brotli first, then gzip, else
as it is), with its type, Vary, an ETag that a revalidation answers with 304, and the caching rule (the
entry points revalidated, a build's versioned files kept for a year); nothing outside the folder is served.
In headless Chromium as a phone: level 1 is solved online; with the server gone, a reload reaches the
first frame from the service worker's cache and goes on at level 2, with every picture and no console
error; with a server that takes the connection and never answers, the page still opens from the cache;
a new build served at the same address replaces the old build's cache entirely by the next visit, and an
old build's cache made again after that (as a late fetch of the old worker can) goes at the one after.

  delivery_test.py --page DIR [--timeout S]

Exits 77 (a skip for ctest) when chromium or chromedriver is missing or the page was not built.
"""
import argparse
import gzip
import http.client
import json
import os
import shutil
import socket
import sys
import tempfile
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
import browser  # noqa: E402
import serve  # noqa: E402

SKIP = 77


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Site:
    """The page folder served on a fixed local port, which can be stopped and started again."""

    def __init__(self, root, port=0):
        self.server = serve.make_server(root, port, quiet=not os.environ.get("PAIRLINK_SERVE_LOG"))
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.stop()

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            connection.request("GET", path, headers=headers or {})
            answer = connection.getresponse()
            return answer.status, {k.lower(): v for k, v in answer.getheaders()}, answer.read()
        finally:
            connection.close()


def check_http(site, page, build):
    picture = "pictures/" + build["pictures"][0]
    with open(os.path.join(page, "pairlink.wasm"), "rb") as f:
        wasm = f.read()
    # (file, Accept-Encoding, the coding expected)
    cases = [
        ("pairlink.wasm", "gzip, deflate, br", "br"),
        ("pairlink.wasm", "gzip", "gzip"),
        ("pairlink.wasm", "br;q=0, gzip;q=0.5", "gzip"),
        ("pairlink.wasm", "*", "br"),
        ("pairlink.wasm", "", None),
        ("pairlink.js", "br", "br"),
        ("pairlink.data", "gzip", "gzip"),
        ("index.html", "br, gzip", "br"),
        (picture, "br, gzip", "br"),
    ]
    types = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
             ".html": "text/html", ".svg": "image/svg+xml", ".woff2": "font/woff2"}
    for name, accept, coding in cases:
        versioned = name != "index.html"
        path = "/" + name + ("?v=" + build["id"] if versioned else "")
        status, headers, body = site.get(path, {"Accept-Encoding": accept} if accept else {})
        what = "%s with Accept-Encoding %r" % (name, accept)
        check(status == 200, "%s: status %d" % (what, status))
        check(headers.get("content-encoding") == coding,
              "%s came as %r, not %r" % (what, headers.get("content-encoding"), coding))
        check(headers.get("content-type", "").startswith(types[os.path.splitext(name)[1]]),
              "%s has the type %r" % (what, headers.get("content-type")))
        check(headers.get("vary") == "Accept-Encoding", "%s does not vary by Accept-Encoding" % what)
        expected_cache = serve.LONG_CACHE if versioned else serve.REVALIDATE
        check(headers.get("cache-control") == expected_cache,
              "%s is cached as %r" % (what, headers.get("cache-control")))
        check(int(headers.get("content-length", -1)) == len(body), "%s: Content-Length is wrong" % what)
        if name == "pairlink.wasm" and coding == "gzip":
            check(gzip.decompress(body) == wasm, "the gzip'd program is not the program")
        if name == "pairlink.wasm" and coding is None:
            check(body == wasm, "the program as it is differs from the file")
        if coding == "br":
            check(len(body) < os.path.getsize(os.path.join(page, name)) / 2,
                  "%s: brotli gives %d bytes, not half the file" % (what, len(body)))
        again = site.get(path, {"Accept-Encoding": accept, "If-None-Match": headers["etag"]})
        check(again[0] == 304 and again[2] == b"", "%s: a revalidation is answered %d" % (what, again[0]))
    for font in [n for n in build["waitFor"] if n.startswith("fonts/")]:
        status, headers, _ = site.get("/" + font + "?v=" + build["id"], {"Accept-Encoding": "br"})
        check(status == 200 and headers.get("content-type") == "font/woff2" and "content-encoding" not in headers,
              "%s: status %d, %s" % (font, status, headers))
    # Nothing outside the folder, nor a compressed twin by its own name.
    for path in ("/../serve.py", "/%2e%2e/%2e%2e/etc/passwd", "/pairlink.wasm.br", "/no-such-file.js"):
        status = site.get(path)[0]
        check(status == 404, "%s is answered %d, not 404" % (path, status))
    print("http: %d compressed answers, revalidations and refusals checked" % len(cases))


def cached_urls(b, build):
    return b.run("return caches.open('pairlink-' + arguments[0]).then(function(c) { return c.keys(); })"
                 ".then(function(keys) { return keys.map(function(k) { return k.url; }); });", build)


def cache_names(b):
    return b.run("return caches.keys();")


def describe_workers(b):
    """The registration's workers and every cache with its number of entries, for a failure's message."""
    return b.run("""
return navigator.serviceWorker.getRegistration().then(function(r) {
  var name = function(w) { return w ? w.scriptURL.replace(/.*[?]/, '') + ' ' + w.state : 'none'; };
  var workers = r ? 'installing ' + name(r.installing) + ', waiting ' + name(r.waiting) + ', active ' +
      name(r.active) : 'no registration';
  workers += ', controller ' + name(navigator.serviceWorker.controller);
  return caches.keys().then(function(names) {
    return Promise.all(names.map(function(n) {
      return caches.open(n).then(function(c) { return c.keys(); }).then(function(k) { return n + ': ' + k.length; });
    }));
  }).then(function(counts) { return workers + '; caches ' + counts.join(', '); });
});""")


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise Failure("%s within %.0f s" % (what, timeout))


def play(b, base, script_name, timeout):
    with open(os.path.join(HERE, script_name)) as f:
        script = f.read()
    origin = b.run("return performance.timeOrigin;")
    b.open(base + "?" + urllib.parse.urlencode({"seed": "1", "script": script}))
    page = b.wait_for(lambda p: p.get("state") in ("done", "error") and
                      b.run("return performance.timeOrigin;") != origin, timeout, script_name)
    if page["state"] == "error":
        raise Failure("%s stopped: %s" % (script_name, page.get("message")))


def new_build(page, work, build):
    """A copy of the page as another build would be: the same files under a new id."""
    copy = os.path.join(work, "next-build")
    shutil.copytree(page, copy)
    new_id = "%016x" % (int(build["id"], 16) ^ 0xFFFF)
    for name in ("index.html", "sw.js"):
        path = os.path.join(copy, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(build["id"], new_id))
        for twin in (".br", ".gz"):
            if os.path.exists(path + twin):
                os.remove(path + twin)
    return copy, new_id


def check_offline(page, build, timeout):
    with tempfile.TemporaryDirectory(prefix="pairlink-delivery-") as work:
        site = Site(page)
        port = site.port
        base = "http://127.0.0.1:%d/index.html" % port
        b = browser.Browser(os.path.join(work, "profile"))
        try:
            play(b, base, "level1.script", timeout)
            wait_until(lambda: b.run("return !!navigator.serviceWorker.controller;"), timeout,
                       "no service worker took the page")
            wanted = len(build["pictures"])
            wait_until(lambda: sum("/pictures/" in u for u in cached_urls(b, build["id"])) >= wanted, timeout,
                       "the offline cache did not get all %d pictures" % wanted)
            b.console()

            site.stop()
            play(b, base, "continue.script", timeout)
            dump = json.loads(b.run("return window.pairlink.outputs['/out/continued.json'];"))
            check(dump.get("game", {}).get("level") == 2,
                  "offline, the reload plays level %r, not 2" % dump.get("game", {}).get("level"))
            entries = b.console()
            errors = [e["message"] for e in entries if e.get("level") == "SEVERE"]
            check(not errors, "offline, the console shows errors: %s" % errors[:3])
            missing = [e["message"] for e in entries if "cannot be fetched" in e["message"]]
            check(not missing, "offline, pictures are missing: %s" % missing[:3])
            print("offline: the reload reached its first frame at %.0f ms and plays level 2" %
                  b.page()["firstFrameMs"])

            # A line that connects but never answers: the cached page after a few seconds' wait.
            silent = socket.socket()
            silent.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            silent.bind(("127.0.0.1", port))
            silent.listen(64)
            try:
                began = time.monotonic()
                origin = b.run("return performance.timeOrigin;")
                b.open(base)
                b.wait_for(lambda p: b.run("return performance.timeOrigin;") != origin and
                           p.get("firstFrameMs") is not None, timeout, "the first frame with a silent server")
                print("silent server: the cached page's first frame %.1f s after asking" %
                      (time.monotonic() - began))
            finally:
                silent.close()

            copy, new_id = new_build(page, work, build)
            site = Site(copy, port)
            b.open(base)
            b.wait_for_first_frame(timeout)
            wait_until(lambda: b.run("var id = arguments[0];"
                                     " return navigator.serviceWorker.getRegistration().then(function(r) {"
                                     " var w = r.waiting || r.active; return !!w && w.scriptURL.indexOf(id) > 0; });",
                                     new_id), timeout, "the new build's worker was not installed")
            # The new worker takes over once the old one is idle; a player's next visit is the latest that
            # can be.
            b.open("about:blank")
            b.open(base)
            b.wait_for_first_frame(timeout)
            replaced = lambda: cache_names(b) == ["pairlink-" + new_id]
            try:
                wait_until(replaced, timeout, "")
            except Failure:
                raise Failure("the new build's cache did not replace the old within %.0f s (%s)" %
                              (timeout, describe_workers(b)))
            check(b.page().get("build") == new_id, "the page after the update is of build %s" % b.page())
            print("update: build %s's cache replaced %s's" % (new_id, build["id"]))

            # A worker of the old build still finishing a fetch when the new one took over can make its
            # cache again (as caches.open does with a name it does not find): the new build's next page
            # removes it.
            b.run("return caches.open('pairlink-' + arguments[0]).then(function(c) {"
                  " return c.put('pictures/late?v=' + arguments[0], new Response('late')); });", build["id"])
            b.open("about:blank")
            b.open(base)
            b.wait_for_first_frame(timeout)
            try:
                wait_until(replaced, timeout, "")
            except Failure:
                raise Failure("an old build's cache made again after the update outlived the next visit (%s)" %
                              describe_workers(b))
            site.stop()
        finally:
            b.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    if not browser.tools():
        print("web delivery test skipped: chromium and chromedriver are needed "
              "(bash scripts/setup.sh --web installs them)")
        return SKIP
    index = os.path.join(args.page, "index.html")
    if not os.path.isfile(index):
        print("web delivery test skipped: no page built in %s (bash scripts/web.sh --build)" % args.page)
        return SKIP
    with open(index, encoding="utf-8") as f:
        text = f.read()
    start = text.index('<script id="build" type="application/json">') + len('<script id="build" type="application/json">')
    build = json.loads(text[start:text.index("</script>", start)])

    began = time.monotonic()
    site = Site(args.page)
    try:
        check_http(site, args.page, build)
    finally:
        site.stop()
    check_offline(args.page, build, args.timeout)
    print("web delivery test passed in %.1f s" % (time.monotonic() - began))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, browser.BrowserError) as e:
        print("web delivery test FAILED: %s" % e)
        sys.exit(1)
