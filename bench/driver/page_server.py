"""The loopback server both programs load the bench page from.

It serves the page, notes when the page's DOMContentLoaded and load beacons
arrive, holds the page's request for its task until the driver releases it,
and receives the page's figures. One program runs at a time, so the server
keeps the state of one run.
"""

import http.server
import json
import pathlib
import threading
import time

PAGE_FILES = {
    "/": ("index.html", "text/html; charset=utf-8"),
    "/bench.js": ("bench.js", "text/javascript; charset=utf-8"),
}


class Run:
    """What the page of one program run has reported so far."""

    def __init__(self, task):
        self.task = task
        self.dcl_ns = None
        self.load_ns = None
        self.figures = None
        self.dcl = threading.Event()
        self.load = threading.Event()
        self.task_released = threading.Event()
        self.result = threading.Event()


class PageServer:
    def __init__(self, port, page_dir):
        self._pages = {
            path: (pathlib.Path(page_dir, name).read_bytes(), content_type)
            for path, (name, content_type) in PAGE_FILES.items()
        }
        self._run = None
        self._lock = threading.Lock()
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port), self._handler_class())
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()

    def start_run(self, task):
        with self._lock:
            self._run = Run(task)
            return self._run

    def current_run(self):
        with self._lock:
            return self._run

    def _handler_class(self):
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                run = server.current_run()
                if self.path in server._pages:
                    body, content_type = server._pages[self.path]
                    return self._answer(200, body, content_type)
                if self.path == "/task" and run is not None:
                    # The page waits here, idle, until the driver has taken
                    # its memory and idle figures.
                    if not run.task_released.wait(timeout=120):
                        return self._answer(503, b"no task", "text/plain")
                    return self._answer(200, json.dumps(run.task).encode(), "application/json")
                return self._answer(404, b"not found", "text/plain")

            def do_POST(self):
                arrived = time.monotonic_ns()
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length)
                run = server.current_run()
                if run is None:
                    return self._answer(409, b"no run", "text/plain")
                if self.path == "/beacon/dcl":
                    run.dcl_ns = arrived
                    run.dcl.set()
                elif self.path == "/beacon/load":
                    run.load_ns = arrived
                    run.load.set()
                elif self.path == "/result":
                    try:
                        run.figures = json.loads(body)
                    except ValueError as error:
                        run.figures = {"error": f"unreadable figures: {error}"}
                    run.result.set()
                else:
                    return self._answer(404, b"not found", "text/plain")
                return self._answer(204, b"", None)

            def _answer(self, status, body, content_type):
                self.send_response(status)
                if content_type:
                    self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)

        return Handler
