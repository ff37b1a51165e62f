#!/usr/bin/env python3
"""The daily reward's date source.

GET /WebTime.svc/ answers the date and time (the machine's local time, or that of --tz) as a
JSON object with the integer members Year, Month, Day, Hour, Minute and Second; every other
request gets 404. The game's time-service setting is this server's base address, e.g.
http://127.0.0.1:8731/.

Each worker process serves its connections on one event loop: a reply is a few hundred bytes
computed at once, so threads would only add their start-up and lock hand-over to each request;
more workers on more cores answer more at once.
"""

import argparse
import asyncio
import datetime
import email.utils
import json
import math
import os
import resource
import signal
import socket
import ssl
import sys
import threading
import time
import zoneinfo
from urllib.parse import urlsplit

PATH = "/WebTime.svc/"
DEFAULT_PORT = 8731
DEFAULT_READ_TIMEOUT = 5.0
# Well under the usual limit of 1024 open files.
DEFAULT_MAX_CONNECTIONS = 512
# A phone needs one connection at a time; this leaves room for many behind one NAT.
DEFAULT_MAX_PER_CLIENT = 32
# One event loop answers about 12,000 requests a second; several keep a thousand phones
# asking at once well under 50 ms each.
DEFAULT_WORKERS = min(8, os.cpu_count() or 1)
# How long a refused client has to read its 503 before its socket is closed.
REFUSAL_LINGER = 1.0
# Deep enough that a burst of phones waits for the accept loop, not for the kernel's SYN retry.
LISTEN_BACKLOG = 1024
ACCEPTED_AT_ONCE = 16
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
    try:
        path = urlsplit(target).path
    except ValueError:
        return 400, response(400, b"bad request\n")
    if method != "GET" or path != PATH:
        return 404, response(404, b"not found\n", extra=service.cors)
    return 200, service.time_reply()


class TimeConnection(asyncio.Protocol):
    """One client: its request head is read within the read timeout, answered, and closed.

    A connection counts toward the service's bounds from its accept, so a TLS handshake in
    progress holds its place as a live request does."""

    def __init__(self, service):
        self.service = service
        self.head = bytearray()
        self.transport = None
        self.address = "?"
        self.timer = None
        self.answered = False
        self.counted = False
        self.lingers = False
        # Set while a TLS handshake is under way: the first data can arrive before start_tls
        # hands over the secure transport, so its answer waits here.
        self.securing = False
        self.pending = None

    def connection_made(self, transport):
        self.transport = transport
        self.address = peer_address(transport)
        service = self.service
        refusal = service.refusal(self.address)
        if refusal is not None:
            self.refuse(refusal)
            return
        service.admit(self.address)
        self.counted = True
        # The deadline covers the whole connection, handshake included, so a byte sent now
        # and then buys nothing.
        loop = asyncio.get_running_loop()
        self.timer = loop.call_later(service.read_timeout, self.timed_out)
        if service.tls is not None:
            loop.create_task(self.secure(loop))

    async def secure(self, loop):
        plain = self.transport
        self.securing = True
        try:
            secured = await loop.start_tls(plain, self, self.service.tls, server_side=True,
                                           ssl_handshake_timeout=self.service.read_timeout)
        except (OSError, ssl.SSLError, asyncio.TimeoutError) as error:
            self.service.log(f"dropped {self.address}: no TLS handshake ({error or 'timeout'})")
            secured = None
        if secured is None:
            # Failed, timed out or aborted by the read timeout: a handshake that did not end
            # never reaches connection_lost, so its place is given back here.
            plain.abort()
            self.release()
            return
        self.transport = secured
        self.securing = False
        if self.pending is not None:
            self.finish(*self.pending)

    def refuse(self, reason):
        """A 503 the client can read: the connection is half-closed and drained, not reset,
        for a moment, then closed."""
        self.answered = True
        service = self.service
        service.log(f"refused {self.address}: {reason}")
        if service.tls is not None or not service.lingering.has_room(
                self.address, service.max_connections, service.max_per_client):
            # A TLS client cannot read a plain reply, and a flood past the bounds gets no
            # more of the service's sockets.
            self.transport.abort()
            return
        self.transport.write(response(503, extra="Retry-After: 1\r\n"))
        self.transport.write_eof()
        service.lingering.add(self.address)
        self.lingers = True
        self.timer = asyncio.get_running_loop().call_later(REFUSAL_LINGER, self.transport.abort)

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
        if self.securing:
            self.pending = (status, data, request_line)
            return
        self.transport.write(data)
        self.transport.close()
        # The request line is the client's text: escape it before it reaches a log.
        self.service.log(f'{self.address} "{ascii(request_line)[1:-1]}" {status}')

    def timed_out(self):
        self.timer = None
        self.service.log(
            f"dropped {self.address}: no request within {self.service.read_timeout:g}s")
        self.transport.abort()

    def connection_lost(self, error):
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None
        if self.counted:
            self.release()
        elif self.lingers:
            self.service.lingering.remove(self.address)

    def release(self):
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None
        if self.counted:
            self.counted = False
            self.service.leave(self.address)


