#!/usr/bin/env python3
"""A static file server for the web build's folder, with the types a browser needs.

Serves one folder (build/web/site by default) over http. WebAssembly must come as
application/wasm, or browsers fall back to a slower way of starting it. Replies are not to be
cached: after a rebuild a reload takes the new files. Meant for playing on this machine or a
phone on the same network, not for the open internet: a player's page belongs on an https host.
"""

import argparse
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".ogg": "audio/ogg",
    ".mp3": "audio/mpeg",
    ".plist": "application/xml",
    ".xml": "application/xml",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, host, port, folder, quiet=False):
        self.address_family = socket.getaddrinfo(host, port, type=socket.SOCK_STREAM)[0][0]
        self.quiet = quiet
        super().__init__((host, port), functools.partial(Handler, directory=folder))

    def base_address(self):
        host, port = self.server_address[:2]
        if self.address_family == socket.AF_INET6:
            host = f"[{host}]"
        return f"http://{host}:{port}/"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="build/web/site", help="the folder to serve")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=8080, help="port (0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.folder):
        parser.exit(1, f"no folder {args.folder}: build the web preset first\n")
    try:
        server = Server(args.host, args.port, args.folder, args.quiet)
    except OSError as error:
        parser.exit(1, f"cannot listen on {args.host} port {args.port}: {error}\n")
    print(f"serving {args.folder} at {server.base_address()}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
