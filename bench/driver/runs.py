"""The two kinds of measurement: whole-program runs and call sessions.

A whole-program run starts one program alone on a fresh home and takes the
figures that another program beside it would disturb: exec to
DOMContentLoaded, memory 2 s after load and the CPU of the next 10 s idle.
A startup run does the same up to DOMContentLoaded only; it is quick, so
there can be many of them for the figure that swings most.

A call session starts the programs (the host and the floor, and the
baseline host when there is one), each on a fresh home, and hands their pages
blocks of calls in turn, back to back, so each pair of blocks is measured
under the same load of the machine.
"""

import contextlib
import time

from processes import (
    FreshHome,
    Program,
    cpu_ms,
    scheduler_ms,
    tree_cpu_ms,
    tree_memory,
    tree_thread_cpu_ms,
)

SETTLE_AFTER_LOAD_S = 2.0
IDLE_S = 10.0
BEACON_WAIT_S = 60
BLOCK_WAIT_S = 120
DEADLINE_MS = 20000

# The blocks of a call session in their order. The host's page switches to
# the message transport for good, so the message blocks come last.
PHASES = {
    "scheme": {"warmup": 100, "calls": 2000, "batch": 100},
    "burst": {"warmup": 0, "calls": 2000},
    "burst10k": {"warmup": 0, "calls": 10000},
    "content": {"warmup": 50, "calls": 1000},
    "message": {"warmup": 100, "calls": 2000, "batch": 100},
}
# A burst is one short measurement that swings widely from block to block,
# so it gets more pairs than the phases that time thousands of calls one
# after another.
ROUNDS_FACTOR = {"burst": 3}


class RunFailed(RuntimeError):
    pass


def wait_for(event, seconds, what, log_path):
    if not event.wait(timeout=seconds):
        raise RunFailed(f"{what} did not arrive within {seconds:g} s; see {log_path}")


def sleep_until(monotonic_ns):
    remaining = (monotonic_ns - time.monotonic_ns()) / 1e9
    if remaining > 0:
        time.sleep(remaining)


@contextlib.contextmanager
def launched(name, argv, server, display, log_path):
    """One program on a fresh home, its page's channel, and its end."""
    home = FreshHome()
    channel = server.expect(name)
    program = Program(argv, home.environment(display.name), log_path)
    try:
        wait_for(
            channel.dcl,
            BEACON_WAIT_S,
            f"the {name}'s DOMContentLoaded beacon",
            log_path,
        )
        wait_for(channel.load, BEACON_WAIT_S, f"the {name}'s load beacon", log_path)
        yield program, channel
    finally:
        program.end()
        home.remove()


def whole_program_run(name, argv, server, display, log_path):
    with launched(name, argv, server, display, log_path) as (program, channel):
        sleep_until(channel.load_ns + int(SETTLE_AFTER_LOAD_S * 1e9))
        pss_kib, anonymous_kib, shares = tree_memory(program.pid)
        program.tree()
        cpu_before, scheduler_before = cpu_ms(program.pid), scheduler_ms(program.pid)
        time.sleep(IDLE_S)
        cpu_after, scheduler_after = cpu_ms(program.pid), scheduler_ms(program.pid)
        if None in (cpu_before, cpu_after) or not program.alive():
            raise RunFailed(f"the {name} ended while idle; see {log_path}")
        return {
            "startup_ms": (channel.dcl_ns - program.started_ns) / 1e6,
            "pss_mib": pss_kib / 1024,
            "anonymous_mib": anonymous_kib / 1024,
            "pss_shares": shares,
            "idle_cpu_ms": cpu_after - cpu_before,
            "idle_sched_ms": scheduler_after - scheduler_before,
        }


def startup_run(name, argv, server, display, log_path):
    """Exec to DOMContentLoaded alone, for the extra pairs that only time startup."""
    with launched(name, argv, server, display, log_path) as (program, channel):
        return {"startup_ms": (channel.dcl_ns - program.started_ns) / 1e6}


def task(phase):
    return {"phase": phase, "deadlineMs": DEADLINE_MS, **PHASES.get(phase, {})}


def in_turn(round_index, names=("host", "floor")):
    """The programs in an order that turns by one each round: of two, the first
    first in even rounds and the second first in odd ones."""
    names = tuple(names)
    shift = round_index % len(names)
    return names[shift:] + names[:shift]


def is_host(name):
    """Whether the program is a build of the host (the host, or the baseline
    it is compared with) rather than the floor."""
    return name != "floor"


def run_block(started, name, phase, profile=None):
    """The page's figures for one block, with the CPU each process spent on it."""
    program, channel = started[name]
    if profile:
        profile.start(program, f"{name}-{phase}")
    try:
        before, threads_before = tree_cpu_ms(program.pid), tree_thread_cpu_ms(
            program.pid
        )
        figures = channel.run_task(task(phase), BLOCK_WAIT_S)
        after, threads_after = tree_cpu_ms(program.pid), tree_thread_cpu_ms(program.pid)
    finally:
        if profile:
            profile.stop()
    if figures is not None:
        figures["cpu_ms"] = {
            process: after[process] - before.get(process, 0) for process in after
        }
        figures["thread_cpu_ms"] = {
            thread: threads_after[thread] - threads_before.get(thread, 0)
            for thread in threads_after
        }
        if profile:
            profile.note_block(figures)
    return figures


def call_session(programs, server, display, log_dir, session, rounds, profile=None):
    """Pairs of blocks by phase; each phase starts with a warm-up pair that is dropped."""
    with contextlib.ExitStack() as stack:
        started = {}
        for name, argv in programs.items():
            log_path = log_dir / f"session-{session}-{name}.log"
            started[name] = stack.enter_context(
                launched(name, argv, server, display, log_path)
            )
        pairs = {}
        for phase in PHASES:
            if phase == "message":
                for name in filter(is_host, started):
                    switched = run_block(started, name, "switch")
                    if switched is None or switched.get("timedOut"):
                        raise RunFailed(
                            f"the {name}'s page did not switch to the message transport"
                        )
            pairs[phase] = []
            for round_index in range(rounds * ROUNDS_FACTOR.get(phase, 1) + 1):
                pair = {
                    name: run_block(started, name, phase, profile)
                    for name in in_turn(round_index, started)
                }
                if round_index > 0:
                    pairs[phase].append(pair)
        return pairs
