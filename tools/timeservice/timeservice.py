#!/usr/bin/env python3
"""The daily reward's date source.

GET /WebTime.svc/ answers the date and time (the machine's local time, or that of --tz) as a
JSON object with the integer members Year, Month, Day, Hour, Minute and Second; every other
request gets 404. The game's time-service setting is this server's base address, e.g.
http://127.0.0.1:8731/.

One event loop serves every connection: a reply is a few hundred bytes computed at once, so
threads would only add their start-up and lock hand-over to each request.
"""

import argparse
import asyncio
import datetime
import email.utils
import json
import socket
import ssl
import sys
import threading
import zoneinfo
from urllib.parse import urlsplit

PATH = "/WebTime.svc/"
DEFAULT_PORT = 8731
DEFAULT_READ_TIMEOUT = 5.0
# Well under the usual limit of 1024 open files.
DEFAULT_MAX_CONNECTIONS = 512
# Deep enough that a burst of phones waits for the accept loop, not for the kernel's SYN retry.
LISTEN_BACKLOG = 1024
MAX_REQUEST_HEAD = 8192
SERVER_NAME = "AerolanceTime/1"
REASONS = {200: "OK", 400: "Bad Request", 404: "Not Found", 431: "Request Header Fields Too Large",
           503: "Service Unavailable"}


def reply_for(moment):
    return {
        "Year": moment.year,
        "Month": moment.month,
        "Day": moment.day,
        "Hour": moment.hour,
        "Minute": moment.minute,
        "Second": moment.second,
    }


def current_moment(fixed_date=None, zone=None):
    """Now in the zone (local time without one); with a fixed date, that date at the current
    time of day."""
    now = datetime.datetime.now(zone)
    if fixed_date is not None:
        now = datetime.datetime.combine(fixed_date, now.timetz())
    return now


def response(status, body=b"", content_type="text/plain; charset=ascii", extra=""):
    head = (f"HTTP/1.0 {status} {REASONS[status]}\r\n"
            f"Server: {SERVER_NAME}\r\n"
            f"Date: {email.utils.formatdate(usegmt=True)}\r\n"
            f"Content-Type: {content_type}\r\n"
            f"Content-Length: {len(body)}\r\n"
            f"Cache-Control: no-store\r\n{extra}"
            "Connection: close\r\n\r\n")
    return head.encode("ascii") + body


def answer(service, request_line):
    """The status and the bytes for one request line."""
    parts = request_line.split(" ")
    if len(parts) != 3 or not parts[2].startswith("HTTP/1."):
        return 400, response(400, b"bad request\n")
    method, target, _ = parts
    # A page on another origin reads the reply only where the service names that origin.
    cors = (f"Access-Control-Allow-Origin: {service.cors_origin}\r\nVary: Origin\r\n"
            if service.cors_origin else "")
    if method != "GET" or urlsplit(target).path != PATH:
        return 404, response(404, b"not found\n", extra=cors)
    moment = current_moment(service.fixed_date, service.zone)
    body = json.dumps(reply_for(moment)).encode("ascii")
    return 200, response(200, body, "application/json", cors)


class TimeConnection(asyncio.Protocol):
    """One client: its request head is read within the read timeout, answered, and closed."""

    def __init__(self, service):
        self.service = service
        self.head = bytearray()
        self.transport = None
        self.timer = None
        self.answered = False

    def connection_made(self, transport):
        self.transport = transport
        service = self.service
        service.live_connections += 1
        if service.live_connections > service.max_connections:
            self.answered = True
            self.finish(503, response(503, extra="Retry-After: 1\r\n"), "-")
            service.log(f"refused {self.peer()}: {service.max_connections} connections live")
            return
        # The deadline covers the whole connection, so a byte sent now and then buys nothing.
        self.timer = asyncio.get_running_loop().call_later(service.read_timeout, self.timed_out)

    def data_received(self, data):
        if self.answered:
            return
        self.head += data
        end = self.head.find(b"\r\n\r\n")
        if end < 0:
            if len(self.head) > MAX_REQUEST_HEAD:
                self.answered = True
                self.finish(431, response(431), "-")
            return
        self.answered = True
        request_line = self.head[:self.head.find(b"\r\n")].decode("latin-1")
        status, data = answer(self.service, request_line)
        self.finish(status, data, request_line)

    def eof_received(self):
        return False

    def finish(self, status, data, request_line):
        self.transport.write(data)
        self.transport.close()
        # The request line is the client's text: escape it before it reaches a log.
        self.service.log(f'{self.peer()} "{ascii(request_line)[1:-1]}" {status}')

    def timed_out(self):
        self.timer = None
        self.service.log(f"dropped {self.peer()}: no request within {self.service.read_timeout:g}s")
        self.transport.abort()

    def connection_lost(self, error):
        self.service.live_connections -= 1
        if self.timer is not None:
            self.timer.cancel()

    def peer(self):
        peer = self.transport.get_extra_info("peername")
        return peer[0] if peer else "?"


def listening_socket(host, port):
    family, kind, protocol, _, address = socket.getaddrinfo(
        host, port, type=socket.SOCK_STREAM, flags=socket.AI_PASSIVE)[0]
    sock = socket.socket(family, kind, protocol)
    try:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        if family == socket.AF_INET6 and address[0] == "::":
            # One listener for both families, whatever the system's default.
            sock.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
        sock.bind(address)
        sock.listen(LISTEN_BACKLOG)
        sock.setblocking(False)
    except BaseException:
        sock.close()
        raise
    return sock


