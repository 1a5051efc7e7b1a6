#!/usr/bin/python3
"""Serves a web terminal on 127.0.0.1: the page, xterm.js, and a WebSocket at
/session that runs a shell in a pseudo-terminal of its own for each connection.

The address goes to standard output once the server listens, one line; what the
sessions do goes to standard error. Only the user running the server may open a
session, and only from the server's own page. At most 16 sessions run at once; one
more is closed with code 1013 (try again later) and a reason saying so, before any
shell starts for it.

A session's address may ask for its size as ?columns=C&rows=R, and a text message
{"columns": C, "rows": R} resizes it. A size no terminal has (0, over 1000, a side
missing, a number of the wrong type) is ignored. Input that is not that protocol at
all (a side that is not plain decimal digits, a text message that is not a short
JSON text) closes the session with code 1007 (bad data) and one line in the log.
"""

import argparse
import asyncio
import http
import itertools
import json
import os
import pathlib
import pwd
import re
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
    "/shortcuts.js": ("page/shortcuts.js", "text/javascript; charset=utf-8"),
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
    "/xterm/addon-unicode11.mjs": (
        "node_modules/@xterm/addon-unicode11/lib/addon-unicode11.mjs",
        "text/javascript; charset=utf-8",
    ),
}
DEFAULT_SIZE = (24, 80)  # rows, columns
LARGEST_SIDE = 1000
# A side of a size as the address writes it: more digits than this is no size.
SIDE_PATTERN = re.compile(r"[0-9]{1,9}")
# A resize message is a few dozen characters; reading no more than this bounds
# what the JSON parser meets, in nesting as in digits.
LONGEST_TEXT_MESSAGE = 256
# Each session is a shell and its jobs; a page that opened them in a loop would
# fill the process table.
MOST_SESSIONS = 16
# Close codes of RFC 6455 and its IANA registry.
NORMAL_CLOSURE, INVALID_DATA, POLICY_VIOLATION, TRY_AGAIN_LATER = 1000, 1007, 1008, 1013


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


class BadInput(ValueError):
    """What a client sent is not the protocol; the session ends with this as its reason."""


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
    query = urllib.parse.parse_qs(path.partition("?")[2])

    def number(name):
        if name not in query:
            return None
        text = query[name][0]
        # str.isdigit() and int() take every script's digits, superscripts among them.
        if not SIDE_PATTERN.fullmatch(text):
            raise BadInput(f"The {name} of the session's address are not a number")
        return int(text)

    return terminal_size(number("columns"), number("rows")) or DEFAULT_SIZE


def only_value(headers, name):
    """The header `name` when the request has it once, else None: a repeated one
    names no single host or origin."""
    values = headers.get_all(name)
    return values[0] if len(values) == 1 else None


def resize_request(message):
    """The size a text message {"columns": C, "rows": R} asks for, or None for
    JSON that asks for none, which is ignored."""
    if len(message) > LONGEST_TEXT_MESSAGE:
        raise BadInput(
            f"A text message is longer than {LONGEST_TEXT_MESSAGE} characters"
        )
    try:
        request = json.loads(message)
    except ValueError as error:
        raise BadInput("A text message is not JSON") from error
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
        self._running = 0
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
        if f"http://{only_value(headers, 'Host') or ''}" not in self._own_addresses(
            "http"
        ):
            return http.HTTPStatus.MISDIRECTED_REQUEST, [], b"unknown host\n"
        # The request line's target as it came, which urlsplit() would refuse at
        # times with an exception (an unclosed "//[" reads as an IPv6 host).
        route = path.partition("?")[0]
        if route == SESSION_PATH:
            if only_value(headers, "Origin") not in self._own_addresses("http"):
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
        if self._running >= MOST_SESSIONS:
            log(f"session {number}: refused, {MOST_SESSIONS} sessions are running")
            await websocket.close(
                TRY_AGAIN_LATER,
                f"This server runs at most {MOST_SESSIONS} sessions at once",
            )
            return
        try:
            size = requested_size(websocket.path)
        except BadInput as error:
            await self._refuse_bad_input(websocket, number, error)
            return
        self._running += 1
        try:
            await self._run_shell(websocket, number, size)
        finally:
            self._running -= 1

    async def _run_shell(self, websocket, number, size):
        env = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor")
        session = PtySession(self._command, env, os.path.expanduser("~"), size)
        log(f"session {number}: started {self._command[0]} as process {session.pid}")
        output = asyncio.create_task(self._forward_output(session, websocket))
        try:
            async for message in websocket:
                if isinstance(message, bytes):
                    await session.write(message)
                elif resized := resize_request(message):
                    session.resize(resized)
        except BadInput as error:
            await self._refuse_bad_input(websocket, number, error)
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
    async def _refuse_bad_input(websocket, number, error):
        log(f"session {number}: closed on bad input: {error}")
        await websocket.close(INVALID_DATA, str(error))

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
