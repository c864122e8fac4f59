#!/usr/bin/env python3
"""A local HTTP server for the downloader's tests.

Usage: hoz_server.py ROOT PORTFILE LOGFILE

Serves the files of ROOT on 127.0.0.1 at a free port, writes the port to
PORTFILE once it listens (and removes PORTFILE when it ends), and appends
one line per request to LOGFILE: "<path> <first byte asked for>" ("-" for a
request without a Range header). "GET /quit" ends the server. It also ends
when the process that started it ends, or after ten idle minutes.

The query chooses how a file is answered:
  mode=range     (default) "Range: bytes=P-" gives 206 from P
  mode=norange   every answer is 200 with the whole file
  mode=badrange  a Range is answered with 206 from P + 1
  mode=short     the body ends at file offset `at` (the length still says all)
  mode=reset     the connection is reset at file offset `at`
  mode=stall     nothing more is sent from file offset `at` on
  mode=slow      from file offset `at` on, `rate` bytes every 100 ms; with
                 `cut`, the body ends at file offset `cut`
  mode=404, mode=302, mode=chunked

In the modes range and norange, these break one answer each, once per
address (path and query: a test gives each run an address of its own):
  close=X        the first answer that reaches file offset X ends there,
                 the connection closed (the length still says all)
  rangeclose=X   the same for the first partial (206) answer that reaches X
  rangeshort=X   the first partial answer that would reach X is a 206 whose
                 Content-Range (and length) ends before X
and this one every answer:
  hole=X         every answer that reaches X ends there, the connection
                 closed; answers from X + 1 on are whole
"""

import http.server
import os
import socket
import socketserver
import struct
import sys
import threading
import time
import urllib.parse

ROOT, PORTFILE, LOGFILE = sys.argv[1:4]
IDLE_SECONDS = 600
quitting = threading.Event()
last_request = [time.monotonic()]
log_lock = threading.Lock()
broken_lock = threading.Lock()
broken = {}  # address -> the breaks it has used


def log(line):
    with log_lock:
        with open(LOGFILE, "a") as f:
            f.write(line + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        last_request[0] = time.monotonic()
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        mode = query.get("mode", "range")
        asked = self.range_start()
        log("%s %s" % (url.path, "-" if asked is None else asked))
        if url.path == "/quit":
            self.answer(200, b"bye")
            quitting.set()
            return
        if mode == "404":
            self.answer(404, b"not found")
            return
        if mode == "302":
            self.send_response(302)
            self.send_header("Location", "/elsewhere" + url.path)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        name = os.path.normpath(urllib.parse.unquote(url.path)).lstrip("/")
        if name.startswith(".."):
            self.answer(403, b"outside")
            return
        try:
            with open(os.path.join(ROOT, name), "rb") as f:
                data = f.read()
        except OSError:
            self.answer(404, b"not found")
            return
        if mode == "chunked":
            self.send_chunked(data)
            return
        start = 0
        partial = asked is not None and mode not in ("norange",) and asked < len(data)
        if partial:
            start = asked
        close, end = self.one_break(query, start, partial, len(data))
        if partial:
            shown = start + 1 if mode == "badrange" else start
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (shown, end - 1, len(data)))
        else:
            self.send_response(200)
        self.send_header("Content-Length", str(end - start))
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        if close < len(data):
            self.wfile.write(data[start:close])
            self.wfile.flush()
            self.close_connection = True
            return
        self.send_body(data[:end], start, mode, int(query.get("at", len(data))),
                       int(query.get("rate", "2048")), int(query.get("cut", len(data))))

    def one_break(self, query, start, partial, length):
        """Where this answer's body is cut off and where its range ends."""
        close, end = length, length
        with broken_lock:
            used = broken.setdefault(self.path, set())
            for name in ("hole", "close", "rangeclose", "rangeshort"):
                if name not in query or name in used:
                    continue
                at = int(query[name])
                # A hole also ends the answers asked from its first byte.
                reaches = start <= at if name == "hole" else start < at
                if not (reaches and at < length) or (name.startswith("range") and not partial):
                    continue
                if name != "hole":
                    used.add(name)
                if name == "rangeshort":
                    end = at
                else:
                    close = at
                break
        return close, end

    def range_start(self):
        value = self.headers.get("Range", "")
        if not value.startswith("bytes=") or not value.endswith("-"):
            return None
        try:
            return int(value[len("bytes="):-1])
        except ValueError:
            return None

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_chunked(self, data):
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for i in range(0, len(data), 4096):
            piece = data[i:i + 4096]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        self.wfile.write(b"0\r\n\r\n")

    def send_body(self, data, start, mode, at, rate, cut):
        at = max(at, start)
        try:
            if mode not in ("short", "reset", "stall", "slow") or at >= len(data):
                self.wfile.write(data[start:])
                return
            self.wfile.write(data[start:at])
            self.wfile.flush()
            if mode == "slow":
                end = min(cut, len(data))
                for i in range(at, end, rate):
                    if quitting.wait(0.1):
                        break
                    self.wfile.write(data[i:min(i + rate, end)])
                    self.wfile.flush()
                self.close_connection = end < len(data)
                return
            if mode == "stall":
                quitting.wait(IDLE_SECONDS)
            elif mode == "reset":
                # A reset discards what the client has not read yet: give it
                # time to read what came before. Closing with a zero linger
                # time then sends the reset.
                time.sleep(1)
                sock = self.connection
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                os.close(sock.detach())
            self.close_connection = True
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watch(server, parent):
    while not quitting.wait(0.5):
        idle = time.monotonic() - last_request[0] > IDLE_SECONDS
        if os.getppid() != parent or idle:
            quitting.set()
    server.shutdown()


def main():
    server = Server(("127.0.0.1", 0), Handler)
    with open(PORTFILE + ".new", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(PORTFILE + ".new", PORTFILE)
    threading.Thread(target=watch, args=(server, os.getppid()), daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
        try:
            os.remove(PORTFILE)
        except OSError:
            pass


if __name__ == "__main__":
    main()
