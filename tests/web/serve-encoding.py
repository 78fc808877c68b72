#!/usr/bin/env python3
"""make serve-web's server sends each file as the browser takes it: the Brotli copy that
make web writes beside it where the browser takes br, gzip where it takes only that, the
file as it is otherwise; every compressed answer says it varies with Accept-Encoding, and
each encoding has a tag of its own.

    serve-encoding.py SERVE_PY
"""

import gzip
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = sys.argv.pop(1) if len(sys.argv) > 1 else "tools/web/serve.py"
PROGRAM = b"var game = 'velmora';\n" * 200
# Not what Brotli would make of the program: the server must send the copy it finds.
BROTLI_COPY = b"\x1b brotli copy of velmora.js"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ServeEncoding(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        for name, data in (("index.html", b"<!doctype html><title>Velmora</title>"),
                           ("velmora.js", PROGRAM), ("velmora.js.br", BROTLI_COPY),
                           ("icon-192.png", b"\x89PNG picture")):
            with open(os.path.join(cls.site.name, name), "wb") as f:
                f.write(data)
        cls.port = free_port()
        cls.server = subprocess.Popen([sys.executable, SERVE, cls.site.name, "--port",
                                       str(cls.port)], stdout=subprocess.DEVNULL)
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", cls.port), 0.1).close()
                break
            except OSError:
                time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.site.cleanup()

    def get(self, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_each_encoding_as_the_browser_takes_it(self):
        cases = [
            # (Accept-Encoding, encoding sent, body)
            ("gzip, deflate, br", "br", BROTLI_COPY),
            ("br", "br", BROTLI_COPY),
            ("gzip, deflate", "gzip", PROGRAM),
            ("br;q=0, gzip", "gzip", PROGRAM),
            ("BR", "br", BROTLI_COPY),
            ("identity", None, PROGRAM),
            ("", None, PROGRAM),
        ]
        for accept, encoding, body in cases:
            with self.subTest(accept=accept):
                response, sent = self.get("/velmora.js", **{"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Content-Type"), "text/javascript")
                if encoding == "gzip":
                    sent = gzip.decompress(sent)
                self.assertEqual(sent, body)
                if encoding:
                    self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                    self.assertEqual(int(response.getheader("Content-Length")),
                                     len(BROTLI_COPY) if encoding == "br" else
                                     len(gzip.compress(PROGRAM, 6)))

    def test_without_a_brotli_copy_gzip_is_sent(self):
        response, sent = self.get("/index.html", **{"Accept-Encoding": "br, gzip"})
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertIn(b"Velmora", gzip.decompress(sent))

    def test_pictures_go_as_they_are(self):
        response, sent = self.get("/icon-192.png", **{"Accept-Encoding": "br, gzip"})
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertEqual(sent, b"\x89PNG picture")

    def test_a_tag_holds_for_its_own_encoding_only(self):
        brotli, _ = self.get("/velmora.js", **{"Accept-Encoding": "br"})
        gzipped, _ = self.get("/velmora.js", **{"Accept-Encoding": "gzip"})
        self.assertNotEqual(brotli.getheader("ETag"), gzipped.getheader("ETag"))
        again, body = self.get("/velmora.js", **{"Accept-Encoding": "br",
                                                  "If-None-Match": brotli.getheader("ETag")})
        self.assertEqual(again.status, 304)
        self.assertEqual(body, b"")
        # The Brotli copy's tag asked for by a browser that takes only gzip: a whole answer.
        other, body = self.get("/velmora.js", **{"Accept-Encoding": "gzip",
                                                  "If-None-Match": brotli.getheader("ETag")})
        self.assertEqual(other.status, 200)
        self.assertEqual(gzip.decompress(body), PROGRAM)


if __name__ == "__main__":
    unittest.main()