class Tally:
    """Connections counted in all and by the address they come from."""

    def __init__(self):
        self.total = 0
        self.by_address = {}

    def from_address(self, address):
        return self.by_address.get(address, 0)

    def has_room(self, address, total, per_address):
        return self.total < total and self.from_address(address) < per_address

    def add(self, address):
        self.total += 1
        self.by_address[address] = self.from_address(address) + 1

    def remove(self, address):
        self.total -= 1
        left = self.by_address.pop(address) - 1
        if left > 0:
            self.by_address[address] = left


def peer_address(transport):
    peer = transport.get_extra_info("peername")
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
                 tls=None, max_per_client=DEFAULT_MAX_PER_CLIENT, listener=None,
                 cors_origin=None):
        """With `tls`, an ssl.SSLContext of the server's certificate, it speaks https; with
        `listener`, another service's listening socket, it takes connections from that one
        (the workers). With `cors_origin`, replies let pages of that origin ("*": any) read
        them."""
        self.tls = tls
        self.cors_origin = cors_origin
        self.fixed_date = fixed_date
        self.zone = zone
        self.read_timeout = read_timeout
        self.max_connections = max_connections
        self.max_per_client = max_per_client
        self.quiet = quiet
        self.live = Tally()
        # Refused connections still reading their 503.
        self.lingering = Tally()
        self.reply = (None, b"")
        self.socket = listener or listening_socket(host, port)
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

    @property
    def cors(self):
        """The headers that let a page on another origin read the reply, where the service
        names that origin."""
        if not self.cors_origin:
            return ""
        return f"Access-Control-Allow-Origin: {self.cors_origin}\r\nVary: Origin\r\n"

    def time_reply(self):
        """The 200 reply, made once a second: every request within a second gets its bytes."""
        made = (int(time.time()), self.cors_origin)
        if self.reply[0] != made:
            body = json.dumps(reply_for(current_moment(self.fixed_date, self.zone)))
            self.reply = (made, response(200, body.encode("ascii"), "application/json",
                                         self.cors))
        return self.reply[1]

    def refusal(self, address):
        """Why a new connection from `address` is refused, or None when it is served."""
        if self.live.total >= self.max_connections:
            return f"{self.max_connections} connections live"
        if self.live.from_address(address) >= self.max_per_client:
            return f"{self.max_per_client} connections live from it"
        return None

    def admit(self, address):
        self.live.add(address)

    def leave(self, address):
        self.live.remove(address)

    async def serve(self, parent=None):
        """With `parent`, the read end of a pipe from the process that started this worker,
        it also stops when that process has gone."""
        self.loop = asyncio.get_running_loop()
        self.stopping = asyncio.Event()
        if parent is not None:
            self.loop.add_reader(parent, self.stopping.set)
        # The listener speaks plain TCP; each connection starts its own TLS once it is
        # counted. The server takes its backlog as the most connections it accepts at once,
        # and listens with it again: a few at a time leave the rest to the other workers, and
        # the kernel's queue is deepened again after.
        server = await self.loop.create_server(lambda: TimeConnection(self), sock=self.socket,
                                               backlog=ACCEPTED_AT_ONCE)
        self.socket.listen(LISTEN_BACKLOG)
        self.ready.set()
        async with server:
            await self.stopping.wait()

    def stop(self):
        """Ends `serve`; callable from any thread once it has started."""
        self.ready.wait()
        self.loop.call_soon_threadsafe(self.stopping.set)

    def log(self, line):
        if not self.quiet:
            # One write a line: the workers share the log.
            sys.stderr.write(line + "\n")
            sys.stderr.flush()


