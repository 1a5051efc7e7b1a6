"""Runs the host and the floor side by side and prints the table.

One warm-up pair, then alternating pairs (host first, then floor first, and
so on), each run on a fresh home. A run: exec, DOMContentLoaded, load, PSS of
the process tree 2 s after load, the main process's CPU over the next 10 s,
then the page's call figures. The micro benchmarks run last.
"""

import argparse
import datetime
import json
import os
import pathlib
import sys
import tempfile
import time

from display import PrivateDisplay
from figures import memory_breakdown, side_by_side_table
from micro import micro_table, run_micro
from page_server import PageServer
from processes import FreshHome, Program, cpu_ms, scheduler_ms, tree_pss

PAGE_DIR = pathlib.Path(__file__).resolve().parent.parent / "page"
SETTLE_AFTER_LOAD_S = 2.0
IDLE_S = 10.0
TASK = {"warmup": 100, "calls": 2000, "batch": 100, "burst": 2000, "fetches": 1000, "deadlineMs": 15000}


class RunFailed(RuntimeError):
    pass


def wait_for(event, seconds, what, log_path):
    if not event.wait(timeout=seconds):
        raise RunFailed(f"{what} did not arrive within {seconds:g} s; see {log_path}")


def sleep_until(monotonic_ns):
    remaining = (monotonic_ns - time.monotonic_ns()) / 1e9
    if remaining > 0:
        time.sleep(remaining)


def measure_run(argv, server, display, log_path):
    home = FreshHome()
    run = server.start_run(TASK)
    program = Program(argv, home.environment(display.name), log_path)
    try:
        wait_for(run.dcl, 60, "the DOMContentLoaded beacon", log_path)
        wait_for(run.load, 60, "the load beacon", log_path)
        sleep_until(run.load_ns + int(SETTLE_AFTER_LOAD_S * 1e9))
        program.tree()
        pss_kib, shares = tree_pss(program.pid)
        cpu_before, scheduler_before = cpu_ms(program.pid), scheduler_ms(program.pid)
        time.sleep(IDLE_S)
        cpu_after, scheduler_after = cpu_ms(program.pid), scheduler_ms(program.pid)
        if None in (cpu_before, cpu_after) or not program.alive():
            raise RunFailed(f"the program ended while idle; see {log_path}")
        run.task_released.set()
        wait_for(run.result, 180, "the page's figures", log_path)
        return {
            "startup_ms": (run.dcl_ns - program.started_ns) / 1e6,
            "pss_mib": pss_kib / 1024,
            "pss_shares": shares,
            "idle_cpu_ms": cpu_after - cpu_before,
            "idle_sched_ms": scheduler_after - scheduler_before,
            "page": run.figures,
        }
    finally:
        program.end()
        home.remove()


def run_pairs(programs, server, display, pairs, log_dir):
    results = []
    for index in range(pairs + 1):
        order = ["host", "floor"] if index % 2 == 0 else ["floor", "host"]
        pair = {}
        for name in order:
            log_path = log_dir / f"{index:02d}-{name}.log"
            pair[name] = measure_run(programs[name], server, display, log_path)
            print(
                f"pair {index}{' (warm-up)' if index == 0 else ''} {name}: "
                f"startup {pair[name]['startup_ms']:.0f} ms, PSS {pair[name]['pss_mib']:.0f} MiB",
                file=sys.stderr,
                flush=True,
            )
        if index > 0:
            results.append(pair)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", required=True, help="the tovrel-terminal built for the loopback address")
    parser.add_argument("--floor", required=True, help="the tovrel-bench-floor program")
    parser.add_argument("--micro", required=True, help="the tovrel-bench-micro program")
    parser.add_argument("--port", required=True, type=int, help="the port compiled into the host")
    parser.add_argument("--pairs", type=int, default=9, help="measured pairs after the warm-up pair")
    parser.add_argument("--raw", help="write every run's raw figures to this JSON file")
    args = parser.parse_args()

    url = f"http://127.0.0.1:{args.port}/"
    programs = {"host": [args.host], "floor": [args.floor, url]}
    log_dir = pathlib.Path(tempfile.mkdtemp(prefix="tovrel-bench-logs-"))
    print(f"program logs: {log_dir}", file=sys.stderr)

    with PrivateDisplay() as display, PageServer(args.port, PAGE_DIR) as server:
        pairs = run_pairs(programs, server, display, args.pairs, log_dir)
    micro_times = run_micro(args.micro)

    if args.raw:
        pathlib.Path(args.raw).write_text(json.dumps({"pairs": pairs, "micro_ns": micro_times}, indent=1))

    table, notes = side_by_side_table(pairs)
    print(f"Measured {datetime.date.today().isoformat()} on {os.cpu_count()} cores, {len(pairs)} pairs after a warm-up pair.")
    print()
    print(table)
    print()
    print(micro_table(micro_times))
    print()
    print("PSS by process, median [min..max]:")
    print()
    print(memory_breakdown(pairs))
    if notes:
        print()
        print("Problems:")
        print("\n".join(notes))


if __name__ == "__main__":
    try:
        main()
    except RunFailed as failure:
        sys.exit(f"bench: {failure}")
