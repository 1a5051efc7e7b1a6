"""Running the micro benchmarks and reading their repetitions."""

import json
import subprocess

from figures import format_spread, spread

REPETITIONS = 7

# Each benchmark with what it measures and its goal in nanoseconds, if any.
BENCHMARKS = [
    ("parse_and_gate_call", "parse + gate of one call", 2000),
    ("parse_call", "of which parsing the request", None),
    ("gate_call", "of which classifying and gating", None),
    ("answer_refused_call", "a refused call from request to answer", None),
    (
        "answer_refused_message",
        "the same over the message transport, to the answering script",
        None,
    ),
    ("serve_fallback_page", "resolving one shell:// request, Brotli included", None),
    ("serve_missing_path", "the same for a path that walks every fallback", None),
    (
        "build_main_window_script_set",
        "rendering the script set of the main window",
        None,
    ),
    ("render_invoke_script", "rendering the invoke script", None),
]

TO_NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def run_micro(binary):
    """Nanoseconds per iteration of every repetition, by benchmark name."""
    output = subprocess.run(
        [
            binary,
            f"--benchmark_repetitions={REPETITIONS}",
            "--benchmark_min_time=0.2",
            "--benchmark_format=json",
        ],
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    times = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("run_type") != "iteration" or entry.get("error_occurred"):
            continue
        nanoseconds = entry["real_time"] * TO_NANOSECONDS[entry["time_unit"]]
        times.setdefault(entry["run_name"], []).append(nanoseconds)
    return times


def micro_table(times):
    lines = [
        "| Micro benchmark | Time per operation (µs) | Goal | Met |",
        "|---|---|---|---|",
    ]
    for name, meaning, goal_ns in BENCHMARKS:
        values = [value / 1000 for value in times.get(name, [])]
        met = ""
        goal = ""
        if goal_ns is not None:
            goal = f"< {goal_ns / 1000:g} µs"
            found = spread(values)
            met = "yes" if found and found[0] < goal_ns / 1000 else "no"
        lines.append(
            f"| {meaning} (`{name}`) | {format_spread(values, 2)} | {goal} | {met} |"
        )
    return "\n".join(lines)
