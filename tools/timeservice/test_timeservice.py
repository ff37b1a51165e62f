"""Tests of the time service, against servers started on 127.0.0.1."""

import asyncio
import datetime
import http.client
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zoneinfo

import timeservice

MEMBERS = ["Year", "Month", "Day", "Hour", "Minute", "Second"]


def moment_of(reply):
    return datetime.datetime(*(reply[name] for name in MEMBERS))


def stop(process, how="terminate"):
    """Stops a service started for a test; one that will not stop is killed, so that it cannot
    outlive the test holding the test's output open, and the test fails."""
    getattr(process, how)()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise
    finally:
        process.stdout.close()


def wait_until(condition, seconds=5.0):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("condition not met in time")
        time.sleep(0.01)


class ServerFixture(unittest.TestCase):
    options = {}

    def setUp(self):
        self.service = timeservice.TimeService("127.0.0.1", 0, quiet=True, **self.options)
        self.port = self.service.server_address[1]
        self.thread = threading.Thread(target=asyncio.run, args=(self.service.serve(),))
        self.thread.start()
        self.service.ready.wait()

    def tearDown(self):
        self.service.stop()
        self.thread.join(timeout=5)

    def request(self, method, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        try:
            connection.request(method, path)
            response = connection.getresponse()
            return response.status, response.getheader("Content-Type"), response.read()
        finally:
            connection.close()

    def reply(self):
        status, _, body = self.request("GET", "/WebTime.svc/")
        self.assertEqual(status, 200)
        return json.loads(body)

    def connect(self, source="127.0.0.1"):
        connection = socket.create_connection(("127.0.0.1", self.port), timeout=5,
                                              source_address=(source, 0))
        self.addCleanup(connection.close)
        return connection


class TodayTest(ServerFixture):
    def test_answers_the_six_members_for_now(self):
        before = datetime.datetime.now()
        status, content_type, body = self.request("GET", "/WebTime.svc/")
        after = datetime.datetime.now()

        self.assertEqual(status, 200)
        self.assertEqual(content_type, "application/json")
        reply = json.loads(body)
        self.assertEqual(sorted(reply), sorted(MEMBERS))
        self.assertTrue(all(type(reply[name]) is int for name in MEMBERS), reply)
        self.assertLessEqual(before.replace(microsecond=0), moment_of(reply))
        self.assertLessEqual(moment_of(reply), after)

    def test_everything_else_is_not_found(self):
        cases = [
            ("GET", "/"),
            ("GET", "/WebTime.svc"),
            ("GET", "/WebTime.svc/extra"),
            ("GET", "/webtime.svc/"),
            ("GET", "/../WebTime.svc/"),
            ("HEAD", "/WebTime.svc/"),
            ("POST", "/WebTime.svc/"),
            ("PUT", "/WebTime.svc/"),
            ("BREW", "/WebTime.svc/"),
        ]
        for method, path in cases:
            with self.subTest(method=method, path=path):
                self.assertEqual(self.request(method, path)[0], 404)

    def test_malformed_requests_get_an_error_and_the_service_goes_on(self):
        cases = [
            (b"GET /WebTime.svc/\r\n\r\n", b"HTTP/1.0 400 "),
            (b"\x00\xff garbage\r\n\r\n", b"HTTP/1.0 400 "),
            (b"GET /WebTime.svc/ HTTP/1.1\r\nX: " + b"a" * 10000, b"HTTP/1.0 431 "),
            (b"GET //[ HTTP/1.1\r\n\r\n", b"HTTP/1.0 400 "),
            (b"GET http://[::1/WebTime.svc/ HTTP/1.1\r\n\r\n", b"HTTP/1.0 400 "),
        ]
        lines = []
        self.service.log = lines.append
        # A target the URL parser refuses once ended its connection with a traceback here.
        with self.assertNoLogs("asyncio", level="ERROR"):
            for request, status_line in cases:
                with self.subTest(request=request[:30]):
                    connection = self.connect()
                    connection.sendall(request)
                    self.assertTrue(connection.recv(4096).startswith(status_line))
            self.assertEqual(self.reply()["Year"], datetime.datetime.now().year)
        self.assertIn('127.0.0.1 "GET //[ HTTP/1.1" 400', lines)


class FixedDateTest(ServerFixture):
    options = {"fixed_date": datetime.date(2024, 2, 29)}

    def test_fixed_date_keeps_the_time_of_day(self):
        reply = json.loads(self.request("GET", "/WebTime.svc/?nocache=1")[2])
        self.assertEqual((reply["Year"], reply["Month"], reply["Day"]), (2024, 2, 29))
        self.assertTrue(0 <= reply["Hour"] < 24 and 0 <= reply["Minute"] < 60)


class CorsTest(ServerFixture):
    options = {"cors_origin": "https://play.example.org"}

    def test_replies_name_the_origin_that_may_read_them(self):
        for path, status in [("/WebTime.svc/", 200), ("/elsewhere", 404)]:
            with self.subTest(path=path):
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
                self.addCleanup(connection.close)
                connection.request("GET", path, headers={"Origin": "https://play.example.org"})
                reply = connection.getresponse()
                self.assertEqual(reply.status, status)
                self.assertEqual(reply.getheader("Access-Control-Allow-Origin"),
                                 "https://play.example.org")

    def test_without_the_flag_no_origin_is_named(self):
        self.service.cors_origin = None
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        self.addCleanup(connection.close)
        connection.request("GET", "/WebTime.svc/", headers={"Origin": "https://elsewhere.org"})
        self.assertIsNone(connection.getresponse().getheader("Access-Control-Allow-Origin"))


class ZoneTest(unittest.TestCase):
    def test_the_moment_is_taken_in_the_zone(self):
        # Twenty-six hours apart: at any instant these two zones are on different days.
        for name in ["Etc/GMT-14", "Etc/GMT+12", "Asia/Kathmandu"]:
            with self.subTest(zone=name):
                zone = zoneinfo.ZoneInfo(name)
                moment = timeservice.current_moment(zone=zone)
                expected = datetime.datetime.now(zone)
                self.assertLess(abs(expected - moment), datetime.timedelta(seconds=1))
                self.assertEqual(moment.utcoffset(), expected.utcoffset())

    def test_a_fixed_date_keeps_the_zones_time_of_day(self):
        zone = zoneinfo.ZoneInfo("Etc/GMT-14")
        moment = timeservice.current_moment(datetime.date(2023, 12, 31), zone)
        now = datetime.datetime.now(zone)
        self.assertEqual(moment.date(), datetime.date(2023, 12, 31))
        self.assertLess(abs(now.hour * 60 + now.minute - moment.hour * 60 - moment.minute), 2)


class StalledClientTest(ServerFixture):
    options = {"read_timeout": 0.3}

    def test_a_client_without_a_whole_request_is_dropped_after_the_timeout(self):
        def drip(connection):
            # A byte every 50 ms never completes the head; only the deadline ends it.
            connection.sendall(b"GET /WebTime.svc/ HTTP/1.1\r\nX-Pad: ")
            for _ in range(60):
                connection.send(b"a")
                time.sleep(0.05)

        cases = [("silent", lambda connection: None),
                 ("half a request", lambda connection: connection.sendall(b"GET /WebTime")),
                 ("a byte now and then", drip)]
        for name, send in cases:
            with self.subTest(name):
                connection = self.connect()
                start = time.monotonic()
                try:
                    send(connection)
                    closed = connection.recv(4096) == b""
                except (BrokenPipeError, ConnectionResetError):
                    closed = True
                elapsed = time.monotonic() - start
                self.assertTrue(closed)
                self.assertGreaterEqual(elapsed, 0.25)
                self.assertLess(elapsed, 3)
        wait_until(lambda: self.service.live.total == 0)
        self.assertIn("Day", self.reply())


class ConnectionBoundTest(ServerFixture):
    options = {"max_connections": 3, "max_per_client": 2}

    def refused(self, source):
        """Whether a request from `source` reads a 503 and then the end of the connection.
        The service is kept busy meanwhile, so the request is there before the connection is
        accepted: a socket closed with a request unread is reset, not ended."""
        self.service.loop.call_soon_threadsafe(time.sleep, 0.2)
        connection = self.connect(source)
        connection.sendall(b"GET /WebTime.svc/ HTTP/1.1\r\n\r\n")
        answer = b""
        while chunk := connection.recv(4096):
            answer += chunk
        return answer.startswith(b"HTTP/1.0 503 ")

    def test_connections_past_the_bound_are_refused_at_once_with_a_503(self):
        stalled = [self.connect("127.0.0.3"), self.connect("127.0.0.4"),
                   self.connect("127.0.0.5")]
        wait_until(lambda: self.service.live.total == 3)

        start = time.monotonic()
        self.assertTrue(self.refused("127.0.0.1"))
        self.assertLess(time.monotonic() - start, 1)

        for connection in stalled:
            connection.close()
        wait_until(lambda: self.service.live.total == 0)
        self.assertIn("Day", self.reply())

    def test_one_address_cannot_take_the_service(self):
        hoarded = [self.connect("127.0.0.3"), self.connect("127.0.0.3")]
        wait_until(lambda: self.service.live.total == 2)
        self.assertTrue(self.refused("127.0.0.3"))
        self.assertIn("Day", self.reply())

        for connection in hoarded:
            connection.close()
        wait_until(lambda: self.service.live.total == 0)
        self.assertEqual(self.service.live.by_address, {})
        self.assertFalse(self.refused("127.0.0.3"))


def throwaway_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                    "/CN=127.0.0.1", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


class HandshakeBoundTest(ServerFixture):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            cls.options = {"max_connections": 2, "read_timeout": 0.5,
                           "tls": throwaway_certificate(folder)}

    def https_reply(self):
        client = ssl.create_default_context()
        client.check_hostname = False
        client.verify_mode = ssl.CERT_NONE
        connection = http.client.HTTPSConnection("127.0.0.1", self.port, timeout=5,
                                                 context=client)
        try:
            connection.request("GET", "/WebTime.svc/")
            return json.loads(connection.getresponse().read())
        finally:
            connection.close()

    def test_handshakes_count_toward_the_bound_and_time_out(self):
        self.assertIn("Day", self.https_reply())
        # Connected, never a ClientHello: each holds a place until the handshake times out.
        half_open = [self.connect("127.0.0.3"), self.connect("127.0.0.4")]
        wait_until(lambda: self.service.live.total == 2)
        third = self.connect("127.0.0.5")
        try:
            self.assertEqual(third.recv(4096), b"")
        except ConnectionResetError:
            pass

        start = time.monotonic()
        for connection in half_open:
            try:
                self.assertEqual(connection.recv(4096), b"")
            except ConnectionResetError:
                pass
        self.assertLess(time.monotonic() - start, 3)
        wait_until(lambda: self.service.live.total == 0)
        self.assertEqual(self.service.live.by_address, {})
        self.assertIn("Day", self.https_reply())


class CommandLineTest(unittest.TestCase):
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "timeservice.py")

    def start(self, *flags, **pipes):
        """A service on a free port started with the flags, the address line it printed, and
        that address's port."""
        process = subprocess.Popen(
            [sys.executable, self.script, "--port", "0", "--quiet", *flags],
            stdout=subprocess.PIPE, text=True, **pipes)
        line = process.stdout.readline()
        try:
            return process, line, int(line.rsplit(":", 1)[1].strip("/\n"))
        except (IndexError, ValueError):
            stop(process, "kill")
            raise

    def run_service(self, host, *flags):
        """The reply of a service started with the flags, and the address it printed."""
        process, line, port = self.start("--host", host, *flags)
        try:
            connection = http.client.HTTPConnection(host, port, timeout=5)
            connection.request("GET", "/WebTime.svc/")
            reply = json.loads(connection.getresponse().read())
            connection.close()
            return reply, line
        finally:
            stop(process)

    def test_a_stop_while_the_workers_start_ends_the_service_cleanly(self):
        # Told to stop the moment it has printed its address, before its workers have all
        # started: it stops, with its usual exit, every time.
        for attempt in range(5):
            with self.subTest(attempt=attempt):
                process, _, _ = self.start("--workers", "8", stderr=subprocess.PIPE)
                process.terminate()
                try:
                    _, errors = process.communicate(timeout=10)
                finally:
                    process.kill()
                self.assertEqual(process.returncode, 0)
                self.assertNotIn("Traceback", errors)

    def test_workers_share_one_port_and_leave_it_with_the_service(self):
        def free(port):
            with socket.socket() as probe:
                probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                try:
                    probe.bind(("127.0.0.1", port))
                    probe.listen()
                except OSError:
                    return False
                return True

        for how in ["terminate", "kill"]:
            with self.subTest(stop=how):
                process, _, port = self.start("--workers", "3")
                try:
                    for _ in range(6):
                        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
                        connection.request("GET", "/WebTime.svc/")
                        self.assertEqual(connection.getresponse().status, 200)
                        connection.close()
                    # A second service on a served port fails as taken, not shares it.
                    second = subprocess.run([sys.executable, self.script, "--port", str(port)],
                                            capture_output=True, text=True, timeout=10)
                    self.assertEqual(second.returncode, 1)
                    self.assertIn("cannot listen", second.stderr)
                finally:
                    stop(process, how)
                # Its workers went with it, whether it stopped them or was killed.
                wait_until(lambda: free(port))

    def test_runs_with_flags_and_prints_its_address(self):
        reply, line = self.run_service("127.0.0.1", "--date", "2023-12-31", "--tz", "Etc/GMT-14")
        self.assertRegex(line, r"^time service at http://127\.0\.0\.1:\d+/$")
        self.assertEqual((reply["Year"], reply["Month"], reply["Day"]), (2023, 12, 31))
        self.assertEqual(reply["Hour"], datetime.datetime.now(zoneinfo.ZoneInfo("Etc/GMT-14")).hour)

    @unittest.skipUnless(socket.has_ipv6, "no IPv6")
    def test_listens_on_an_ipv6_address(self):
        try:
            with socket.socket(socket.AF_INET6) as probe:
                probe.bind(("::1", 0))
        except OSError:
            self.skipTest("no IPv6 loopback")
        reply, line = self.run_service("::1")
        self.assertRegex(line, r"^time service at http://\[::1\]:\d+/$")
        self.assertEqual(sorted(reply), sorted(MEMBERS))

    def test_rejects_malformed_flags(self):
        cases = [
            (["--date", "2024-13-01"], "YYYY-MM-DD"),
            (["--date", "2023-02-29"], "YYYY-MM-DD"),
            (["--date", "29.02.2024"], "YYYY-MM-DD"),
            (["--date", "today"], "YYYY-MM-DD"),
            (["--tz", "Mars/Olympus"], "IANA"),
            (["--tz", "../../etc/passwd"], "IANA"),
            (["--read-timeout", "0"], "positive"),
            (["--max-connections", "-3"], "positive"),
            (["--cors-origin", "example.org"], "origin"),
            (["--cors-origin", "https://a.org\r\nSet-Cookie: x=1"], "origin"),
        ]
        for flags, message in cases:
            with self.subTest(flags=flags):
                result = subprocess.run(
                    [sys.executable, self.script, "--port", "0", *flags],
                    capture_output=True, text=True, timeout=10)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
