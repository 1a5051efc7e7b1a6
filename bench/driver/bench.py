"""Runs the host and the floor side by side and prints the table.

First the whole-program runs: a warm-up pair, then alternating pairs (host
first, then floor first, and so on), each run alone on a fresh home; then
more pairs of the same kind that time startup only. Then the call sessions, both programs loaded at once and measured block by block in
turn. Then the typing sessions on the local terminal's page, both programs
typed into in turn, and with --policy-sessions the same for the floor under
each hardware-acceleration policy. The micro benchmarks run last. Progress
goes to standard error, the table to standard output.
"""

import argparse
import datetime
import json
import os
import pathlib
import sys
import tempfile

from display import PrivateDisplay
from figures import (
    baseline_table,
    cpu_per_call,
    cpu_per_thread,
    format_spread,
    memory_breakdown,
    missed_keys,
    policy_table,
    side_by_side_table,
)
from micro import micro_table, run_micro
from page_server import PageServer
from profiling import BlockProfile, stage_table
from runs import (
    IDLE_S,
    PHASES,
    ROUNDS_FACTOR,
    RunFailed,
    call_session,
    in_turn,
    startup_run,
    whole_program_run,
)
from typing_latency import TerminalFixture, typing_session

PAGE_DIR = pathlib.Path(__file__).resolve().parent.parent / "page"


def progress(text):
    print(text, file=sys.stderr, flush=True)


def alternating_pairs(programs, server, display, pairs, log_dir, kind, run):
    """Pairs of runs (triples with a baseline), each program first in turn,
    after a warm-up pair."""
    results = []
    for index in range(pairs + 1):
        pair = {}
        for name in in_turn(index, programs):
            pair[name] = run(
                name,
                programs[name],
                server,
                display,
                log_dir / f"{kind}-{index:02d}-{name}.log",
            )
            figures = ", ".join(
                f"{key} {value:.0f}"
                for key, value in pair[name].items()
                if isinstance(value, float)
            )
            progress(
                f"{kind} pair {index}{' (warm-up)' if index == 0 else ''} {name}: {figures}"
            )
        if index > 0:
            results.append(pair)
    return results


def call_pairs(programs, server, display, sessions, rounds, log_dir):
    merged = {phase: [] for phase in PHASES}
    for session in range(sessions):
        for phase, pairs in call_session(
            programs, server, display, log_dir, session, rounds
        ).items():
            merged[phase].extend(pairs)
        progress(f"call session {session} done")
    return merged


def typing_sessions(programs, terminal, log_dir, sessions, rounds, kind, idle_s=0):
    """Pairs of blocks of keys from every session, and each session's pair of
    figures at rest when `idle_s` asks for them."""
    blocks, at_rest = [], []
    for session in range(sessions):
        session_blocks, rest = typing_session(
            programs, terminal, log_dir, f"{kind}-{session}", rounds, idle_s
        )
        blocks.extend(session_blocks)
        if rest:
            at_rest.append(rest)
        medians = ", ".join(
            f"{name} {format_spread([block[name]['key_screen_ms'] for block in session_blocks], 1)} ms"
            for name in programs
        )
        progress(f"{kind} session {session} done: key -> screen {medians}")
    return blocks, at_rest