def allow_open_files(max_connections):
    """Raises the soft limit of open files to what the bounds need (live connections and the
    refused ones reading their 503), as far as the hard limit allows."""
    needed = 2 * max_connections + 64
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft != resource.RLIM_INFINITY and soft < needed:
        if hard != resource.RLIM_INFINITY:
            needed = min(needed, hard)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, needed), hard))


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
    parser.add_argument("--max-per-client", type=positive(int), default=DEFAULT_MAX_PER_CLIENT,
                        help="live connections from one address past which its new ones are "
                             f"refused with 503 (default {DEFAULT_MAX_PER_CLIENT})")
    parser.add_argument("--workers", type=positive(int), default=DEFAULT_WORKERS,
                        help="processes serving the port, each with its own event loop and "
                             f"its share of the bounds (default {DEFAULT_WORKERS})")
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
    # The workers take their connections from one listening socket, each bounding its share,
    # so the bounds hold for the whole service. (A socket of its own for each, on one port,
    # would let a second service on that port start too and take half the first one's.)
    workers = args.workers
    share = {"max_connections": math.ceil(args.max_connections / workers),
             "max_per_client": math.ceil(args.max_per_client / workers)}
    services = []
    try:
        for _ in range(workers):
            services.append(TimeService(args.host, args.port, args.date, args.quiet, args.tz,
                                        args.read_timeout, tls=tls, **share,
                                        listener=services[0].socket if services else None,
                                        cors_origin=args.cors_origin))
    except OSError as error:
        parser.exit(1, f"cannot listen on {args.host} port {args.port}: {error}\n")
    allow_open_files(share["max_connections"])
    if workers > 1:
        # A stop may come as soon as the address is out, while the workers are still starting:
        # it waits, blocked, until the supervisor takes it (see supervise).
        signal.pthread_sigmask(signal.SIG_BLOCK, SUPERVISOR_SIGNALS)
    print(f"time service at {services[0].base_address()}", flush=True)
    if workers == 1:
        run_worker(services[0])
        return 0
    return supervise(services)


def run_worker(service, parent=None):
    try:
        asyncio.run(service.serve(parent))
    except KeyboardInterrupt:
        pass


# What the supervisor waits for: a stop (SIGTERM, or Ctrl-C at a terminal) or a worker's end.
SUPERVISOR_SIGNALS = {signal.SIGTERM, signal.SIGINT, signal.SIGCHLD}


def supervise(services):
    """Runs each service in a process of its own until one ends or this one is told to stop,
    then stops them all. The workers stop by themselves when this process is gone.

    Called with SUPERVISOR_SIGNALS blocked, and takes them with sigwait rather than a handler:
    a stop that comes at any moment, the workers' start included, waits for it and is never
    lost (a handler could be installed a moment too late, or miss one in the installing)."""
    parent, alive = os.pipe()
    children = []
    for service in services:
        child = os.fork()
        if child == 0:
            os.close(alive)
            signal.signal(signal.SIGINT, signal.SIG_IGN)
            signal.pthread_sigmask(signal.SIG_UNBLOCK, SUPERVISOR_SIGNALS)
            run_worker(service, parent)
            os._exit(0)
        children.append(child)
    os.close(parent)
    for service in services:
        service.socket.close()

    code = 0
    while signal.sigwait(SUPERVISOR_SIGNALS) == signal.SIGCHLD:
        ended, status = os.waitpid(-1, os.WNOHANG)
        if ended:
            code = 1 if os.waitstatus_to_exitcode(status) != 0 else 0
            break
    for child in children:
        try:
            os.kill(child, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for child in children:
        try:
            os.waitpid(child, 0)
        except ChildProcessError:
            pass
    return code


if __name__ == "__main__":
    sys.exit(main())
