"""Turning the raw figures into the table of host against floor.

Every comparison is made within a pair, a host measurement and a floor
measurement taken next to each other, so drift in the machine's load
cancels; the table shows the median of the pairs' comparisons with the
smallest and largest beside it.
"""

import statistics

from typing_latency import BLOCK_ROUNDS, EVENT_WAIT_S


def spread(values):
    """(median, min, max) of the values that exist, or None when none do."""
    present = [value for value in values if value is not None]
    if not present:
        return None
    return statistics.median(present), min(present), max(present)


def format_spread(values, digits):
    found = spread(values)
    if found is None:
        return "n/a"
    median, low, high = found
    return f"{median:.{digits}f} [{low:.{digits}f}..{high:.{digits}f}]"


def block_failed(block):
    """Whether a block of calls did not end with every call answered as expected."""
    return (
        block is None
        or block.get("timedOut")
        or block.get("error")
        or block.get("wrong", 0) > 0
    )


# Sources whose measurements count even when some of their answers failed:
# whole-program runs have none, and the policy runs list their missed keys
# under their table, since a key lost now and then says nothing about a policy.
LENIENT_SOURCES = ("runs", "startup", "policy", "policy_rest")


class Row:
    """One line of the table: where its pairs come from, what it compares and its goal."""

    def __init__(
        self, label, unit, source, field, compare, goal_text, goal_met, digits=1
    ):
        self.label = label
        self.unit = unit
        # "runs" for whole-program runs, "startup" for those and the startup
        # runs together, else a call phase.
        self.source = source
        self.field = field
        self.compare = compare  # "ratio" (host / floor) or "difference" (host - floor)
        self.goal_text = goal_text
        self.goal_met = goal_met
        self.digits = digits

    def extract(self, measurement):
        if measurement is None or (
            self.source not in LENIENT_SOURCES and block_failed(measurement)
        ):
            return None
        return measurement.get(self.field)


def at_most(limit):
    return lambda value: value <= limit


ROWS = [
    Row(
        "Startup: exec to DOMContentLoaded",
        "ms",
        "startup",
        "startup_ms",
        "ratio",
        "ratio ≤ 1.02",
        at_most(1.02),
        0,
    ),
    Row(
        "Memory: PSS of the process tree 2 s after load",
        "MiB",
        "runs",
        "pss_mib",
        "difference",
        "host − floor ≤ 5 MiB",
        at_most(5.0),
    ),
    Row(
        "Memory: the same without file pages (anonymous and shared memory)",
        "MiB",
        "runs",
        "anonymous_mib",
        "difference",
        "host − floor ≤ 1 MiB",
        at_most(1.0),
    ),
    Row(
        "Call, custom-scheme transport: mean",
        "µs",
        "scheme",
        "meanUs",
        "ratio",
        "ratio ≤ 1.10",
        at_most(1.10),
        0,
    ),
    Row(
        "Call, custom-scheme transport: p50",
        "µs",
        "scheme",
        "p50Us",
        "ratio",
        "ratio ≤ 1.10",
        at_most(1.10),
        0,
    ),
    Row(
        "Call, message transport: mean",
        "µs",
        "message",
        "meanUs",
        "ratio",
        "ratio ≤ 1.10",
        at_most(1.10),
        0,
    ),
    Row(
        "Call, message transport: p50",
        "µs",
        "message",
        "p50Us",
        "ratio",
        "ratio ≤ 1.10",
        at_most(1.10),
        0,
    ),
    Row(
        "Burst: 2000 calls at once until all settle",
        "ms",
        "burst",
        "ms",
        "ratio",
        "ratio ≤ 1.10, all settled",
        at_most(1.10),
        0,
    ),
    Row(
        "Burst: 10,000 calls at once until all settle",
        "ms",
        "burst10k",
        "ms",
        "ratio",
        "ratio ≤ 1.10, all settled",
        at_most(1.10),
        0,
    ),
    Row(
        "Local content: fetches per second",
        "1/s",
        "content",
        "perSecond",
        "ratio",
        "ratio ≥ 0.95",
        lambda value: value >= 0.95,
        0,
    ),
    Row(
        "Idle: CPU of the main process over 10 s (stat)",
        "ms",
        "runs",
        "idle_cpu_ms",
        "difference",
        "host ≤ floor + 1 ms",
        at_most(1.0),
    ),
    Row(
        "Idle: the same, scheduler clock",
        "ms",
        "runs",
        "idle_sched_ms",
        "difference",
        "host ≤ floor + 1 ms",
        at_most(1.0),
        2,
    ),
    Row(
        f"Typing: key → pty, median of {BLOCK_ROUNDS} keys",
        "ms",
        "typing",
        "key_pty_ms",
        "ratio",
        "ratio ≤ 1.05",
        at_most(1.05),
        2,
    ),
    Row(
        f"Typing: key → screen, median of {BLOCK_ROUNDS} keys",
        "ms",
        "typing",
        "key_screen_ms",
        "ratio",
        "ratio ≤ 1.05",
        at_most(1.05),
    ),
]

