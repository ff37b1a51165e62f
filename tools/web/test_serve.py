"""Tests of the web build's static file server."""

import http.client
import os
import tempfile
import threading
import unittest

import serve


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        for name, data in [("index.html", b"<!doctype html>"), ("aerolance.wasm", b"\0asm"),
                           ("aerolance.js", b"var Module;"), ("aerolance.data", b"\1\2")]:
            with open(os.path.join(self.folder.name, name), "wb") as file:
                file.write(data)
        self.server = serve.Server("127.0.0.1", 0, self.folder.name, quiet=True)
        self.thread = threading.Thread(target=self.server.serve_forever)
        self.thread.start()
        self.addCleanup(self.thread.join, 5)
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)

    def get(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1],
                                                timeout=5)
        self.addCleanup(connection.close)
        connection.request("GET", path)
        reply = connection.getresponse()
        return reply.status, reply.getheader("Content-Type"), reply.read()

    def test_the_builds_files_come_with_the_types_a_browser_needs(self):
        cases = [("/", "text/html; charset=utf-8", b"<!doctype html>"),
                 ("/aerolance.wasm", "application/wasm", b"\0asm"),
                 ("/aerolance.js", "text/javascript; charset=utf-8", b"var Module;"),
                 ("/aerolance.data", "application/octet-stream", b"\1\2")]
        for path, content_type, body in cases:
            with self.subTest(path=path):
                self.assertEqual(self.get(path), (200, content_type, body))

    def test_nothing_outside_the_folder_is_served(self):
        for path in ["/../" + os.path.basename(__file__), "/%2e%2e/serve.py", "/missing.js"]:
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], 404)


if __name__ == "__main__":
    unittest.main()
