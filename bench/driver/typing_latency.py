"""Typing latency: how long a key takes to reach the shell and to change the screen.

Both programs run at once, each alone on an X display of its own, so that
neither covers the other's window or takes its keyboard, and each on a fresh
home. They load the local terminal's page from its server, which runs
shell_side.py in place of a shell. Keys go in through each display's test
extension (XTest), as a keyboard's would, to the two programs in turn: the
host's first in even rounds, the floor's first in odd ones, so that both are
measured under the same load of the machine. For each key the driver notes

- key -> pty: from the key event to shell_side's read of that byte from its
  terminal, both on CLOCK_MONOTONIC;
- key -> screen: from the key event to the first XDamage report on the
  program's window after it, which comes once the echo has been drawn.

A key goes in only once the last one's echo is on the screen and its program
has had a moment to settle. Every block of BLOCK_ROUNDS rounds makes a pair:
the median of each program's keys in it.
"""

import contextlib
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

from display import PrivateDisplay
from processes import FreshHome, Program, tree_cpu_ms, tree_memory
from runs import RunFailed, in_turn

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
TERMINAL_SERVER = ROOT / "local-terminal" / "server" / "terminal_server.py"
SHELL_SIDE = pathlib.Path(__file__).resolve().parent / "shell_side.py"