# The floor under the two hardware-acceleration policies, NEVER compared with
# ALWAYS; the figures answer a question, so they have no goals.
POLICY_ROWS = [
    Row(
        f"Typing: key → screen, median of {BLOCK_ROUNDS} keys",
        "ms",
        "policy",
        "key_screen_ms",
        "ratio",
        "",
        None,
    ),
    Row(
        f"Typing: key → pty, median of {BLOCK_ROUNDS} keys",
        "ms",
        "policy",
        "key_pty_ms",
        "ratio",
        "",
        None,
        2,
    ),
    Row(
        "Typing: CPU of the web process per key",
        "ms",
        "policy",
        "web_cpu_per_key_ms",
        "ratio",
        "",
        None,
        2,
    ),
    Row(
        "Memory: PSS of the process tree 2 s after the session opened",
        "MiB",
        "policy_rest",
        "pss_mib",
        "difference",
        "",
        None,
    ),
    Row(
        "Memory: the same without file pages",
        "MiB",
        "policy_rest",
        "anonymous_mib",
        "difference",
        "",
        None,
    ),
    Row(
        "Idle: CPU of the whole process tree over the next 10 s",
        "ms",
        "policy_rest",
        "idle_tree_cpu_ms",
        "difference",
        "",
        None,
    ),
]


def compare(row, host, floor):
    if host is None or floor is None:
        return None
    if row.compare == "ratio":
        return host / floor if floor else None
    return host - floor


def evaluate(row, pairs, programs=("host", "floor")):
    """The row's figures for two programs, the first compared with the second."""
    firsts = [row.extract(pair[programs[0]]) for pair in pairs]
    seconds = [row.extract(pair[programs[1]]) for pair in pairs]
    comparisons = [
        compare(row, first, second) for first, second in zip(firsts, seconds)
    ]
    found = spread(comparisons)
    problems = []
    if row.source not in LENIENT_SOURCES:
        for program in programs:
            failed = sum(bool(block_failed(pair[program])) for pair in pairs)
            if failed:
                problems.append(
                    f"{program}: {failed} of {len(pairs)} blocks or runs with an answer missing or wrong"
                )
    missing = sum(value is None for value in comparisons)
    if missing:
        problems.append(f"{missing} of {len(pairs)} pairs without a figure")
    met = (
        found is not None
        and row.goal_met is not None
        and row.goal_met(found[0])
        and not problems
    )
    return {
        "label": f"{row.label} ({row.unit})",
        "first": format_spread(firsts, row.digits),
        "second": format_spread(seconds, row.digits),
        "comparison": format_spread(
            comparisons, 2 if row.compare == "ratio" else row.digits
        ),
        "goal": row.goal_text,
        "met": "yes" if met else "no",
        "problems": problems,
    }


def row_sources(run_pairs, startup_pairs, call_pairs):
    return {"runs": run_pairs, "startup": run_pairs + startup_pairs, **call_pairs}


def side_by_side_table(run_pairs, startup_pairs, call_pairs):
    """The table, and a note for every row whose pairs had a problem."""
    lines = [
        "| Figure | Host | Floor | Host vs floor | Goal | Met |",
        "|---|---|---|---|---|---|",
    ]
    notes = []
    sources = row_sources(run_pairs, startup_pairs, call_pairs)
    for row in ROWS:
        pairs = sources.get(row.source, [])
        result = evaluate(row, pairs)
        lines.append(
            f"| {result['label']} | {result['first']} | {result['second']} | {result['comparison']} "
            f"| {result['goal']} | {result['met']} |"
        )
        notes.extend(f"- {row.label}: {problem}" for problem in result["problems"])
    return "\n".join(lines), notes


def baseline_table(run_pairs, startup_pairs, call_pairs):
    """The host against the baseline host, measured in the same runs and blocks
    as the floor; typing is left out, since the baseline is not typed into."""
    lines = [
        "| Figure | Host | Baseline | Host vs baseline | Baseline vs floor |",
        "|---|---|---|---|---|",
    ]
    sources = row_sources(run_pairs, startup_pairs, call_pairs)
    for row in ROWS:
        pairs = sources.get(row.source)
        if not pairs or "baseline" not in pairs[0]:
            continue
        against = evaluate(row, pairs, ("host", "baseline"))
        floor = evaluate(row, pairs, ("baseline", "floor"))
        lines.append(
            f"| {against['label']} | {against['first']} | {against['second']} | {against['comparison']} "
            f"| {floor['comparison']} |"
        )
    return "\n".join(lines)


