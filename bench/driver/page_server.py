"""The loopback server both programs load the bench page from.

It serves the page, notes when each program's DOMContentLoaded and load
beacons arrive, and passes tasks to a page and its figures back: the page's
request for a task waits until the driver gives one. The page names its
program ("host" or "floor") in every request, so both may be loaded at once.
A baseline host, built for a port of its own, calls itself "host" too; what
comes in on that port is taken as the baseline's.
"""

import http.server
import json
import pathlib
import queue
import threading
import time
import urllib.parse

PAGE_FILES = {
    "/": ("index.html", "text/html; charset=utf-8"),
    "/bench.js": ("bench.js", "text/javascript; charset=utf-8"),
}
PROGRAMS = ("host", "floor", "baseline")
TASK_WAIT_S = 600


class PageChannel:
    """What one program's page has reported, and the tasks waiting for it."""

    def __init__(self):
        self.dcl_ns = None
        self.load_ns = None
        self.dcl = threading.Event()
        self.load = threading.Event()
        self.tasks = queue.Queue()
        self.results = queue.Queue()

    def run_task(self, task, timeout_s):
        """Hands the page one task and returns its figures, or None on timeout."""
        self.tasks.put(task)
        try:
            return self.results.get(timeout=timeout_s)
        except queue.Empty:
            return None


class PageServer:
    def __init__(self, port, page_dir, baseline_port=None):
        self._pages = {
            path: (pathlib.Path(page_dir, name).read_bytes(), content_type)
            for path, (name, content_type) in PAGE_FILES.items()
        }
        self._channels = {}
        self._lock = threading.Lock()
        self._servers = [
            http.server.ThreadingHTTPServer(
                ("127.0.0.1", port), self._handler_class({})
            )
        ]
        if baseline_port:
            self._servers.append(
                http.server.ThreadingHTTPServer(
                    ("127.0.0.1", baseline_port),
                    self._handler_class({"host": "baseline"}),
                )
            )
        self._threads = []
        for server in self._servers:
            server.daemon_threads = True
            self._threads.append(
                threading.Thread(target=server.serve_forever, daemon=True)
            )

    def __enter__(self):
        for thread in self._threads:
            thread.start()
        return self

    def __exit__(self, *exc):
        for server, thread in zip(self._servers, self._threads):
            server.shutdown()
            server.server_close()
            thread.join()

    def expect(self, program):
        """A fresh channel for the next page of that program."""
        with self._lock:
            self._channels[program] = PageChannel()
            return self._channels[program]

    def _channel(self, program):
        with self._lock:
            return self._channels.get(program)

    def _handler_class(self, renamed):
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            # Headers and body go out in separate writes; with Nagle's
            # algorithm the second waits for the page's delayed ACK, 40 ms.
            disable_nagle_algorithm = True

            def log_message(self, *args):
                pass

            def do_GET(self):
                path, channel = self._route()
                if path in server._pages:
                    body, content_type = server._pages[path]
                    return self._answer(200, body, content_type)
                if path == "/task" and channel is not None:
                    try:
                        task = channel.tasks.get(timeout=TASK_WAIT_S)
                    except queue.Empty:
                        return self._answer(503, b"no task", "text/plain")
                    return self._answer(
                        200, json.dumps(task).encode(), "application/json"
                    )
                return self._answer(404, b"not found", "text/plain")

            def do_POST(self):
                arrived = time.monotonic_ns()
                body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
                path, channel = self._route()
                if channel is None:
                    return self._answer(409, b"no such program", "text/plain")
                if path == "/beacon/dcl":
                    channel.dcl_ns = arrived
                    channel.dcl.set()
                elif path == "/beacon/load":
                    channel.load_ns = arrived
                    channel.load.set()
                elif path == "/result":
                    try:
                        channel.results.put(json.loads(body))
                    except ValueError as error:
                        channel.results.put({"error": f"unreadable figures: {error}"})
                else:
                    return self._answer(404, b"not found", "text/plain")
                return self._answer(204, b"", None)

            def _route(self):
                url = urllib.parse.urlsplit(self.path)
                program = urllib.parse.parse_qs(url.query).get("program", [None])[0]
                program = renamed.get(program, program)
                return (
                    url.path,
                    server._channel(program) if program in PROGRAMS else None,
                )

            def _answer(self, status, body, content_type):
                try:
                    self.send_response(status)
                    if content_type:
                        self.send_header("Content-Type", content_type)
                    self.send_header("Content-Length", str(len(body)))
                    self.send_header("Cache-Control", "no-store")
                    self.end_headers()
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    # A page whose program has ended, while its request for a
                    # task waited on after the bench moved on, needs no answer.
                    pass

        return Handler
