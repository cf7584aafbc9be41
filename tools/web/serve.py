#!/usr/bin/env python3
"""Serves the built page as a real host would: precompressed files, their types and caching headers.

  serve.py --root DIR [--port N] [--bind ADDR] [--also URL=FILE ...] [--quiet]

For a file that has FILE.br or FILE.gz beside it (pack_page.py writes them), the variant the browser
accepts (Accept-Encoding) is sent as it is, brotli first; every such answer says Vary: Accept-Encoding.
The page's entry points (the page itself, the service worker, the manifest) are revalidated on every load;
a request carrying the build's "v" query names one build's file, which never changes, so the browser may
keep it for a year. Every answer has an ETag and a 304 answers a matching If-None-Match. Only regular
files below the root are served; --also serves one more file at a fixed path (a test's remote document).
With port 0 the chosen port is printed as "serving http://ADDR:PORT/".
"""
import argparse
import email.utils
import http.server
import os
import socket
import socketserver
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".ttf": "font/ttf",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".mp3": "audio/mpeg",
}
# Looked for in this order when the browser takes both.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# Fetched by name with no build in the address: always asked again (a 304 when unchanged).
ENTRY_POINTS = {"", "index.html", "sw.js", "manifest.webmanifest"}
LONG_CACHE = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"


def accepted_encodings(header):
    """The codings the Accept-Encoding header allows (q > 0), lower case."""
    accepted = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        if not name:
            continue
        quality = 1.0
        for field in fields[1:]:
            key, _, value = field.strip().partition("=")
            if key.strip() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if quality > 0:
            accepted.add(name)
    return accepted


def choose_variant(path, accept_header):
    """(file to send, Content-Encoding or None) for the file at path."""
    accepted = accepted_encodings(accept_header)
    for coding, suffix in ENCODINGS:
        if (coding in accepted or "*" in accepted) and os.path.isfile(path + suffix):
            return path + suffix, coding
    return path, None


def cache_control(relative, query):
    if relative in ENTRY_POINTS or "v" not in urllib.parse.parse_qs(query):
        return REVALIDATE
    return LONG_CACHE


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "PairlinkPage/1"
    protocol_version = "HTTP/1.1"
    timeout = 30  # an idle kept-alive connection is closed after this many seconds
    root = "."
    also = {}
    quiet = False

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("serve: %s %s\n" % (self.address_string(), format % args))

    def fail(self, status, text):
        body = (text + "\n").encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def resolve(self, address):
        """The regular file below the root that the address names, or None."""
        relative = urllib.parse.unquote(address).lstrip("/")
        if relative == "":
            relative = "index.html"
        if "\0" in relative:
            return None, relative
        root = os.path.realpath(self.root)
        full = os.path.realpath(os.path.join(root, relative))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            return None, relative
        # The compressed twins are served in place of their files, never asked for by name.
        if full.endswith((".br", ".gz")):
            return None, relative
        return full, relative

    def answer(self, send_body):
        address, _, query = self.path.partition("?")
        if address in self.also:
            path, relative = self.also[address], address.lstrip("/")
        else:
            path, relative = self.resolve(address)
        if path is None:
            self.fail(404, "not found: " + address)
            return
        variant, coding = choose_variant(path, self.headers.get("Accept-Encoding"))
        try:
            with open(variant, "rb") as f:
                stat = os.fstat(f.fileno())
                body = f.read() if send_body else b""
        except OSError as e:
            self.fail(500, "cannot read %s: %s" % (address, e.strerror))
            return
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + coding if coding else "")
        compressible = coding is not None or any(os.path.isfile(path + s) for _, s in ENCODINGS)
        if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
            self.send_response(304)
            self.common_headers(relative, query, tag, compressible)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(relative, query, tag, compressible)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def common_headers(self, relative, query, tag, compressible):
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", cache_control(relative, query))
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, *args, **kwargs):
        self.connections = set()
        self.lock = threading.Lock()
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        with self.lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a reload, a closed tab) is no fault of the server's.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)

    def stop(self):
        """Stops serving and drops the kept-alive connections too: afterwards nothing answers."""
        self.shutdown()
        self.server_close()
        with self.lock:
            open_now = list(self.connections)
        for connection in open_now:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def make_server(root, port=0, bind="127.0.0.1", also=None, quiet=True):
    """A server for the folder (not yet serving: call serve_forever, in a thread if need be)."""
    handler = type("Handler", (PageHandler,), {"root": root, "also": dict(also or {}), "quiet": quiet})
    return Server((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description="Serves the built page.")
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--also", action="append", default=[], metavar="URL=FILE")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        print("serve: %s has no index.html (bash scripts/web.sh --build makes it)" % args.root, file=sys.stderr)
        return 2
    also = {}
    for entry in args.also:
        address, sep, path = entry.partition("=")
        if not sep or not address.startswith("/") or not os.path.isfile(path):
            print("serve: --also %s: expected /URL=FILE with an existing file" % entry, file=sys.stderr)
            return 2
        also[address] = os.path.abspath(path)
    server = make_server(args.root, args.port, args.bind, also, args.quiet)
    print("serving http://%s:%d/" % server.server_address[:2], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
