#!/usr/bin/env python3
"""Serves the browser build's site on this machine (make serve-web).

    serve.py SITE [--port N] [--host ADDRESS]

It listens on the loopback address unless told otherwise: a phone on the same network needs
--host 0.0.0.0 (see the README). Files go out compressed: as their Brotli copies (which
make web writes beside them) when the browser takes br, else gzip when it takes that, with
the types a browser insists on (application/wasm for the program), and are never cached by
HTTP: the page's own service worker keeps the game's files. Every answer carries the
security headers a real host should send (SECURITY_HEADERS, in the README), names no
Python version, and a request that does not arrive within --timeout seconds is dropped.
"""

import argparse
import functools
import gzip
import http.server
import os
import socketserver
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
}


# What the page may do, and nothing else: its own scripts, styles, pictures and requests;
# WebAssembly compiled from its own program ('wasm-unsafe-eval' allows that and no eval
# of scripts); no plug-ins, no frames around it, no form sent anywhere.
CONTENT_SECURITY_POLICY = "; ".join([
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self'",
    "img-src 'self' data: blob:",
    "connect-src 'self'",
    "worker-src 'self'",
    "manifest-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
])

SECURITY_HEADERS = {
    "Content-Security-Policy": CONTENT_SECURITY_POLICY,
    # A file is only ever what its type says, never what a browser guesses from its bytes.
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    # The same address gives a compressed or a plain body by what the browser takes: a
    # cache between must keep them apart.
    "Vary": "Accept-Encoding",
}


def accepted(header):
    """The encodings an Accept-Encoding header takes: those it names without q=0."""
    taken = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        quality = params.strip().replace(" ", "")
        if name and quality not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    compressed = {}
    # The Server header names the game, not the Python that serves it.
    server_version = "Velmora"
    # Seconds a connection may take to send its request; one that sends nothing (or a byte
    # now and then) no longer holds its thread for ever.
    timeout = 30

    def version_string(self):
        return self.server_version

    def end_headers(self):
        for name, value in SECURITY_HEADERS.items():
            self.send_header(name, value)
        # A file asked for under the build's version never changes; the others may.
        versioned = "?v=" in self.path
        self.send_header("Cache-Control",
                         "public, max-age=31536000, immutable" if versioned else "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        if not os.path.isfile(path) or path.endswith(".png"):
            return super().do_GET()
        brotli = path + ".br"
        encoding = ("br" if "br" in taken and os.path.isfile(brotli)
                    else "gzip" if "gzip" in taken else None)
        if encoding is None:
            return super().do_GET()
        try:
            stat = os.stat(path)
            # Each encoding is a body of its own, with a tag of its own.
            tag = '"%x-%x-%s"' % (stat.st_mtime_ns, stat.st_size, encoding)
            if self.headers.get("If-None-Match") == tag:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.end_headers()
                return None
            key = (path, stat.st_mtime_ns, encoding)
            body = self.compressed.get(key)
            if body is None:
                if encoding == "br":
                    with open(brotli, "rb") as f:
                        body = f.read()
                else:
                    with open(path, "rb") as f:
                        body = gzip.compress(f.read(), 6)
                self.compressed[key] = body
        except OSError:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", tag)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--timeout", type=float, default=Handler.timeout,
                        help="seconds a request may take to arrive (default %(default)s)")
    args = parser.parse_args()
    Handler.timeout = args.timeout
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("serve.py: no site in %s (make web builds it)" % args.site)
    handler = functools.partial(Handler, directory=args.site)
    with Server((args.host, args.port), handler) as server:
        host = "localhost" if args.host in ("127.0.0.1", "::1") else args.host
        print("Velmora: http://%s:%d/  (Ctrl+C stops)" % (host, server.server_address[1]),
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
