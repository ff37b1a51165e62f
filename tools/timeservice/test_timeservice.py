"""Tests of the time service, against servers started on 127.0.0.1."""

import datetime
import http.client
import json
import os
import subprocess
import sys
import threading
import unittest

import timeservice

MEMBERS = ["Year", "Month", "Day", "Hour", "Minute", "Second"]


class ServerFixture(unittest.TestCase):
    fixed_date = None

    def setUp(self):
        self.server = timeservice.make_server("127.0.0.1", 0, self.fixed_date, quiet=True)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()

    def request(self, method, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        try:
            connection.request(method, path)
            response = connection.getresponse()
            return response.status, response.getheader("Content-Type"), response.read()
        finally:
            connection.close()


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
        moment = datetime.datetime(*(reply[name] for name in MEMBERS))
        self.assertLessEqual(before.replace(microsecond=0), moment)
        self.assertLessEqual(moment, after)

    def test_everything_else_is_not_found(self):
        cases = [
            ("GET", "/"),
            ("GET", "/WebTime.svc"),
            ("GET", "/WebTime.svc/extra"),
            ("GET", "/webtime.svc/"),
            ("GET", "/../WebTime.svc/"),
            ("POST", "/WebTime.svc/"),
            ("PUT", "/WebTime.svc/"),
            ("BREW", "/WebTime.svc/"),
        ]
        for method, path in cases:
            with self.subTest(method=method, path=path):
                self.assertEqual(self.request(method, path)[0], 404)


class FixedDateTest(ServerFixture):
    fixed_date = datetime.date(2024, 2, 29)

    def test_fixed_date_keeps_the_time_of_day(self):
        reply = json.loads(self.request("GET", "/WebTime.svc/?nocache=1")[2])
        self.assertEqual((reply["Year"], reply["Month"], reply["Day"]), (2024, 2, 29))
        self.assertTrue(0 <= reply["Hour"] < 24 and 0 <= reply["Minute"] < 60)


class CommandLineTest(unittest.TestCase):
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "timeservice.py")

    def test_runs_with_flags_and_prints_its_address(self):
        process = subprocess.Popen(
            [sys.executable, self.script, "--host", "127.0.0.1", "--port", "0",
             "--date", "2023-12-31", "--quiet"],
            stdout=subprocess.PIPE, text=True)
        try:
            line = process.stdout.readline()
            self.assertRegex(line, r"^time service at http://127\.0\.0\.1:\d+/$")
            port = int(line.rsplit(":", 1)[1].strip("/\n"))
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
            connection.request("GET", "/WebTime.svc/")
            reply = json.loads(connection.getresponse().read())
            connection.close()
            self.assertEqual((reply["Year"], reply["Month"], reply["Day"]), (2023, 12, 31))
        finally:
            process.terminate()
            process.wait(timeout=5)
            process.stdout.close()

    def test_rejects_a_malformed_date(self):
        for text in ["2024-13-01", "2023-02-29", "29.02.2024", "today"]:
            with self.subTest(date=text):
                result = subprocess.run(
                    [sys.executable, self.script, "--port", "0", "--date", text],
                    capture_output=True, text=True, timeout=10)
                self.assertEqual(result.returncode, 2)
                self.assertIn("YYYY-MM-DD", result.stderr)


if __name__ == "__main__":
    unittest.main()
