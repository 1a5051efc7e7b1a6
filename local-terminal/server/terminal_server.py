#!/usr/bin/python3
"""Serves a web terminal on 127.0.0.1: the page, xterm.js, and a WebSocket at
/session that runs a shell in a pseudo-terminal of its own for each connection.

The address goes to standard output once the server listens, one line; what the
sessions do goes to standard error. Only the user running the server may open a
session, and only from the server's own page.
"""

import argparse
import asyncio
import http
import itertools
import json
import os
import pathlib
import pwd
import signal
import sys
import urllib.parse

import websockets

from peer_user import peer_uid
from pty_session import PtySession

HERE = pathlib.Path(__file__).resolve().parent.parent
SESSION_PATH = "/session"
# Path: file under the terminal's folder, content type.
ROUTES = {
    "/": ("page/index.html", "text/html; charset=utf-8"),
    "/terminal.js": ("page/terminal.js", "text/javascript; charset=utf-8"),
    "/xterm/xterm.mjs": (
        "node_modules/@xterm/xterm/lib/xterm.mjs",
        "text/javascript; charset=utf-8",
    ),
    "/xterm/xterm.css": (
        "node_modules/@xterm/xterm/css/xterm.css",
        "text/css; charset=utf-8",
    ),
    "/xterm/addon-fit.mjs": (
        "node_modules/@xterm/addon-fit/lib/addon-fit.mjs",
        "text/javascript; charset=utf-8",
    ),
}
DEFAULT_SIZE = (24, 80)  # rows, columns
LARGEST_SIDE = 1000
# Close codes of RFC 6455.
NORMAL_CLOSURE, POLICY_VIOLATION = 1000, 1008


def log(text):
    print(f"local-terminal: {text}", file=sys.stderr, flush=True)


def load_files():
    """Every file the routes serve, read once; a missing one ends the server at once."""
    files = {}
    for path, (name, content_type) in ROUTES.items():
        try:
            files[path] = ((HERE / name).read_bytes(), content_type)
        except OSError as error:
            hint = (
                " (run scripts/install-deps.sh to install the npm packages)"
                if "node_modules" in name
                else ""
            )
            sys.exit(
                f"local-terminal: cannot read {HERE / name}: {error.strerror}{hint}"
            )
    return files


def terminal_size(columns, rows):
    """(rows, columns) when both are whole numbers a terminal can have, else None."""

    def fits(side):
        return (
            isinstance(side, int)
            and not isinstance(side, bool)
            and 1 <= side <= LARGEST_SIDE
        )

    return (rows, columns) if fits(columns) and fits(rows) else None


def requested_size(path):
    """The size a session's address asks for (?columns=C&rows=R), or the default."""
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(path).query)

    def number(name):
        text = query.get(name, [""])[0]
        return int(text) if text.isdigit() else None

    return terminal_size(number("columns"), number("rows")) or DEFAULT_SIZE


def resize_request(message):
    """The size a text message {"columns": C, "rows": R} asks for, or None for
    anything else, which is ignored."""
    try:
        request = json.loads(message)
    except ValueError:
        return None
    if not isinstance(request, dict):
        return None
    return terminal_size(request.get("columns"), request.get("rows"))


def how_it_ended(exit_status):
    if exit_status < 0:
        return f"was ended by signal {-exit_status}"
    return f"ended with status {exit_status}"


def default_command():
    return [os.environ.get("SHELL") or pwd.getpwuid(os.getuid()).pw_shell or "/bin/sh"]


class TerminalServer:
    def __init__(self, command, files):
        self._command = command
        self._files = files
        self._numbers = itertools.count(1)
        self.port = None

    def _own_addresses(self, scheme):
        return {
            f"{scheme}://127.0.0.1:{self.port}",
            f"{scheme}://localhost:{self.port}",
        }

    async def answer_http(self, path, headers):
        """Answers every request but a session's handshake, which goes on (None)."""
        # A page of another site that renamed itself to 127.0.0.1 still names its
        # own host here, and a browser's page of another origin names its origin.
        if "http://" + headers.get("Host", "") not in self._own_addresses("http"):
            return http.HTTPStatus.MISDIRECTED_REQUEST, [], b"unknown host\n"
        route = urllib.parse.urlsplit(path).path
        if route == SESSION_PATH:
            if headers.get("Origin") not in self._own_addresses("http"):
                return (
                    http.HTTPStatus.FORBIDDEN,
                    [],
                    b"sessions are only for this server's page\n",
                )
            return None
        if route not in self._files:
            return http.HTTPStatus.NOT_FOUND, [], b"not found\n"
        body, content_type = self._files[route]
        headers = [
            ("Content-Type", content_type),
            ("Cache-Control", "no-store"),
            ("X-Content-Type-Options", "nosniff"),
        ]
        return http.HTTPStatus.OK, headers, body

    async def run_session(self, websocket):
        number = next(self._numbers)
        if peer_uid(websocket.remote_address, websocket.local_address) != os.getuid():
            log(f"session {number}: refused a connection of another user")
            await websocket.close(
                POLICY_VIOLATION, "Sessions are only for the user running the server"
            )
            return
        env = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor")
        session = PtySession(
            self._command, env, os.path.expanduser("~"), requested_size(websocket.path)
        )
        log(f"session {number}: started {self._command[0]} as process {session.pid}")
        output = asyncio.create_task(self._forward_output(session, websocket))
        try:
            async for message in websocket:
                if isinstance(message, bytes):
                    await session.write(message)
                elif size := resize_request(message):
                    session.resize(size)
        except websockets.ConnectionClosed:
            pass
        finally:
            output.cancel()
            await asyncio.gather(output, return_exceptions=True)
            await session.end()
            log(
                f"session {number}: {self._command[0]} {how_it_ended(session.exit_status)}"
            )

    @staticmethod
    async def _forward_output(session, websocket):
        while (data := await session.read()) is not None:
            await websocket.send(data)
        await websocket.close(
            NORMAL_CLOSURE, f"The shell {how_it_ended(session.exit_status)}"
        )


async def serve(arguments, files):
    loop = asyncio.get_running_loop()
    stop = asyncio.Event()
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        loop.add_signal_handler(number, stop.set)
    if arguments.stop_with is not None:
        try:
            watched = os.pidfd_open(arguments.stop_with)
        except ProcessLookupError:
            sys.exit(
                f"local-terminal: there is no process {arguments.stop_with} to stop with"
            )
        loop.add_reader(watched, stop.set)

    server = TerminalServer(arguments.command or default_command(), files)
    async with websockets.serve(
        server.run_session,
        "127.0.0.1",
        arguments.port,
        process_request=server.answer_http,
        compression=None,
    ) as listening:
        server.port = listening.sockets[0].getsockname()[1]
        print(f"http://127.0.0.1:{server.port}/", flush=True)
        await stop.wait()
    # Leaving the block closed every session, which hung up its terminal.


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument(
        "--port",
        type=int,
        default=0,
        help="port on 127.0.0.1; 0, the default, picks a free one",
    )
    parser.add_argument(
        "--stop-with",
        type=int,
        metavar="PID",
        help="stop once the process PID has ended",
    )
    parser.add_argument(
        "command",
        nargs=argparse.REMAINDER,
        help="what each session runs, after --; the user's shell by default",
    )
    arguments = parser.parse_args()
    if arguments.command[:1] == ["--"]:
        arguments.command = arguments.command[1:]
    asyncio.run(serve(arguments, load_files()))


if __name__ == "__main__":
    main()
