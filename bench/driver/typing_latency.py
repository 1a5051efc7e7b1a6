"""Typing latency: how long a key takes to reach the shell and to change the screen.

Both programs load the local terminal's page from its server, which runs
shell_side.py in place of a shell. One program runs at a time, alone on the
display and on a fresh home. Keys go in through the X server's test extension
(XTest), as a keyboard's would; for each key the driver notes

- key -> pty: from the key event to shell_side's read of that byte from its
  terminal, both on CLOCK_MONOTONIC;
- key -> screen: from the key event to the first XDamage report on the
  program's window after it, which comes once the echo has been drawn.

Keys are typed one at a time: the next one goes in only once the last one's echo
is on the screen and the program has had a moment to settle.
"""

import os
import pathlib
import select
import signal
import statistics
import subprocess
import tempfile
import time

from Xlib import X, XK, display as xdisplay
from Xlib.ext import damage, xtest

from processes import FreshHome, Program, tree_cpu_ms, tree_memory
from runs import RunFailed

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
TERMINAL_SERVER = ROOT / "local-terminal" / "server" / "terminal_server.py"
SHELL_SIDE = pathlib.Path(__file__).resolve().parent / "shell_side.py"

KEYS = "abcdefghijklmnopqrstuvwxyz"
WARMUP_KEYS = 10
READY_WAIT_S = 60
EVENT_WAIT_S = 5
# After the page has connected, before the first key or the memory reading: fonts,
# first paint; as long as the whole-program runs wait after load.
SETTLE_AFTER_READY_S = 2.0
# After a key's echo is on the screen, before its release, and after the release,
# before the next key: the program finishes the frame and goes idle again.
SETTLE_AFTER_ECHO_S = 0.1
SETTLE_AFTER_RELEASE_S = 0.05


class ReportPipe:
    """The FIFO every shell_side writes its reads to. The driver holds a writing
    end of its own as well, so that between sessions the pipe never reads as ended."""

    def __init__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="tovrel-bench-typing-")
        self.path = pathlib.Path(self._dir.name) / "reads"
        os.mkfifo(self.path)
        self._read_end = os.open(self.path, os.O_RDONLY | os.O_NONBLOCK)
        self._keep_open = os.open(self.path, os.O_WRONLY)
        self._pending = b""

    def fileno(self):
        return self._read_end

    def lines(self):
        """Whole lines that arrived since the last call, without waiting."""
        try:
            while chunk := os.read(self._read_end, 65536):
                self._pending += chunk
        except BlockingIOError:
            pass
        *lines, self._pending = self._pending.split(b"\n")
        return [line.decode() for line in lines]

    def wait_for_ready(self, timeout_s):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            for line in self.lines():
                if line.startswith("ready "):
                    return int(line.split()[1])
            select.select([self._read_end], [], [], max(0.0, deadline - time.monotonic()))
        return None

    def close(self):
        os.close(self._read_end)
        os.close(self._keep_open)
        self._dir.cleanup()