def profile_session(programs, server, display, out_dir, rounds):
    """One more session with perf attached to every block of every program, as
    many measured blocks per phase as a call session has, since one block's
    samples resolve a stage of a few µs only roughly."""
    out_dir.mkdir(parents=True, exist_ok=True)
    profile = BlockProfile(out_dir)
    call_session(programs, server, display, out_dir, "profile", rounds, profile)
    progress(f"profiles: {len(profile.files)} files in {out_dir}; reading their stages")
    return profile


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument(
        "--host",
        required=True,
        help="the tovrel-terminal built for the loopback address",
    )
    parser.add_argument(
        "--baseline-host",
        help="another build of the host, for --baseline-port, measured beside "
        "the host and the floor in every run and call session (not while typing), so that a change "
        "is compared with the host without it in the same run",
    )
    parser.add_argument(
        "--baseline-port", type=int, help="the port compiled into the baseline host"
    )
    parser.add_argument("--floor", required=True, help="the tovrel-bench-floor program")
    parser.add_argument(
        "--micro",
        help="the tovrel-bench-micro program; without it the micro benchmarks are skipped",
    )
    parser.add_argument(
        "--port", required=True, type=int, help="the port compiled into the host"
    )
    parser.add_argument(
        "--pairs",
        type=int,
        default=9,
        help="whole-program pairs after the warm-up pair",
    )
    parser.add_argument(
        "--startup-pairs",
        type=int,
        default=20,
        help="more pairs that time startup only",
    )
    parser.add_argument(
        "--sessions", type=int, default=3, help="call sessions, each with both programs"
    )
    parser.add_argument(
        "--rounds",
        type=int,
        default=3,
        help="measured pairs of blocks per phase and session",
    )
    parser.add_argument(
        "--typing-sessions",
        type=int,
        default=2,
        help="typing sessions, each with both programs",
    )
    parser.add_argument(
        "--keys",
        type=int,
        default=200,
        help="keys timed per program and typing session",
    )
    parser.add_argument(
        "--policy-sessions",
        type=int,
        default=0,
        help="typing sessions of the floor under each hardware-acceleration policy; none by default",
    )
    parser.add_argument("--raw", help="write every raw figure to this JSON file")
    parser.add_argument(
        "--profile",
        help="also profile one call session with perf into this folder, and print "
        "where each path's time goes: by thread of each process, and by stage from the profiles",
    )
    args = parser.parse_args()
    if bool(args.baseline_host) != bool(args.baseline_port):
        parser.error("--baseline-host and --baseline-port go together")

    programs = {
        "host": [args.host],
        "floor": [args.floor, f"http://127.0.0.1:{args.port}/"],
    }
    if args.baseline_host:
        programs["baseline"] = [args.baseline_host]
    typed = {name: programs[name] for name in ("host", "floor")}
    log_dir = pathlib.Path(tempfile.mkdtemp(prefix="tovrel-bench-logs-"))
    progress(f"program logs: {log_dir}")

    with PrivateDisplay() as display, PageServer(
        args.port, PAGE_DIR, args.baseline_port
    ) as server:
        run_pairs = alternating_pairs(
            programs, server, display, args.pairs, log_dir, "run", whole_program_run
        )
        startup_pairs = alternating_pairs(
            programs,
            server,
            display,
            args.startup_pairs,
            log_dir,
            "startup",
            startup_run,
        )
        calls = call_pairs(
            programs, server, display, args.sessions, args.rounds, log_dir
        )
        profile = (
            profile_session(
                programs, server, display, pathlib.Path(args.profile), args.rounds
            )
            if args.profile
            else None
        )
    # The programs' remote address was the page server's; the terminal's server
    # takes it over, and each program typed into gets a display of its own.
    with TerminalFixture(args.port) as terminal:
        typing_pairs, _ = typing_sessions(
            typed, terminal, log_dir, args.typing_sessions, args.keys, "typing"
        )
        floor_under = {
            policy: [*programs["floor"], f"--hardware-acceleration={policy}"]
            for policy in ("never", "always")
        }
        policy_pairs, policy_rest = typing_sessions(
            floor_under,
            terminal,
            log_dir,
            args.policy_sessions,
            args.keys,
            "policy",
            IDLE_S,
        )
    micro_times = {}
    if args.micro:
        progress("micro benchmarks")
        micro_times = run_micro(args.micro)

    if args.raw:
        raw = {
            "runs": run_pairs,
            "startup": startup_pairs,
            "calls": calls,
            "typing": typing_pairs,
            "policy": policy_pairs,
            "policy_at_rest": policy_rest,
            "micro_ns": micro_times,
        }
        pathlib.Path(args.raw).write_text(json.dumps(raw, indent=1))

    table, notes = side_by_side_table(
        run_pairs, startup_pairs, {**calls, "typing": typing_pairs}
    )
    block_pairs = args.sessions * args.rounds
    print(
        f"Measured {datetime.date.today().isoformat()} on {os.cpu_count()} cores: {len(run_pairs)} whole-program pairs, "
        f"{len(run_pairs) + len(startup_pairs)} startup pairs, "
        f"{block_pairs} pairs of call blocks per phase ({block_pairs * ROUNDS_FACTOR['burst']} for the burst) and "
        f"{len(typing_pairs)} typing pairs of blocks of keys ({args.typing_sessions * args.keys} keys per program), "
        "after warm-ups."
    )
    print()
    print(table)
    if typing_pairs:
        print()
        print(missed_keys(typing_pairs, ("host", "floor")))
    print()
    if micro_times:
        print(micro_table(micro_times))
        print()
    print(memory_breakdown(run_pairs, programs))
    print()
    print(cpu_per_call({**calls, "typing": typing_pairs}, programs))
    if args.baseline_host:
        print()
        print(baseline_table(run_pairs, startup_pairs, calls))
    if profile:
        print()
        print(cpu_per_thread(calls, programs))
        print()
        print(stage_table(profile, programs, calls))
    if policy_pairs:
        print()
        print(policy_table(policy_pairs, policy_rest))
    if notes:
        print()
        print("Problems:")
        print("\n".join(notes))


if __name__ == "__main__":
    try:
        main()
    except RunFailed as failure:
        sys.exit(f"bench: {failure}")