class TimeService:
    """The bound service; `serve` runs it on an event loop until `stop`."""

    def __init__(self, host, port, fixed_date=None, quiet=False, zone=None,
                 read_timeout=DEFAULT_READ_TIMEOUT, max_connections=DEFAULT_MAX_CONNECTIONS,
                 tls=None, cors_origin=None):
        """With `tls`, an ssl.SSLContext of the server's certificate, it speaks https. With
        `cors_origin`, replies let pages of that origin ("*": any) read them."""
        self.tls = tls
        self.cors_origin = cors_origin
        self.fixed_date = fixed_date
        self.zone = zone
        self.read_timeout = read_timeout
        self.max_connections = max_connections
        self.quiet = quiet
        self.live_connections = 0
        self.socket = listening_socket(host, port)
        self.address_family = self.socket.family
        self.server_address = self.socket.getsockname()
        self.loop = None
        self.stopping = None
        self.ready = threading.Event()

    def base_address(self):
        host, port = self.server_address[:2]
        if self.address_family == socket.AF_INET6:
            host = f"[{host}]"
        scheme = "https" if self.tls is not None else "http"
        return f"{scheme}://{host}:{port}/"

    async def serve(self):
        self.loop = asyncio.get_running_loop()
        self.stopping = asyncio.Event()
        # A client that stalls its handshake is dropped like one that stalls its request.
        handshake_timeout = self.read_timeout if self.tls is not None else None
        server = await self.loop.create_server(lambda: TimeConnection(self), sock=self.socket,
                                               ssl=self.tls,
                                               ssl_handshake_timeout=handshake_timeout)
        self.ready.set()
        async with server:
            await self.stopping.wait()

    def stop(self):
        """Ends `serve`; callable from any thread once it has started."""
        self.ready.wait()
        self.loop.call_soon_threadsafe(self.stopping.set)

    def log(self, line):
        if not self.quiet:
            print(line, file=sys.stderr, flush=True)


def parse_date(text):
    try:
        return datetime.datetime.strptime(text, "%Y-%m-%d").date()
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a date of the form YYYY-MM-DD: {text!r}")


def parse_zone(text):
    try:
        return zoneinfo.ZoneInfo(text)
    except (zoneinfo.ZoneInfoNotFoundError, ValueError):
        raise argparse.ArgumentTypeError(
            f"not an IANA time zone name such as Europe/Paris: {text!r}")


def positive(kind):
    def parse(text):
        try:
            value = kind(text)
        except ValueError:
            value = 0
        if not value > 0:
            raise argparse.ArgumentTypeError(f"not a positive number: {text!r}")
        return value
    return parse


def origin(text):
    if text != "*" and (urlsplit(text).scheme not in ("http", "https") or
                        not text.isprintable() or " " in text):
        raise argparse.ArgumentTypeError(f"not an origin such as https://example.org: {text!r}")
    return text


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on, IPv4 or IPv6 (:: listens on both)")
    parser.add_argument("--port", type=int, default=DEFAULT_PORT,
                        help=f"port to listen on (0 picks a free one; default {DEFAULT_PORT})")
    parser.add_argument("--tz", type=parse_zone,
                        help="IANA time zone whose day is served, e.g. Europe/Paris "
                             "(default: the machine's local time)")
    parser.add_argument("--date", type=parse_date,
                        help="answer this date (YYYY-MM-DD) instead of today, for tests and demos")
    parser.add_argument("--read-timeout", type=positive(float), default=DEFAULT_READ_TIMEOUT,
                        help="seconds a client has to send its request before it is dropped "
                             f"(default {DEFAULT_READ_TIMEOUT:g})")
    parser.add_argument("--max-connections", type=positive(int),
                        default=DEFAULT_MAX_CONNECTIONS,
                        help="live connections past which new ones are refused with 503 "
                             f"(default {DEFAULT_MAX_CONNECTIONS})")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    parser.add_argument("--tls-cert", metavar="PEM",
                        help="serve https with this certificate chain (phones refuse plain http)")
    parser.add_argument("--tls-key", metavar="PEM",
                        help="the certificate's private key, when not in the --tls-cert file")
    parser.add_argument("--cors-origin", type=origin, metavar="ORIGIN",
                        help="let pages of this origin (e.g. https://example.org, or *) read "
                             "the replies: the web build's page when served from elsewhere")
    args = parser.parse_args(argv)
    if args.tls_key is not None and args.tls_cert is None:
        parser.error("--tls-key needs --tls-cert")

    tls = None
    if args.tls_cert is not None:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            tls.load_cert_chain(args.tls_cert, args.tls_key)
        except (OSError, ssl.SSLError) as error:
            parser.exit(1, f"cannot use the certificate {args.tls_cert}: {error}\n")
    try:
        service = TimeService(args.host, args.port, args.date, args.quiet, args.tz,
                              args.read_timeout, args.max_connections, tls, args.cors_origin)
    except OSError as error:
        parser.exit(1, f"cannot listen on {args.host} port {args.port}: {error}\n")
    print(f"time service at {service.base_address()}", flush=True)
    try:
        asyncio.run(service.serve())
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