class Keyboard:
    """One connection to the display: finds a program's window, watches it for
    damage, gives it the keyboard focus and types into it through XTest."""

    def __init__(self, display_name):
        self._display = xdisplay.Display(display_name)
        if not self._display.has_extension("DAMAGE") or not self._display.has_extension("XTEST"):
            raise RunFailed(f"the display {display_name} lacks the DAMAGE or XTEST extension")
        self._display.damage_query_version()
        # python-xlib gives extension events a class of their own per display, so
        # they are told apart by their code.
        self._damage_event = self._display.extension_event.DamageNotify
        # A key held down while its echo is awaited must not repeat.
        self._display.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self._pid_atom = self._display.intern_atom("_NET_WM_PID")
        self._damage = None

    def fileno(self):
        return self._display.fileno()

    def window_of(self, pid, timeout_s):
        """The mapped top-level window that `pid` shows, once it shows one."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            for window in self._display.screen().root.query_tree().children:
                owner = window.get_full_property(self._pid_atom, X.AnyPropertyType)
                if owner and owner.value[0] == pid and window.get_attributes().map_state == X.IsViewable:
                    return window
            time.sleep(0.05)
        return None

    def watch(self, window):
        """Reports damage to `window` from now on, and gives it the keyboard."""
        self._damage = window.damage_create(damage.DamageReportNonEmpty)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self._display.sync()

    def forget_damage(self):
        """Drops every damage report so far, so the next one is news."""
        self._display.damage_subtract(self._damage)
        self._display.sync()
        self.damage_reported()

    def damage_reported(self):
        """Whether a damage report has arrived, without waiting."""
        reported = False
        while self._display.pending_events():
            if self._display.next_event().type == self._damage_event:
                reported = True
        return reported

    def key(self, character, press):
        keycode = self._display.keysym_to_keycode(XK.string_to_keysym(character))
        xtest.fake_input(self._display, X.KeyPress if press else X.KeyRelease, keycode)
        self._display.flush()

    def close(self):
        self._display.close()


class TerminalFixture:
    """The local terminal's server on the port compiled into the host, running
    shell_side for every session, with the report pipe and the keyboard."""

    def __init__(self, port, display):
        self._port = port
        self._display = display
        self._server = None
        self.pipe = None
        self.keyboard = None

    def __enter__(self):
        self.pipe = ReportPipe()
        command = ["/usr/bin/python3", str(SHELL_SIDE), str(self.pipe.path)]
        self._server = subprocess.Popen(
            [str(TERMINAL_SERVER), "--port", str(self._port), "--", *command],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
        )
        if not self._server.stdout.readline():
            self._end_server()
            raise RunFailed(f"the local terminal's server did not start on port {self._port}")
        self.keyboard = Keyboard(self._display.name)
        return self

    def __exit__(self, *exc):
        self.keyboard.close()
        self._end_server()
        self.pipe.close()

    def _end_server(self):
        if self._server.poll() is None:
            self._server.send_signal(signal.SIGTERM)
            try:
                self._server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._server.kill()
                self._server.wait()
        self._server.stdout.close()


def time_key(fixture, character):
    """(key -> pty, key -> screen) in milliseconds for one key, None for an event
    that did not come."""
    keyboard, pipe = fixture.keyboard, fixture.pipe
    keyboard.forget_damage()
    pipe.lines()
    sent_ns = time.monotonic_ns()
    keyboard.key(character, press=True)
    read_ns = screen_ns = None
    deadline_ns = sent_ns + int(EVENT_WAIT_S * 1e9)
    while read_ns is None or screen_ns is None:
        if screen_ns is None and keyboard.damage_reported():
            screen_ns = time.monotonic_ns()
        for line in pipe.lines():
            stamp, _, byte = line.partition(" ")
            if read_ns is None and byte == str(ord(character)):
                read_ns = int(stamp)
        remaining_s = (deadline_ns - time.monotonic_ns()) / 1e9
        if remaining_s <= 0:
            break
        if read_ns is None or screen_ns is None:
            select.select([keyboard, pipe], [], [], remaining_s)
    time.sleep(SETTLE_AFTER_ECHO_S)
    keyboard.key(character, press=False)
    time.sleep(SETTLE_AFTER_RELEASE_S)
    return tuple(None if ns is None else (ns - sent_ns) / 1e6 for ns in (read_ns, screen_ns))


def typing_run(name, argv, fixture, display, log_path, keys, idle_s=0):
    """One program alone on a fresh home: the medians of its keys' latencies and the
    CPU each process spent on them. With `idle_s`, first also its memory once the
    session is up and the CPU its process tree spends idle over that time."""
    home = FreshHome()
    program = Program(argv, home.environment(display.name), log_path)
    figures = {}
    try:
        if fixture.pipe.wait_for_ready(READY_WAIT_S) is None:
            raise RunFailed(f"the {name}'s page opened no terminal session; see {log_path}")
        window = fixture.keyboard.window_of(program.pid, READY_WAIT_S)
        if window is None:
            raise RunFailed(f"the {name} showed no window; see {log_path}")
        time.sleep(SETTLE_AFTER_READY_S)
        if idle_s:
            pss_kib, anonymous_kib, _ = tree_memory(program.pid)
            before = sum(tree_cpu_ms(program.pid).values())
            time.sleep(idle_s)
            figures.update(pss_mib=pss_kib / 1024, anonymous_mib=anonymous_kib / 1024,
                           idle_tree_cpu_ms=sum(tree_cpu_ms(program.pid).values()) - before)
        fixture.keyboard.watch(window)
        for index in range(WARMUP_KEYS):
            time_key(fixture, KEYS[index % len(KEYS)])
        cpu_before = tree_cpu_ms(program.pid)
        timed = [time_key(fixture, KEYS[index % len(KEYS)]) for index in range(keys)]
        cpu_after = tree_cpu_ms(program.pid)
    finally:
        program.end()
        home.remove()
    pty = [key_pty for key_pty, _ in timed if key_pty is not None]
    screen = [key_screen for _, key_screen in timed if key_screen is not None]
    figures.update(
        key_pty_ms=statistics.median(pty) if pty else None,
        key_screen_ms=statistics.median(screen) if screen else None,
        # Keys whose read or screen change never came.
        wrong=sum(None in key for key in timed),
        done=keys,
        cpu_ms={process: cpu_after[process] - cpu_before.get(process, 0) for process in cpu_after},
        key_pty_all_ms=pty,
        key_screen_all_ms=screen,
    )
    figures["web_cpu_per_key_ms"] = figures["cpu_ms"].get("WebKitWebProces", 0) / keys
    return figures