def policy_table(blocks, at_rest):
    """The floor under NEVER beside the floor under ALWAYS, on the terminal's page:
    pairs of blocks of keys, and pairs of figures at rest, one per session."""
    lines = ["| Figure | NEVER | ALWAYS | NEVER vs ALWAYS |", "|---|---|---|---|"]
    notes = []
    for row in POLICY_ROWS:
        result = evaluate(
            row, blocks if row.source == "policy" else at_rest, ("never", "always")
        )
        lines.append(
            f"| {result['label']} | {result['first']} | {result['second']} | {result['comparison']} |"
        )
        notes.extend(f"- {row.label}: {problem}" for problem in result["problems"])
    lines.append("")
    lines.append(missed_keys(blocks, ("never", "always")))
    return "\n".join(lines + notes)


def missed_keys(blocks, programs):
    """A line on the keys of typing blocks whose read or echo did not come."""
    typed = sum(pair[programs[0]]["done"] for pair in blocks)
    counts = ", ".join(
        f"{program} {sum(pair[program]['wrong'] for pair in blocks)} unread and "
        f"{sum(pair[program]['unseen'] for pair in blocks)} without a damage report"
        for program in programs
    )
    return f"Keys, of {typed} per program, whose read or echo did not come within {EVENT_WAIT_S} s: {counts}."


def header(leading, programs, unit):
    """A table's heading: the leading columns, then one column per program."""
    cells = [*leading, *(f"{program.capitalize()} {unit}" for program in programs)]
    return [f"| {' | '.join(cells)} |", "|" + "---|" * len(cells)]


def memory_breakdown(run_pairs, programs=("host", "floor")):
    """Median PSS per process name for each program, to show where memory goes."""
    lines = header(["Process"], programs, "PSS (MiB)")
    names = sorted(
        {
            name
            for pair in run_pairs
            for program in programs
            for name in pair[program]["pss_shares"]
        }
    )
    for name in names:
        cells = [
            format_spread(
                [pair[program]["pss_shares"].get(name, 0) / 1024 for pair in run_pairs],
                1,
            )
            for program in programs
        ]
        lines.append(f"| {name} | {' | '.join(cells)} |")
    return "\n".join(lines)


def per_call(block, ms):
    return ms * 1000 / block["done"]


def cpu_per_thread(call_pairs, programs=("host", "floor"), least_us=1.0):
    """Median CPU per call of each thread name of each process, by phase, for
    the threads that spend at least `least_us` per call in one program: which
    thread of a process a path's time goes to."""
    lines = header(["Phase", "Process / thread"], programs, "CPU per call (µs)")
    for phase, pairs in call_pairs.items():
        blocks = [pair.get(program) for pair in pairs for program in programs]
        names = sorted(
            {
                name
                for block in blocks
                if block
                for name in block.get("thread_cpu_ms", {})
            }
        )
        for name in names:
            columns = []
            for program in programs:
                values = [
                    per_call(pair[program], pair[program]["thread_cpu_ms"][name])
                    for pair in pairs
                    if pair.get(program)
                    and pair[program].get("done")
                    and name in pair[program].get("thread_cpu_ms", {})
                ]
                columns.append(values)
            if not any(
                spread(values) and spread(values)[0] >= least_us for values in columns
            ):
                continue
            lines.append(
                f"| {phase} | {name} | {' | '.join(format_spread(values, 1) for values in columns)} |"
            )
    return "\n".join(lines)


def cpu_per_call(call_pairs, programs=("host", "floor")):
    """Median CPU per call (per key when typing) of each process, by phase: where
    a block's time goes."""
    lines = header(["Phase", "Process"], programs, "CPU per call or key (µs)")
    for phase, pairs in call_pairs.items():
        names = sorted(
            {
                name
                for pair in pairs
                for block in pair.values()
                if block
                for name in block.get("cpu_ms", {})
            }
        )
        for name in names:
            cells = []
            for program in programs:
                values = []
                for pair in pairs:
                    block = pair.get(program)
                    if block and block.get("done") and name in block.get("cpu_ms", {}):
                        values.append(per_call(block, block["cpu_ms"][name]))
                cells.append(format_spread(values, 1))
            lines.append(f"| {phase} | {name} | {' | '.join(cells)} |")
    return "\n".join(lines)
