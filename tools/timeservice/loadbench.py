#!/usr/bin/env python3
"""Load benchmark of the time service on 127.0.0.1.

Starts the service (this folder's, or the script given with --server) on a free port of
127.0.0.1, sends --requests GET requests from --clients threads at once, each on a connection of
its own as a phone's would be, and prints requests per second and the latency percentiles.
The run stops after --max-seconds whatever is left, so it is bounded in count and in time.
Each client connects from an address of its own on the loopback network (127.1.x.y), as
phones do, so the service's per-client bound applies to each as it would to a phone. The
clients are spread over --processes so that the load is not held back by one interpreter.
--hostile N adds one client (127.0.0.2) that holds N silent connections open during the run and
opens a new one as soon as one is dropped or refused.
"""

import argparse
import concurrent.futures
import os
import selectors
import socket
import subprocess
import sys
import threading
import time

import timeservice

HERE = os.path.dirname(os.path.abspath(__file__))
REQUEST = b"GET /WebTime.svc/ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
MAX_REQUESTS = 100_000
MAX_SECONDS = 120.0
MAX_CLIENTS = 1000
HOSTILE_ADDRESS = "127.0.0.2"


def client_address(index):
    return f"127.1.{index // 250}.{index % 250 + 1}"


def start_server(script, flags):
    process = subprocess.Popen(
        [sys.executable, script, "--host", "127.0.0.1", "--port", "0", "--quiet", *flags],
        stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if not line.startswith("time service at http://127.0.0.1:"):
        process.kill()
        raise SystemExit(f"the service did not start: {line!r}")
    return process, int(line.rsplit(":", 1)[1].strip("/\n"))


class Client:
    """One request on a connection of its own, from `source`, driven by the selector."""

    def __init__(self, port, source, selector):
        self.source = source
        self.answer = bytearray()
        self.sent = False
        self.start = time.perf_counter()
        self.socket = socket.socket()
        self.socket.setblocking(False)
        self.socket.bind((source, 0))
        self.socket.connect_ex(("127.0.0.1", port))
        selector.register(self.socket, selectors.EVENT_WRITE, self)

    def advance(self, selector):
        """False while the answer is still coming."""
        if not self.sent:
            error = self.socket.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR)
            if error:
                raise OSError(error, os.strerror(error))
            self.socket.send(REQUEST)
            self.sent = True
            selector.modify(self.socket, selectors.EVENT_READ, self)
            return False
        chunk = self.socket.recv(4096)
        self.answer += chunk
        return not chunk

    def result(self):
        """Seconds from connecting to the whole answer, or the status line of an answer that
        was not 200."""
        if self.answer.startswith(b"HTTP/1.0 200") or self.answer.startswith(b"HTTP/1.1 200"):
            return time.perf_counter() - self.start
        return bytes(self.answer[:self.answer.find(b"\r\n")])


def run_load(port, requests, clients, first_client, max_seconds):
    """Each of the clients sends its next request as soon as its last was answered. One
    thread drives them all: threads would measure their wait for the interpreter's lock."""
    latencies, failures, refused = [], 0, 0
    remaining = requests
    deadline = time.monotonic() + max_seconds
    selector = selectors.DefaultSelector()

    def next_request(source):
        nonlocal remaining
        if remaining > 0 and time.monotonic() < deadline:
            remaining -= 1
            Client(port, source, selector)

    start = time.perf_counter()
    for i in range(clients):
        next_request(client_address(first_client + i))
    while selector.get_map() and time.monotonic() < deadline:
        for key, _ in selector.select(timeout=0.1):
            client = key.data
            try:
                if not client.advance(selector):
                    continue
                result = client.result()
            except OSError:
                result = None
            if isinstance(result, float):
                latencies.append(result)
            else:
                failures += 1
                refused += bool(result)
            selector.unregister(client.socket)
            client.socket.close()
            next_request(client.source)
    for key in list(selector.get_map().values()):
        key.fileobj.close()
        failures += 1
    selector.close()
    return latencies, failures, refused, time.perf_counter() - start


