"""A hostile HTTP/HTTPS server on 127.0.0.1 for the remote configuration fetch: one mode per way a server
can stretch, cut, flood or garble an answer. Every connection is bounded in time and bytes, and the server
stops by itself when its owner stops it (or after `lifetime` seconds at most)."""

import os
import socket
import ssl
import subprocess
import threading
import time

GOOD_BODY = b'{"ad_inter_country": "{\\"2|30\\": [\\"us\\"]}"}'
HOSTILE_VALUES = (
    b'{"ad_inter_country": "{\\"2147483647|-2147483648\\": [\\"us\\"], \\"1e300|1e300\\": [\\"default\\"]}",'
    b' "ad_inter": "-1|1e999|x", "ad_order": "\\u0000\\ud800", "huge": ' + b'9' * 400 + b"}"
)

# name -> (https?, what the server does)
MODES = {
    "ok": (False, "reply"),
    "hostile-values": (False, "hostile-values"),
    "slow": (False, "slow"),
    "truncated": (False, "truncated"),
    "huge": (False, "huge"),
    "silent": (False, "silent"),
    "reset": (False, "reset"),
    "bad-status": (False, "bad-status"),
    "garbage": (False, "garbage"),
    "redirect-loop": (False, "redirect-loop"),
    "redirect-file": (False, "redirect-file"),
    "header-flood": (False, "header-flood"),
    "bad-chunks": (False, "bad-chunks"),
    "deep-nesting": (False, "deep-nesting"),
    "not-an-object": (False, "not-an-object"),
    "tls-ok-self-signed": (True, "reply"),
    "tls-silent": (True, "silent"),
    "tls-slow": (True, "slow"),
    "tls-huge": (True, "huge"),
    "tls-truncated": (True, "truncated"),
    "tls-garbage-handshake": (True, "raw-garbage"),
    "tls-plain-answer": (True, "raw-http"),
    "tls-hangs-in-handshake": (True, "raw-silent"),
}


def make_certificate(folder):
    """A self-signed certificate for 127.0.0.1; None when the openssl tool is missing."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if os.path.isfile(cert):
        return cert, key
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                        cert, "-days", "2", "-subj", "/CN=127.0.0.1"], check=True, capture_output=True,
                       timeout=60)
    except (OSError, subprocess.SubprocessError):
        return None
    return cert, key


class HostileServer:
    def __init__(self, mode, cert=None, lifetime=120.0):
        self.https, self.action = MODES[mode]
        self.mode = mode
        self.context = None
        if self.https and not self.action.startswith("raw-"):
            self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.context.load_cert_chain(*cert)
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.listener.settimeout(0.2)
        self.port = self.listener.getsockname()[1]
        self.stopping = threading.Event()
        self.deadline = time.monotonic() + lifetime
        self.connections = 0
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def url(self):
        return "%s://127.0.0.1:%d/config.json" % ("https" if self.https else "http", self.port)

    def stop(self):
        self.stopping.set()
        self.thread.join(timeout=10)
        self.listener.close()

    def _running(self):
        return not self.stopping.is_set() and time.monotonic() < self.deadline

    def _serve(self):
        while self._running():
            try:
                client, _ = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            self.connections += 1
            threading.Thread(target=self._answer, args=(client,), daemon=True).start()

    def _send(self, conn, data):
        try:
            conn.sendall(data)
            return True
        except (OSError, ssl.SSLError):
            return False

    def _hold(self, conn, seconds):
        end = time.monotonic() + seconds
        conn.settimeout(0.2)
        while self._running() and time.monotonic() < end:
            try:
                if conn.recv(4096) == b"":
                    return
            except socket.timeout:
                continue
            except (OSError, ssl.SSLError):
                return

    def _read_request(self, conn):
        conn.settimeout(2.0)
        data = b""
        try:
            while b"\r\n\r\n" not in data and len(data) < 65536:
                piece = conn.recv(4096)
                if not piece:
                    break
                data += piece
        except (OSError, ssl.SSLError):
            pass
        return data

    def _answer(self, client):
        conn = client
        try:
            action = self.action
            if action == "raw-garbage":
                self._read_request(conn)
                self._send(conn, os.urandom(4096))
                return
            if action == "raw-http":
                self._read_request(conn)
                self._send(conn, b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}")
                return
            if action == "raw-silent":
                self._hold(conn, 30)
                return
            if self.context is not None:
                conn.settimeout(5.0)
                try:
                    conn = self.context.wrap_socket(client, server_side=True)
                except (OSError, ssl.SSLError):
                    return  # the client refused our certificate
            self._read_request(conn)
            self._act(conn, action)
        finally:
            try:
                conn.close()
            except OSError:
                pass

    def _act(self, conn, action):
        def reply(body, status=b"200 OK", extra=b""):
            return (b"HTTP/1.1 " + status + b"\r\nContent-Type: application/json\r\nContent-Length: " +
                    str(len(body)).encode() + b"\r\n" + extra + b"\r\n" + body)

        if action == "reply":
            self._send(conn, reply(GOOD_BODY))
        elif action == "hostile-values":
            self._send(conn, reply(HOSTILE_VALUES))
        elif action == "slow":
            for byte in reply(GOOD_BODY):
                if not self._running() or not self._send(conn, bytes([byte])):
                    return
                time.sleep(0.25)
        elif action == "truncated":
            self._send(conn, b"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + GOOD_BODY[:10])
        elif action == "huge":
            self._send(conn, b"HTTP/1.1 200 OK\r\n\r\n{\"k\": \"")
            piece = b"x" * 65536
            end = time.monotonic() + 20
            sent = 0
            while self._running() and time.monotonic() < end and sent < (1 << 30):
                if not self._send(conn, piece):
                    return
                sent += len(piece)
        elif action == "silent":
            self._hold(conn, 30)
        elif action == "reset":
            try:
                conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
            except OSError:
                pass
        elif action == "bad-status":
            self._send(conn, b"HTTP/1.1 999 Whatever\r\nContent-Length: 2\r\n\r\n{}")
        elif action == "garbage":
            self._send(conn, os.urandom(2048))
        elif action == "redirect-loop":
            self._send(conn, b"HTTP/1.1 302 Found\r\nLocation: /config.json\r\nContent-Length: 0\r\n\r\n")
        elif action == "redirect-file":
            self._send(conn, b"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n")
        elif action == "header-flood":
            self._send(conn, b"HTTP/1.1 200 OK\r\n")
            end = time.monotonic() + 20
            while self._running() and time.monotonic() < end:
                if not self._send(conn, b"X-Flood: " + b"y" * 1000 + b"\r\n"):
                    return
        elif action == "bad-chunks":
            self._send(conn, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\nab")
        elif action == "deep-nesting":
            self._send(conn, reply(b"[" * 100000 + b"]" * 100000))
        elif action == "not-an-object":
            self._send(conn, reply(b'["ad_inter", 1, null]'))
