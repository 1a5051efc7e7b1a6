"""The terminal server as its page and a user meet it: the real server started as
a program on a free port, its pages fetched over HTTP and its sessions driven
over WebSockets, the way the page drives them."""

import asyncio
import contextlib
import http.client
import json
import os
import pathlib
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

import websockets

SERVER_DIR = pathlib.Path(__file__).resolve().parent.parent / "server"
sys.path.insert(0, str(SERVER_DIR))

from peer_user import peer_uid  # noqa: E402
from terminal_server import MOST_SESSIONS  # noqa: E402

SERVER = SERVER_DIR / "terminal_server.py"
SHELL = ["/bin/bash", "--norc", "--noprofile"]
TIMEOUT_S = 15
# A shell that will not leave when its terminal hangs up.
STUBBORN_SHELL = [
    "/bin/sh",
    "-c",
    "trap '' HUP; echo stubborn $$; while :; do sleep 1; done",
]


class RunningServer:
    """One server on a free port with a home of its own, stopped by PID."""

    def __init__(self, command, stop_with=None):
        self.home = tempfile.TemporaryDirectory(prefix="local-terminal-test-")
        self._log = pathlib.Path(self.home.name) / "server.log"
        arguments = [str(SERVER), "--port", "0"]
        if stop_with is not None:
            arguments += ["--stop-with", str(stop_with)]
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home.name,
            "LANG": "C.UTF-8",
        }
        # The server writes through a file offset of its own; one shared with log()'s
        # reads would let a read and a write move it under each other.
        with open(self._log, "w") as log:
            self.process = subprocess.Popen(
                arguments + ["--", *command],
                stdout=subprocess.PIPE,
                stderr=log,
                env=environment,
                text=True,
            )
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            raise AssertionError(f"the server announced no address: {self.log()}")
        self.origin = self.address.rstrip("/")
        self.port = urllib.parse.urlsplit(self.address).port

    def session_url(self, query=""):
        return self.address.replace("http://", "ws://") + "session" + query

    def log(self):
        return self._log.read_text()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=TIMEOUT_S)
        self.process.stdout.close()
        self.home.cleanup()