def spread_load(port, requests, clients, processes, max_seconds):
    processes = min(processes, clients)
    shares = [(requests * (i + 1) // processes - requests * i // processes,
               clients * (i + 1) // processes - clients * i // processes,
               clients * i // processes)
              for i in range(processes)]
    start = time.perf_counter()
    with concurrent.futures.ProcessPoolExecutor(processes) as pool:
        results = list(pool.map(run_load, [port] * processes, *zip(*shares),
                                [max_seconds] * processes))
    seconds = time.perf_counter() - start
    latencies = [x for result in results for x in result[0]]
    return latencies, sum(r[1] for r in results), sum(r[2] for r in results), seconds


class HostileClient:
    """One address holding `count` silent connections, each opened again as soon as the
    service drops or refuses it, until `stop`."""

    def __init__(self, port, count):
        self.port = port
        self.selector = selectors.DefaultSelector()
        self.opened = 0
        self.refused = 0
        self.stopping = threading.Event()
        for _ in range(count):
            self.open()
        self.thread = threading.Thread(target=self.hold)
        self.thread.start()

    def open(self):
        try:
            connection = socket.create_connection(("127.0.0.1", self.port), timeout=5,
                                                  source_address=(HOSTILE_ADDRESS, 0))
        except OSError:
            return
        self.opened += 1
        self.selector.register(connection, selectors.EVENT_READ)

    def hold(self):
        while not self.stopping.is_set():
            for key, _ in self.selector.select(timeout=0.05):
                connection = key.fileobj
                try:
                    if connection.recv(4096).startswith(b"HTTP/1.0 503"):
                        self.refused += 1
                except OSError:
                    pass
                self.selector.unregister(connection)
                connection.close()
                self.open()

    def stop(self):
        self.stopping.set()
        self.thread.join()
        for key in list(self.selector.get_map().values()):
            key.fileobj.close()
        self.selector.close()


def percentile(sorted_values, fraction):
    if not sorted_values:
        return float("nan")
    index = min(len(sorted_values) - 1, max(0, round(fraction * len(sorted_values)) - 1))
    return sorted_values[index]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default=os.path.join(HERE, "timeservice.py"),
                        help="the service script to start (default: this folder's)")
    parser.add_argument("--requests", type=int, default=3000)
    parser.add_argument("--clients", type=int, default=32)
    parser.add_argument("--processes", type=int, default=4)
    parser.add_argument("--hostile", type=int, default=0,
                        help="silent connections one hostile client holds open (default 0)")
    parser.add_argument("--max-connections", type=int,
                        help="the service's bound (default: room for every client)")
    parser.add_argument("--workers", type=int, default=timeservice.DEFAULT_WORKERS,
                        help=f"the service's workers (default {timeservice.DEFAULT_WORKERS})")
    parser.add_argument("--max-seconds", type=float, default=60.0)
    args = parser.parse_args(argv)
    if not 1 <= args.requests <= MAX_REQUESTS or not 1 <= args.clients <= MAX_CLIENTS \
            or not 1 <= args.processes <= 16 or not 0 <= args.hostile <= 1000:
        parser.error(f"--requests must be 1..{MAX_REQUESTS}, --clients 1..{MAX_CLIENTS}, "
                     "--processes 1..16, --hostile 0..1000")
    if not 0 < args.max_seconds <= MAX_SECONDS:
        parser.error(f"--max-seconds must be above 0 and at most {MAX_SECONDS:g}")
    # Room for every client on each worker: a worker that is not given a core for a moment
    # keeps the clients whose next connection lands on it, and takes them in at once. The
    # hostile client gets only its own share.
    room = max(512, args.workers * args.clients)
    flags = ["--max-connections", str(args.max_connections or room), "--workers", str(args.workers)]

    process, port = start_server(args.server, flags)
    hostile = None
    try:
        if args.hostile:
            hostile = HostileClient(port, args.hostile)
        latencies, failures, refused, seconds = spread_load(port, args.requests, args.clients,
                                                   args.processes, args.max_seconds)
    finally:
        if hostile is not None:
            hostile.stop()
        process.terminate()
        process.wait(timeout=10)
        process.stdout.close()

    latencies.sort()
    done = len(latencies)
    print(f"{done} answered, {failures} failed ({refused} of them refused with 503), "
          f"{args.requests - done - failures} not sent, "
          f"{args.clients} clients in {min(args.processes, args.clients)} processes, "
          f"{seconds:.2f} s")
    if hostile is not None:
        print(f"hostile client: {args.hostile} held, {hostile.opened} opened, "
              f"{hostile.refused} refused with 503")
    print(f"requests/s {done / seconds:.0f}")
    print("latency ms  " + "  ".join(
        f"{name} {percentile(latencies, fraction) * 1000:.1f}"
        for name, fraction in [("p50", 0.50), ("p90", 0.90), ("p99", 0.99), ("max", 1.0)]))
    return 0 if failures == 0 and done == args.requests else 1


if __name__ == "__main__":
    sys.exit(main())
