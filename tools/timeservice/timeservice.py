#!/usr/bin/env python3
"""The daily reward's date source.

GET /WebTime.svc/ answers the local date and time as a JSON object with the integer members
Year, Month, Day, Hour, Minute and Second; every other request gets 404. The game's time-service
setting is this server's base address, e.g. http://127.0.0.1:8731/.
"""

import argparse
import datetime
import json
import ssl
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

PATH = "/WebTime.svc/"
DEFAULT_PORT = 8731


def reply_for(moment):
    return {
        "Year": moment.year,
        "Month": moment.month,
        "Day": moment.day,
        "Hour": moment.hour,
        "Minute": moment.minute,
        "Second": moment.second,
    }


def current_moment(fixed_date=None):
    """Now in local time; with a fixed date, that date at the current time of day."""
    now = datetime.datetime.now()
    if fixed_date is not None:
        now = datetime.datetime.combine(fixed_date, now.time())
    return now


class TimeHandler(BaseHTTPRequestHandler):
    server_version = "AerolanceTime/1"

    def do_GET(self):
        if urlsplit(self.path).path != PATH:
            self.not_found()
            return
        body = json.dumps(reply_for(current_moment(self.server.fixed_date))).encode("ascii")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def not_found(self):
        self.send_error(404)

    # Any other method the client names is answered like an unknown path.
    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.not_found
        raise AttributeError(name)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class TimeServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that drops the line or refuses the certificate is its own business.
        if not self.quiet:
            super().handle_error(request, client_address)


def make_server(host, port, fixed_date=None, quiet=False, certificate=None, key=None):
    """With a certificate (PEM, its key in `key` or in the same file) the server speaks https."""
    server = TimeServer((host, port), TimeHandler)
    server.fixed_date = fixed_date
    server.quiet = quiet
    server.scheme = "http"
    if certificate is not None:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        # The handshake runs in the request's own thread, so a silent client blocks no one.
        server.socket = context.wrap_socket(server.socket, server_side=True,
                                            do_handshake_on_connect=False)
        server.scheme = "https"
    return server


def parse_date(text):
    try:
        return datetime.datetime.strptime(text, "%Y-%m-%d").date()
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a date of the form YYYY-MM-DD: {text!r}")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=DEFAULT_PORT,
                        help=f"port to listen on (0 picks a free one; default {DEFAULT_PORT})")
    parser.add_argument("--date", type=parse_date,
                        help="answer this date (YYYY-MM-DD) instead of today, for tests and demos")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    parser.add_argument("--tls-cert", metavar="PEM",
                        help="serve https with this certificate chain (phones refuse plain http)")
    parser.add_argument("--tls-key", metavar="PEM",
                        help="the certificate's private key, when not in the --tls-cert file")
    args = parser.parse_args(argv)
    if args.tls_key is not None and args.tls_cert is None:
        parser.error("--tls-key needs --tls-cert")

    server = make_server(args.host, args.port, args.date, args.quiet, args.tls_cert, args.tls_key)
    host, port = server.server_address[:2]
    print(f"time service at {server.scheme}://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