KEYS = "abcdefghijklmnopqrstuvwxyz"
# Now and then a key's echo gets no damage report at all, about one key in a
# thousand and more often among the first keys after start, for reasons not yet
# understood; such keys are counted apart from lost ones.
WARMUP_ROUNDS = 20
BLOCK_ROUNDS = 25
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
        """The lines that arrived since the last call, each split into its words,
        without waiting."""
        try:
            while chunk := os.read(self._read_end, 65536):
                self._pending += chunk
        except BlockingIOError:
            pass
        *lines, self._pending = self._pending.split(b"\n")
        return [line.decode().split() for line in lines]

    def wait_for_ready(self, timeout_s):
        """The PID of the next shell_side to start, or None."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            for words in self.lines():
                if words[:1] == ["ready"]:
                    return int(words[1])
            select.select(
                [self._read_end], [], [], max(0.0, deadline - time.monotonic())
            )
        return None

    def close(self):
        os.close(self._read_end)
        os.close(self._keep_open)
        self._dir.cleanup()


class Keyboard:
    """One connection to a display: finds a program's window, watches it for
    damage, gives it the keyboard focus and types into it through XTest."""

    def __init__(self, display_name):
        self._display = xdisplay.Display(display_name)
        if not self._display.has_extension("DAMAGE") or not self._display.has_extension(
            "XTEST"
        ):
            raise RunFailed(
                f"the display {display_name} lacks the DAMAGE or XTEST extension"
            )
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
                if (
                    owner
                    and owner.value[0] == pid
                    and window.get_attributes().map_state == X.IsViewable
                ):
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
    shell_side for every session, with the pipe their reads come back on."""

    def __init__(self, port):
        self._port = port
        self._server = None
        self.pipe = None

    def __enter__(self):
        self.pipe = ReportPipe()
        command = ["/usr/bin/python3", str(SHELL_SIDE), str(self.pipe.path)]
        self._server = subprocess.Popen(
            [str(TERMINAL_SERVER), "--port", str(self._port), "--", *command],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        if not self._server.stdout.readline():
            self._end_server()
            raise RunFailed(
                f"the local terminal's server did not start on port {self._port}"
            )
        return self

    def __exit__(self, *exc):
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


class TypedProgram:
    """One program showing the terminal's page on a display of its own."""

    def __init__(self, program, keyboard, shell_pid):
        self.program = program
        self.keyboard = keyboard
        self.shell_pid = shell_pid


@contextlib.contextmanager
def typed_program(name, argv, fixture, log_path):
    with PrivateDisplay() as display:
        home = FreshHome()
        keyboard = Keyboard(display.name)
        program = Program(argv, home.environment(display.name), log_path)
        try:
            shell_pid = fixture.pipe.wait_for_ready(READY_WAIT_S)
            if shell_pid is None:
                raise RunFailed(
                    f"the {name}'s page opened no terminal session; see {log_path}"
                )
            window = keyboard.window_of(program.pid, READY_WAIT_S)
            if window is None:
                raise RunFailed(f"the {name} showed no window; see {log_path}")
            yield TypedProgram(program, keyboard, shell_pid), window
        finally:
            program.end()
            keyboard.close()
            home.remove()


def time_key(typed, pipe, character):
    """(key -> pty, key -> screen) in milliseconds for one key, None for an event
    that did not come."""
    keyboard = typed.keyboard
    keyboard.forget_damage()
    pipe.lines()
    sent_ns = time.monotonic_ns()
    keyboard.key(character, press=True)
    read_ns = screen_ns = None
    deadline_ns = sent_ns + int(EVENT_WAIT_S * 1e9)
    while read_ns is None or screen_ns is None:
        if screen_ns is None and keyboard.damage_reported():
            screen_ns = time.monotonic_ns()
        for words in pipe.lines():
            # "<pid> <ns> <byte>": the first read of this key's byte by this program's shell side.
            if read_ns is None and words[::2] == [
                str(typed.shell_pid),
                str(ord(character)),
            ]:
                read_ns = int(words[1])
        remaining_s = (deadline_ns - time.monotonic_ns()) / 1e9
        if remaining_s <= 0:
            break
        if read_ns is None or screen_ns is None:
            select.select([keyboard, pipe], [], [], remaining_s)
    time.sleep(SETTLE_AFTER_ECHO_S)
    keyboard.key(character, press=False)
    time.sleep(SETTLE_AFTER_RELEASE_S)
    return tuple(
        None if ns is None else (ns - sent_ns) / 1e6 for ns in (read_ns, screen_ns)
    )


def block_figures(timed, cpu_ms):
    """The medians of one program's keys in a block, and what the block cost it."""
    pty = [key_pty for key_pty, _ in timed if key_pty is not None]
    screen = [key_screen for _, key_screen in timed if key_screen is not None]
    return {
        "key_pty_ms": statistics.median(pty) if pty else None,
        "key_screen_ms": statistics.median(screen) if screen else None,
        "done": len(timed),
        # Keys the shell side never read: lost on the way.
        "wrong": sum(key_pty is None for key_pty, _ in timed),
        # Keys read whose echo got no damage report.
        "unseen": sum(
            key_pty is not None and key_screen is None for key_pty, key_screen in timed
        ),
        "cpu_ms": cpu_ms,
        "web_cpu_per_key_ms": cpu_ms.get("WebKitWebProces", 0) / len(timed),
        "key_pty_all_ms": pty,
        "key_screen_all_ms": screen,
    }


def idle_figures(started, idle_s):
    """Each program's memory once its session is up, and the CPU its process tree
    spends over the next `idle_s`, both programs idle at the same time."""
    figures = {}
    for name, typed in started.items():
        pss_kib, anonymous_kib, _ = tree_memory(typed.program.pid)
        figures[name] = {
            "pss_mib": pss_kib / 1024,
            "anonymous_mib": anonymous_kib / 1024,
        }
    before = {
        name: sum(tree_cpu_ms(typed.program.pid).values())
        for name, typed in started.items()
    }
    time.sleep(idle_s)
    for name, typed in started.items():
        figures[name]["idle_tree_cpu_ms"] = (
            sum(tree_cpu_ms(typed.program.pid).values()) - before[name]
        )
    return figures


def typing_session(programs, fixture, log_dir, session, rounds, idle_s=0):
    """Pairs of blocks of keys for the two programs, and with `idle_s` a pair of
    their figures at rest before the first key."""
    with contextlib.ExitStack() as stack:
        started = {}
        for name, argv in programs.items():
            log_path = log_dir / f"typing-{session}-{name}.log"
            started[name], window = stack.enter_context(
                typed_program(name, argv, fixture, log_path)
            )
            started[name].keyboard.watch(window)
        time.sleep(SETTLE_AFTER_READY_S)
        at_rest = idle_figures(started, idle_s) if idle_s else None

        def type_round(index, timed):
            for name in in_turn(index, list(programs)):
                timed[name].append(
                    time_key(started[name], fixture.pipe, KEYS[index % len(KEYS)])
                )

        warmup = {name: [] for name in programs}
        for index in range(WARMUP_ROUNDS):
            type_round(index, warmup)
        pairs = []
        for first in range(0, rounds, BLOCK_ROUNDS):
            timed = {name: [] for name in programs}
            before = {
                name: tree_cpu_ms(typed.program.pid) for name, typed in started.items()
            }
            for index in range(first, min(rounds, first + BLOCK_ROUNDS)):
                type_round(index, timed)
            pair = {}
            for name, typed in started.items():
                after = tree_cpu_ms(typed.program.pid)
                cpu_ms = {
                    process: after[process] - before[name].get(process, 0)
                    for process in after
                }
                pair[name] = block_figures(timed[name], cpu_ms)
            pairs.append(pair)
        return pairs, at_rest
