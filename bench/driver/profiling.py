"""perf profiles of the programs while their pages run blocks of calls, and
the table of stages read from them.

One perf record per process of the program's tree (the main process, the web
process, the network process) for each block, so every file holds a single
block of a single phase of a single program. Stacks are unwound from DWARF,
since the libraries are built without frame pointers. Read one with
`perf report -i <file> --no-children`.

The stage table turns each file into CPU per call: the share of the
process's samples that fell in a stage (a function and all it called, or the
code of one library itself), times the process's CPU per call in the same
phase of the call sessions without perf, from the scheduler's clock (perf's
own unwinding makes the profiled blocks slower). Both programs call the engine's API by the same
names, so the stages line up between host and floor; the engine's own code
has no symbols here beyond its API, so within it the stages are libraries.
"""

import re
import signal
import statistics
import subprocess
import time

from processes import command_name, process_key

ATTACH_S = 0.3
REPORT_TIMEOUT_S = 600

# Stages by process: a label and the symbol whose inclusive time it is. The
# same names exist in the host and in the floor.
FUNCTION_STAGES = {
    "main process": [
        ("scheme request, all of it", "on_scheme_request"),
        (
            "  its request headers from the engine",
            "webkit_uri_scheme_request_get_http_headers",
        ),
        ("  its body", "g_input_stream_read"),
        (
            "  its answer to the engine",
            "webkit_uri_scheme_request_finish_with_response",
        ),
        ("script message, all of it", "on_script_message"),
        ("  its value from the engine", "jsc_value_to_string"),
        ("  the answering script", "webkit_web_view_evaluate_javascript"),
        ("main loop, all of it", "g_main_context_dispatch"),
    ],
}
# Libraries whose own code (self time) is a stage of every process.
LIBRARY_STAGES = [
    ("the program's own code", ("tovrel-terminal", "tovrel-bench-floor")),
    ("WebKit", ("libwebkit2gtk",)),
    ("JavaScriptCore", ("libjavascriptcoregtk",)),
    ("JIT-compiled code", ("[JIT]", "perf-", "[unknown]")),
    ("GLib, GObject, GIO", ("libglib", "libgobject", "libgio")),
    ("libsoup", ("libsoup",)),
    ("C and C++ libraries", ("libc.so", "libstdc++", "libm.so", "ld-linux")),
    ("kernel", ("[kernel",)),
]
REPORT_LINE = re.compile(r"^\s*([\d.]+)%\s+(?:([\d.]+)%\s+)?(.*?)\s*$")


class BlockProfile:
    def __init__(self, out_dir):
        self._out_dir = out_dir
        self._recorders = []
        self._blocks = {}
        self._current = []
        self.files = []
        # (program, phase, block, process key, path, block figures)
        self.recorded = []

    def start(self, program, label):
        # A phase runs a warm-up block first; each block gets a file of its own.
        block = self._blocks.get(label, 0)
        self._blocks[label] = block + 1
        self._current = []
        for pid in program.tree():
            name = command_name(pid)
            if name == "bwrap":
                continue
            path = self._out_dir / f"{label}-{block}-{name}-{pid}.perf.data"
            self._recorders.append(
                subprocess.Popen(
                    [
                        "perf",
                        "record",
                        "-q",
                        "-F",
                        "1999",
                        "--call-graph",
                        "dwarf,16384",
                        "-p",
                        str(pid),
                        "-o",
                        str(path),
                    ],
                    stdin=subprocess.DEVNULL,
                    stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL,
                )
            )
            self.files.append(path)
            self._current.append((label, block, process_key(program.pid, pid), path))
        # perf needs a moment to attach before the block's first call.
        time.sleep(ATTACH_S)

    def stop(self):
        for recorder in self._recorders:
            if recorder.poll() is None:
                recorder.send_signal(signal.SIGINT)
        for recorder in self._recorders:
            try:
                recorder.wait(timeout=30)
            except subprocess.TimeoutExpired:
                recorder.kill()
                recorder.wait()
        self._recorders = []

    def note_block(self, figures):
        """The page's figures of the block just recorded, to turn shares into time."""
        for label, block, process, path in self._current:
            self.recorded.append((label, block, process, path, figures))
        self._current = []


def perf_report(path, children):
    """(share in %, symbol or library) of every line of perf's report of one file."""
    command = [
        "perf",
        "report",
        "-i",
        str(path),
        "--stdio",
        "-q",
        "--percent-limit",
        "0",
    ]
    if children:
        command += ["--children", "--sort", "sym", "-g", "none"]
    else:
        command += ["--no-children", "--sort", "dso", "-g", "none"]
    try:
        output = subprocess.run(
            command, capture_output=True, text=True, timeout=REPORT_TIMEOUT_S
        ).stdout
    except subprocess.TimeoutExpired:
        return []
    lines = []
    for line in output.splitlines():
        match = REPORT_LINE.match(line)
        if match:
            lines.append((float(match.group(1)), match.group(3)))
    return lines


def stage_shares(path, process):
    """The share in % of each stage in one file."""
    shares = {}
    for label, libraries in LIBRARY_STAGES:
        shares[label] = 0.0
    for share, library in perf_report(path, children=False):
        for label, libraries in LIBRARY_STAGES:
            if any(part in library for part in libraries):
                shares[label] += share
                break
    stages = FUNCTION_STAGES.get(process, [])
    if stages:
        symbols = perf_report(path, children=True)
        for label, function in stages:
            # A symbol's inclusive share, taken once even if perf names it twice.
            found = [
                share
                for share, symbol in symbols
                if re.search(rf"(^|\W){re.escape(function)}(\W|$)", symbol)
            ]
            shares[label] = max(found, default=0.0)
    return shares


def unprofiled_cpu_us(call_pairs, program, phase, process):
    """The median CPU per call of one process of a program in a phase of the
    call sessions, or None."""
    values = [
        pair[program]["cpu_ms"][process] * 1000 / pair[program]["done"]
        for pair in call_pairs.get(phase, [])
        if pair.get(program)
        and pair[program].get("done")
        and process in pair[program].get("cpu_ms", {})
    ]
    return statistics.median(values) if values else None


def stage_table(profile, programs, call_pairs):
    """Median CPU per call of each stage of each process, by phase, host against
    floor: where in a process a path's time goes. Warm-up blocks are left out."""
    per_call = {}  # (phase, process, stage) -> program -> [µs per call]
    order = []
    for label, block, process, path, figures in profile.recorded:
        program, phase = label.split("-", 1)
        process_us = unprofiled_cpu_us(call_pairs, program, phase, process)
        if block == 0 or not process_us or process_us < 1:
            continue
        for stage, share in stage_shares(path, process).items():
            key = (phase, process, stage)
            if key not in per_call:
                per_call[key] = {}
                order.append(key)
            per_call[key].setdefault(program, []).append(share / 100 * process_us)
    lines = [
        "| Phase | Process | Stage | "
        + " | ".join(f"{p.capitalize()} (µs per call)" for p in programs)
        + " |",
        "|---|---|---|" + "---|" * len(programs),
    ]
    for key in order:
        medians = [
            statistics.median(per_call[key][p]) if per_call[key].get(p) else None
            for p in programs
        ]
        if all(median is None or median < 0.05 for median in medians):
            continue
        cells = ["n/a" if median is None else f"{median:.1f}" for median in medians]
        lines.append(f"| {' | '.join(key)} | {' | '.join(cells)} |")
    return "\n".join(lines)
