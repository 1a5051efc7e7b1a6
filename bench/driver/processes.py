"""Starting one program, reading its process tree from /proc, and ending it.

Everything here ends processes by the PIDs it recorded, and only those that
descend from the program it started.
"""

import os
import pathlib
import shutil
import signal
import subprocess
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# Indexes into read_stat's fields, which start at field 3 (the state) of the
# stat line: utime and stime are fields 14 and 15, starttime is field 22.
UTIME, STIME, START_TIME = 11, 12, 19


def read_stat(pid):
    """The fields of /proc/<pid>/stat after the command name, or None."""
    try:
        text = pathlib.Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return None
    # The command name is in parentheses and may itself hold spaces or ")".
    return text[text.rindex(")") + 2 :].split()


def parent_of(pid):
    fields = read_stat(pid)
    return int(fields[1]) if fields else None


def process_tree(root):
    """The root and every live process that descends from it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent = parent_of(int(entry))
            if parent is not None:
                children.setdefault(parent, []).append(int(entry))
    tree, pending = [], [root]
    while pending:
        pid = pending.pop()
        tree.append(pid)
        pending.extend(children.get(pid, []))
    return tree


def command_name(pid):
    try:
        return pathlib.Path(f"/proc/{pid}/comm").read_text().strip()
    except OSError:
        return "?"


def memory_kib(pid):
    """PSS of one process in KiB, and the part of it that is not file pages,
    from smaps_rollup. Clean file pages (library code above all) count in
    full while no other process maps them and are shared out as soon as
    another program on the machine maps the same library, so only the second
    figure is free of what else runs."""
    fields = {}
    try:
        for line in pathlib.Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            name, _, rest = line.partition(":")
            if name in ("Pss", "Pss_Anon", "Pss_Shmem"):
                fields[name] = int(rest.split()[0])
    except OSError:
        pass
    return fields.get("Pss", 0), fields.get("Pss_Anon", 0) + fields.get("Pss_Shmem", 0)


def tree_memory(root):
    """PSS and its part without file pages for the whole tree in KiB, and the
    PSS of the main process and of each other command name."""
    pss_total, anonymous_total, shares = 0, 0, {}
    for pid in process_tree(root):
        pss, anonymous = memory_kib(pid)
        pss_total += pss
        anonymous_total += anonymous
        name = "main process" if pid == root else command_name(pid)
        shares[name] = shares.get(name, 0) + pss
    return pss_total, anonymous_total, shares


def cpu_ms(pid):
    """utime + stime of the whole process, in milliseconds (clock-tick steps)."""
    fields = read_stat(pid)
    if not fields:
        return None
    return (int(fields[UTIME]) + int(fields[STIME])) * 1000 / CLOCK_TICKS


def scheduler_ms(pid):
    """CPU time of all live threads of the process from schedstat, in milliseconds."""
    total = 0
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return None
    for thread in threads:
        try:
            total += int(
                pathlib.Path(f"/proc/{pid}/task/{thread}/schedstat")
                .read_text()
                .split()[0]
            )
        except (OSError, IndexError, ValueError):
            pass
    return total / 1e6


def thread_cpu_ms(pid):
    """CPU time so far of each thread name of one process, from schedstat, in
    milliseconds; threads of the same name (a pool's) are summed."""
    totals = {}
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return totals
    for thread in threads:
        try:
            name = pathlib.Path(f"/proc/{pid}/task/{thread}/comm").read_text().strip()
            ns = int(
                pathlib.Path(f"/proc/{pid}/task/{thread}/schedstat")
                .read_text()
                .split()[0]
            )
        except (OSError, IndexError, ValueError):
            continue
        totals[name] = totals.get(name, 0) + ns / 1e6
    return totals


def process_key(root, pid):
    """How the tables name a process of the tree: the main process, else its command name."""
    return "main process" if pid == root else command_name(pid)


def tree_thread_cpu_ms(root):
    """CPU time so far of each thread name of each process of the tree, keyed
    "process / thread", in milliseconds."""
    totals = {}
    for pid in process_tree(root):
        process = process_key(root, pid)
        for thread, ms in thread_cpu_ms(pid).items():
            key = f"{process} / {thread}"
            totals[key] = totals.get(key, 0) + ms
    return totals


def tree_cpu_ms(root):
    """CPU time so far of the main process and of each other command name in
    the tree, from the scheduler's clock, in milliseconds."""
    totals = {}
    for pid in process_tree(root):
        name = process_key(root, pid)
        totals[name] = totals.get(name, 0) + (scheduler_ms(pid) or 0)
    return totals


class FreshHome:
    """A home and XDG directories of their own for one run, removed after it."""

    def __init__(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="tovrel-bench-home-"))

    def environment(self, display):
        dirs = {
            name: self.root / name
            for name in ("home", "data", "cache", "config", "runtime")
        }
        for path in dirs.values():
            path.mkdir(mode=0o700)
        return {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "DISPLAY": display,
            "HOME": str(dirs["home"]),
            "XDG_DATA_HOME": str(dirs["data"]),
            "XDG_CACHE_HOME": str(dirs["cache"]),
            "XDG_CONFIG_HOME": str(dirs["config"]),
            "XDG_RUNTIME_DIR": str(dirs["runtime"]),
            # Where a login manager's bus would listen in this runtime folder,
            # and where nothing does. Left unset, GLib starts a session bus
            # through X11 autolaunch where dbus-x11 is installed, one per
            # display, so every later run would share the bus of the first,
            # and the accessibility bus that bus starts, in the first run's
            # runtime folder, long removed.
            "DBUS_SESSION_BUS_ADDRESS": f"unix:path={dirs['runtime'] / 'bus'}",
        }

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Program:
    """One started program and the processes it made."""

    def __init__(self, argv, env, log_path):
        self._log = open(log_path, "wb")
        self.started_ns = time.monotonic_ns()
        self.process = subprocess.Popen(
            argv, env=env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log
        )
        self.pid = self.process.pid
        self._seen = {}

    def tree(self):
        pids = process_tree(self.pid) if self.process.poll() is None else []
        for pid in pids:
            fields = read_stat(pid)
            if fields:
                self._seen.setdefault(pid, fields[START_TIME])
        return pids

    def alive(self):
        return self.process.poll() is None

    def end(self, grace_s=5.0):
        """Ends the program, then whatever it started that outlives it."""
        self.tree()
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=grace_s)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        # The engine's helpers leave on their own once their parent is gone.
        deadline = time.monotonic() + grace_s
        stragglers = self._live_descendants()
        while stragglers and time.monotonic() < deadline:
            time.sleep(0.05)
            stragglers = self._live_descendants()
        for pid in stragglers:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self._log.close()

    def _live_descendants(self):
        # A PID that now has another start time was recycled by someone else.
        live = []
        for pid, start_time in self._seen.items():
            fields = read_stat(pid)
            if (
                pid != self.pid
                and fields
                and fields[START_TIME] == start_time
                and fields[0] != "Z"
            ):
                live.append(pid)
        return live