def gone(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    return False


def wait_until(condition, timeout_s=TIMEOUT_S):
    deadline = time.monotonic() + timeout_s
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


async def read_until(websocket, pattern, seen=b""):
    """What the shell wrote up to the first match of `pattern`, and the match."""

    async def read():
        output = seen
        while not (match := re.search(pattern, output)):
            output += await websocket.recv()
        return output, match

    return await asyncio.wait_for(read(), TIMEOUT_S)


async def ask(websocket, command, pattern):
    """Types `command` and a Return, and gives the match of `pattern` in what follows.
    Commands print their answers through printf, so the echo of the typed line, which
    shows the format rather than the answer, never matches."""
    await websocket.send(command.encode() + b"\r")
    _, match = await read_until(websocket, pattern)
    return match


async def close_of(websocket):
    """The code and reason of the close the server sends, whatever output comes first."""
    with unittest.TestCase().assertRaises(websockets.ConnectionClosed) as closed:
        while True:
            await websocket.recv()
    return closed.exception.rcvd.code, closed.exception.rcvd.reason


SIZE_COMMAND = "printf 'size=%s\\n' \"$(stty size)\""
SIZE_ANSWER = rb"size=(\d+ \d+)"


class ServerTest(unittest.TestCase):
    command = SHELL

    def setUp(self):
        self.server = RunningServer(self.command)
        self.addCleanup(self.server.stop)

    def connect(self, query="", origin=None):
        return websockets.connect(
            self.server.session_url(query),
            origin=origin or self.server.origin,
            compression=None,
        )

    def run_async(self, coroutine):
        return asyncio.run(asyncio.wait_for(coroutine, 2 * TIMEOUT_S))


class PagesTest(ServerTest):
    def get(self, path, host=None, headers=()):
        """Status, content type and body of a GET of `path`, sending `headers` (pairs,
        repeats allowed) after the Host header."""
        connection = http.client.HTTPConnection(
            "127.0.0.1", self.server.port, timeout=TIMEOUT_S
        )
        try:
            connection.putrequest(
                "GET", path, skip_host=True, skip_accept_encoding=True
            )
            for name, value in (
                ("Host", host or f"127.0.0.1:{self.server.port}"),
                *headers,
            ):
                connection.putheader(name, value)
            connection.endheaders()
            response = connection.getresponse()
            return response.status, response.getheader("Content-Type"), response.read()
        finally:
            connection.close()

    def test_serves_the_page_and_xterm_and_nothing_else(self):
        cases = [
            # path, status, content type
            ("/", 200, "text/html; charset=utf-8"),
            ("/?columns=3", 200, "text/html; charset=utf-8"),
            ("/terminal.js", 200, "text/javascript; charset=utf-8"),
            ("/xterm/xterm.mjs", 200, "text/javascript; charset=utf-8"),
            ("/xterm/xterm.css", 200, "text/css; charset=utf-8"),
            ("/xterm/addon-fit.mjs", 200, "text/javascript; charset=utf-8"),
            ("/xterm/addon-unicode11.mjs", 200, "text/javascript; charset=utf-8"),
            ("/shortcuts.js", 200, "text/javascript; charset=utf-8"),
            ("/xterm/", 404, None),
            # What urlsplit() reads as an unclosed IPv6 host.
            ("//[x/", 404, None),
            ("/../server/terminal_server.py", 404, None),
            ("/node_modules/@xterm/xterm/package.json", 404, None),
        ]
        for path, status, content_type in cases:
            with self.subTest(path=path):
                got_status, got_type, body = self.get(path)
                self.assertEqual(got_status, status)
                if status == 200:
                    self.assertEqual(got_type, content_type)
                    self.assertTrue(body)

    def test_the_page_loads_the_scripts_the_server_serves(self):
        _, _, page = self.get("/")
        _, _, script = self.get("/terminal.js")
        referenced = re.findall(rb'(?:href|src)="([^"]+)"', page) + re.findall(
            rb'from "([^"]+)"', script
        )
        self.assertEqual(len(referenced), 6)
        for path in referenced:
            with self.subTest(path=path):
                self.assertEqual(self.get(path.decode())[0], 200)

    def test_refuses_requests_that_name_another_host(self):
        # A page of another site whose name was made to point at 127.0.0.1 sends its own name.
        for host in (
            "terminal.example",
            f"127.0.0.1:{self.server.port + 1}",
            "127.0.0.1",
        ):
            with self.subTest(host=host):
                self.assertEqual(self.get("/", host)[0], 421)

    def test_a_repeated_host_or_origin_is_refused_without_a_trace(self):
        own = f"127.0.0.1:{self.server.port}"
        handshake = [
            ("Upgrade", "websocket"),
            ("Connection", "Upgrade"),
            ("Sec-WebSocket-Version", "13"),
            ("Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="),
        ]
        cases = [
            # path, headers after the first Host, status
            ("/", [("Host", own)], 421),
            ("/", [("Host", "terminal.example")], 421),
            (
                "/session",
                [
                    ("Origin", self.server.origin),
                    ("Origin", self.server.origin),
                    *handshake,
                ],
                403,
            ),
        ]
        for path, headers, status in cases:
            with self.subTest(headers=headers):
                self.assertEqual(self.get(path, headers=headers)[0], status)
        self.assertNotIn("Traceback", self.server.log())


class SessionTest(ServerTest):
    def test_refuses_sessions_to_pages_of_other_origins(self):
        async def handshake_status(origin):
            try:
                async with websockets.connect(self.server.session_url(), origin=origin):
                    return 101
            except websockets.InvalidStatusCode as refusal:
                return refusal.status_code

        for origin in (
            "http://terminal.example",
            f"http://127.0.0.1:{self.server.port + 1}",
            "null",
            None,
        ):
            with self.subTest(origin=origin):
                self.assertEqual(self.run_async(handshake_status(origin)), 403)
        self.assertNotIn("started", self.server.log())

    def test_the_shell_starts_at_the_asked_size_and_follows_resizes(self):
        async def sizes():
            seen = []
            async with self.connect("?columns=100&rows=30") as websocket:
                seen.append((await ask(websocket, SIZE_COMMAND, SIZE_ANSWER))[1])
                await websocket.send(json.dumps({"columns": 120, "rows": 40}))
                seen.append((await ask(websocket, SIZE_COMMAND, SIZE_ANSWER))[1])
            return seen

        self.assertEqual(self.run_async(sizes()), [b"30 100", b"40 120"])

    def test_sizes_that_no_terminal_has_are_ignored(self):
        bad_queries = [
            "",
            "?columns=0&rows=30",
            "?columns=100",
            "?columns=5000&rows=30",
            "?columns=&rows=30",
        ]
        bad_messages = [
            "[120, 40]",
            '{"columns": 120}',
            '{"columns": "120", "rows": "x"}',
            '{"columns": 0, "rows": 40}',
            '{"columns": 120.5, "rows": 40}',
            '{"columns": 99999, "rows": 1}',
            '{"columns": true, "rows": true}',
            "null",
            "{}",
        ]

        async def size_after_bad_query(query):
            async with self.connect(query) as websocket:
                return (await ask(websocket, SIZE_COMMAND, SIZE_ANSWER))[1]

        for query in bad_queries:
            with self.subTest(query=query):
                self.assertEqual(self.run_async(size_after_bad_query(query)), b"24 80")

        async def size_after_bad_messages():
            async with self.connect("?columns=100&rows=30") as websocket:
                for message in bad_messages:
                    await websocket.send(message)
                return (await ask(websocket, SIZE_COMMAND, SIZE_ANSWER))[1]

        self.assertEqual(self.run_async(size_after_bad_messages()), b"30 100")

    def test_input_that_is_not_the_protocol_closes_the_session_as_bad_data(self):
        queries = [
            "?columns=abc&rows=30",
            "?columns=-3&rows=-3",
            "?columns=1e3&rows=30",
            "?columns=%2B100&rows=30",
            "?columns=100&rows=%20%2030",
            # Digits of other kinds, which str.isdigit() and int() take.
            "?columns=%C2%B2&rows=30",
            "?columns=%D9%A1%D9%A0%D9%A0&rows=30",
            "?columns=%EF%BC%91&rows=30",
            # Not UTF-8 once decoded.
            "?columns=%FF&rows=30",
            # More digits than any size has.
            "?columns=" + "9" * 1000 + "&rows=30",
            "?columns=0000000100&rows=30",
        ]
        messages = [
            "not json",
            "[" * 100_000,
            '{"columns": [' * 50_000,
            '{"columns": 1' + "0" * 5000 + ', "rows": 40}',
            '{"columns": 120, "rows": 40' + " " * 300 + "}",
            '{"columns": 120, "rows": 40} trailing',
        ]

        async def close_after_query(query):
            async with self.connect(query) as websocket:
                return (await close_of(websocket))[0]

        async def close_after_message(message):
            async with self.connect("?columns=100&rows=30") as websocket:
                await ask(websocket, SIZE_COMMAND, SIZE_ANSWER)
                await websocket.send(message)
                return (await close_of(websocket))[0]

        for query in queries:
            with self.subTest(query=query[:60]):
                self.assertEqual(self.run_async(close_after_query(query)), 1007)
        self.assertNotIn("started", self.server.log())
        for message in messages:
            with self.subTest(message=message[:60]):
                self.assertEqual(self.run_async(close_after_message(message)), 1007)
        log = self.server.log()
        self.assertEqual(
            log.count("closed on bad input"), len(queries) + len(messages), log
        )
        self.assertNotIn("Traceback", log)
        # The shell of each closed session was hung up like any other.
        self.assertTrue(
            wait_until(lambda: self.server.log().count(": /bin/bash ") == len(messages))
        )

    def test_long_output_arrives_whole_and_in_order(self):
        async def numbers():
            async with self.connect() as websocket:
                await websocket.send(
                    b"printf 'start%s\\n' .; seq 1 200000; printf 'done%s\\n' .\r"
                )
                output = bytearray()
                while b"done." not in output[-100:]:
                    output += await websocket.recv()
                return bytes(output)

        output = self.run_async(numbers())
        printed = output[
            output.index(b"start.\r\n") + 8 : output.rindex(b"done.")
        ].split(b"\r\n")
        self.assertEqual(
            printed, [str(number).encode() for number in range(1, 200001)] + [b""]
        )

    def test_input_larger_than_the_terminal_queue_arrives_whole(self):
        typed = b"".join(b"%05d" % line + b"x" * 90 + b"\n" for line in range(1500))

        async def paste():
            async with self.connect() as websocket:
                await websocket.send(
                    f"head -c {len(typed)} > pasted; printf 'saved%s\\n' .\r".encode()
                )
                await websocket.send(typed)
                await read_until(websocket, rb"saved\.")

        self.run_async(paste())
        self.assertEqual(
            (pathlib.Path(self.server.home.name) / "pasted").read_bytes(), typed
        )

    def test_the_end_of_the_shell_closes_the_session_with_its_status(self):
        async def leave():
            async with self.connect() as websocket:
                await websocket.send(b"exit 3\r")
                return await close_of(websocket)

        self.assertEqual(
            self.run_async(leave()), (1000, "The shell ended with status 3")
        )
        self.assertTrue(
            wait_until(lambda: "ended with status 3" in self.server.log()),
            self.server.log(),
        )

    def test_leaving_the_page_hangs_up_the_shell_and_its_jobs(self):
        async def shell_and_job():
            async with self.connect() as websocket:
                await websocket.send(b"sleep 100 & printf 'pids=%s,%s\\n' $$ $!\r")
                match = (await read_until(websocket, rb"pids=(\d+),(\d+)"))[1]
                return int(match[1]), int(match[2])

        for pid in self.run_async(shell_and_job()):
            with self.subTest(pid=pid):
                self.assertTrue(wait_until(lambda: gone(pid)))

    def test_a_new_session_gets_a_new_shell(self):
        async def shell_pid():
            async with self.connect() as websocket:
                return int(
                    (await ask(websocket, "printf 'pid=%s\\n' $$", rb"pid=(\d+)"))[1]
                )

        first, second = self.run_async(shell_pid()), self.run_async(shell_pid())
        self.assertNotEqual(first, second)
        self.assertTrue(wait_until(lambda: gone(first) and gone(second)))


class SessionCapTest(ServerTest):
    # A shell would do, but a few hundred processes fewer start.
    command = ["/bin/cat"]

    def test_refuses_sessions_beyond_the_most_it_runs_until_one_ends(self):
        def started():
            return self.server.log().count(": started")

        async def fill_then_overflow():
            async with contextlib.AsyncExitStack() as running:
                sessions = [
                    await running.enter_async_context(self.connect())
                    for _ in range(MOST_SESSIONS)
                ]
                self.assertTrue(
                    await asyncio.to_thread(
                        wait_until, lambda: started() == MOST_SESSIONS
                    ),
                    self.server.log(),
                )
                async with self.connect() as refused:
                    self.assertEqual(
                        await close_of(refused),
                        (
                            1013,
                            f"This server runs at most {MOST_SESSIONS} sessions at once",
                        ),
                    )
                await sessions[0].close()
                self.assertTrue(
                    await asyncio.to_thread(
                        wait_until, lambda: "session 1: /bin/cat" in self.server.log()
                    )
                )
                async with self.connect() as admitted:
                    # cat echoes what it is sent, through the terminal.
                    await admitted.send(b"still here\r")
                    await read_until(admitted, rb"still here")

        self.run_async(fill_then_overflow())
        log = self.server.log()
        self.assertEqual(started(), MOST_SESSIONS + 1, log)
        self.assertEqual(
            log.count(f"refused, {MOST_SESSIONS} sessions are running"), 1, log
        )


class StubbornShellTest(ServerTest):
    command = STUBBORN_SHELL

    def test_a_shell_that_ignores_the_hangup_is_killed(self):
        async def shell_pid():
            async with self.connect() as websocket:
                return int((await read_until(websocket, rb"stubborn (\d+)"))[1][1])

        pid = self.run_async(shell_pid())
        self.assertTrue(wait_until(lambda: gone(pid)))
        self.assertTrue(
            wait_until(lambda: "was ended by signal 9" in self.server.log()),
            self.server.log(),
        )


class StoppingTest(unittest.TestCase):
    def test_stops_with_the_process_it_was_told_of_and_ends_its_sessions(self):
        host = subprocess.Popen(["sleep", "1000"])
        self.addCleanup(host.kill)
        server = RunningServer(SHELL, stop_with=host.pid)
        self.addCleanup(server.stop)

        async def open_session_and_end_host():
            async with websockets.connect(
                server.session_url(), origin=server.origin
            ) as websocket:
                shell = int(
                    (await ask(websocket, "printf 'pid=%s\\n' $$", rb"pid=(\d+)"))[1]
                )
                host.kill()
                host.wait()
                # Output the shell wrote before may still come first.
                with self.assertRaises(websockets.ConnectionClosed):
                    await asyncio.wait_for(drain(websocket), TIMEOUT_S)
                return shell

        async def drain(websocket):
            while True:
                await websocket.recv()

        shell = asyncio.run(open_session_and_end_host())
        self.assertEqual(server.process.wait(timeout=TIMEOUT_S), 0)
        self.assertTrue(gone(shell))

    def test_refuses_to_start_for_a_process_that_is_gone(self):
        ended = subprocess.Popen(["true"])
        ended.wait()
        result = subprocess.run(
            [str(SERVER), "--port", "0", "--stop-with", str(ended.pid)],
            capture_output=True,
            text=True,
            timeout=TIMEOUT_S,
        )
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "")
        self.assertIn(f"no process {ended.pid}", result.stderr)


class PeerUserTest(unittest.TestCase):
    def test_finds_the_user_of_both_ends_of_a_loopback_connection(self):
        with socket.create_server(("127.0.0.1", 0)) as listener:
            # The connection stays open while both ends are looked up.
            with socket.create_connection(listener.getsockname()):
                accepted, peer = listener.accept()
                with accepted:
                    self.assertEqual(
                        peer_uid(peer, accepted.getsockname()), os.getuid()
                    )
                    self.assertEqual(
                        peer_uid(accepted.getsockname(), peer), os.getuid()
                    )
                    # The same ports the other way round name no connection.
                    self.assertIsNone(peer_uid(peer, (peer[0], peer[1] + 1)))

    def test_reads_the_owner_of_another_user(self):
        with tempfile.NamedTemporaryFile("w", suffix="-tcp") as table:
            table.write(
                "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
                "   0: 0100007F:A2B4 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1234        0 1 1\n"
            )
            table.flush()
            found = peer_uid(
                ("127.0.0.1", 0xA2B4), ("127.0.0.1", 0x1F90), pathlib.Path(table.name)
            )
        self.assertEqual(found, 1234 if sys.byteorder == "little" else None)


if __name__ == "__main__":
    unittest.main()
