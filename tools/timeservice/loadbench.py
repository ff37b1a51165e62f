#!/usr/bin/env python3
"""Load benchmark of the time service on 127.0.0.1.

Starts the service (this folder's, or the script given with --server) on a free port of
127.0.0.1, sends --requests GET requests from --clients threads at once, each on a connection of
its own as a phone's would be, and prints requests per second and the latency percentiles.
The run stops after --max-seconds whatever is left, so it is bounded in count and in time.
The clients are spread over --processes so that the load is not held back by one interpreter;
--stalled connections that never send a request can be held open during the run.
"""

import argparse
import concurrent.futures
import os
import socket
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REQUEST = b"GET /WebTime.svc/ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
MAX_REQUESTS = 100_000
MAX_SECONDS = 120.0


def start_server(script):
    process = subprocess.Popen(
        [sys.executable, script, "--host", "127.0.0.1", "--port", "0", "--quiet"],
        stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if not line.startswith("time service at http://127.0.0.1:"):
        process.kill()
        raise SystemExit(f"the service did not start: {line!r}")
    return process, int(line.rsplit(":", 1)[1].strip("/\n"))


def one_request(port, timeout):
    """Seconds from connecting to the whole answer, or None when it failed."""
    start = time.perf_counter()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as connection:
            connection.sendall(REQUEST)
            answer = b""
            while chunk := connection.recv(4096):
                answer += chunk
    except OSError:
        return None
    if not answer.startswith(b"HTTP/1.0 200") and not answer.startswith(b"HTTP/1.1 200"):
        return None
    return time.perf_counter() - start


def run_load(port, requests, clients, max_seconds):
    latencies, failures = [], 0
    lock = threading.Lock()
    remaining = [requests]
    deadline = time.monotonic() + max_seconds

    def client():
        nonlocal failures
        while time.monotonic() < deadline:
            with lock:
                if remaining[0] == 0:
                    return
                remaining[0] -= 1
            latency = one_request(port, timeout=max(0.1, deadline - time.monotonic()))
            with lock:
                if latency is None:
                    failures += 1
                else:
                    latencies.append(latency)

    threads = [threading.Thread(target=client) for _ in range(clients)]
    start = time.perf_counter()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return latencies, failures, time.perf_counter() - start


def spread_load(port, requests, clients, processes, max_seconds):
    processes = min(processes, clients)
    shares = [(requests * (i + 1) // processes - requests * i // processes,
               clients * (i + 1) // processes - clients * i // processes)
              for i in range(processes)]
    start = time.perf_counter()
    with concurrent.futures.ProcessPoolExecutor(processes) as pool:
        results = list(pool.map(run_load, [port] * processes, *zip(*shares),
                                [max_seconds] * processes))
    seconds = time.perf_counter() - start
    return [x for result in results for x in result[0]], sum(r[1] for r in results), seconds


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
    parser.add_argument("--stalled", type=int, default=0)
    parser.add_argument("--max-seconds", type=float, default=60.0)
    args = parser.parse_args(argv)
    if not 1 <= args.requests <= MAX_REQUESTS or not 1 <= args.clients <= 1000 \
            or not 1 <= args.processes <= 16 or not 0 <= args.stalled <= 1000:
        parser.error(f"--requests must be 1..{MAX_REQUESTS}, --clients 1..1000, "
                     "--processes 1..16, --stalled 0..1000")
    if not 0 < args.max_seconds <= MAX_SECONDS:
        parser.error(f"--max-seconds must be above 0 and at most {MAX_SECONDS:g}")

    process, port = start_server(args.server)
    stalled = []
    try:
        stalled = [socket.create_connection(("127.0.0.1", port)) for _ in range(args.stalled)]
        latencies, failures, seconds = spread_load(port, args.requests, args.clients,
                                                   args.processes, args.max_seconds)
    finally:
        for connection in stalled:
            connection.close()
        process.terminate()
        process.wait(timeout=10)
        process.stdout.close()

    latencies.sort()
    done = len(latencies)
    print(f"{done} answered, {failures} failed, {args.requests - done - failures} not sent, "
          f"{args.clients} clients in {min(args.processes, args.clients)} processes, "
          f"{args.stalled} stalled, {seconds:.2f} s")
    print(f"requests/s {done / seconds:.0f}")
    print("latency ms  " + "  ".join(
        f"{name} {percentile(latencies, fraction) * 1000:.1f}"
        for name, fraction in [("p50", 0.50), ("p90", 0.90), ("p99", 0.99), ("max", 1.0)]))
    return 0 if failures == 0 and done == args.requests else 1


if __name__ == "__main__":
    sys.exit(main())
