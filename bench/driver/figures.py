"""Turning the runs' raw figures into the table of host against floor.

Every comparison is made within a pair (one host run and one floor run next
to each other), so drift in the machine's load cancels; the table shows the
median of the pairs' comparisons with the smallest and largest beside it.
"""

import statistics


def spread(values):
    """(median, min, max) of the values that exist, or None when none do."""
    present = [value for value in values if value is not None]
    if not present:
        return None
    return statistics.median(present), min(present), max(present)


def page_figure(phase, name):
    def extract(run):
        figures = run["page"].get(phase)
        if not figures or figures.get("timedOut") or name not in figures:
            return None
        return figures[name]

    return extract


def wrong_answers(phase):
    """How many runs of this phase had a call that did not end as expected."""

    def count(runs):
        bad = 0
        for run in runs:
            figures = run["page"].get(phase) or {}
            if figures.get("timedOut") or figures.get("wrong", 0) > 0 or "error" in run["page"]:
                bad += 1
        return bad

    return count


class Row:
    def __init__(self, label, unit, extract, compare, goal_text, goal_met, check_runs=None, digits=1):
        self.label = label
        self.unit = unit
        self.extract = extract
        self.compare = compare  # "ratio" (host / floor) or "difference" (host - floor)
        self.goal_text = goal_text
        self.goal_met = goal_met
        self.check_runs = check_runs
        self.digits = digits


ROWS = [
    Row("Startup: exec to DOMContentLoaded", "ms", lambda run: run["startup_ms"], "ratio", "ratio ≤ 1.05",
        lambda value: value <= 1.05, digits=0),
    Row("Memory: PSS of the process tree 2 s after load", "MiB", lambda run: run["pss_mib"], "difference",
        "host − floor ≤ 5 MiB", lambda value: value <= 5.0),
    Row("Call, custom-scheme transport: mean", "µs", page_figure("scheme", "meanUs"), "ratio", "ratio ≤ 1.25",
        lambda value: value <= 1.25, wrong_answers("scheme"), digits=0),
    Row("Call, custom-scheme transport: p50", "µs", page_figure("scheme", "p50Us"), "ratio", "ratio ≤ 1.25",
        lambda value: value <= 1.25, wrong_answers("scheme"), digits=0),
    Row("Call, message transport: mean", "µs", page_figure("message", "meanUs"), "ratio", "ratio ≤ 1.25",
        lambda value: value <= 1.25, wrong_answers("message"), digits=0),
    Row("Call, message transport: p50", "µs", page_figure("message", "p50Us"), "ratio", "ratio ≤ 1.25",
        lambda value: value <= 1.25, wrong_answers("message"), digits=0),
    Row("Burst: 2000 calls at once, all settled", "ms", page_figure("burst", "ms"), "ratio",
        "ratio ≤ 1.25, all settled", lambda value: value <= 1.25, wrong_answers("burst"), digits=0),
    Row("Local content: fetches per second", "1/s", page_figure("content", "perSecond"), "ratio", "ratio ≥ 0.8",
        lambda value: value >= 0.8, wrong_answers("content"), digits=0),
    Row("Idle: CPU of the main process over 10 s (stat)", "ms", lambda run: run["idle_cpu_ms"], "difference",
        "host ≤ floor + 1 ms", lambda value: value <= 1.0),
    Row("Idle: the same, scheduler clock", "ms", lambda run: run["idle_sched_ms"], "difference",
        "host ≤ floor + 1 ms", lambda value: value <= 1.0, digits=2),
]


def compare(row, host, floor):
    if host is None or floor is None:
        return None
    if row.compare == "ratio":
        return host / floor if floor else None
    return host - floor


def format_spread(values, digits):
    found = spread(values)
    if found is None:
        return "n/a"
    median, low, high = found
    return f"{median:.{digits}f} [{low:.{digits}f}..{high:.{digits}f}]"


def evaluate(row, pairs):
    hosts = [row.extract(pair["host"]) for pair in pairs]
    floors = [row.extract(pair["floor"]) for pair in pairs]
    comparisons = [compare(row, host, floor) for host, floor in zip(hosts, floors)]
    found = spread(comparisons)
    problems = []
    if row.check_runs:
        for program in ("host", "floor"):
            bad = row.check_runs([pair[program] for pair in pairs])
            if bad:
                problems.append(f"{program}: {bad} of {len(pairs)} runs with calls unsettled or answered wrongly")
    missing = sum(value is None for value in comparisons)
    if missing:
        problems.append(f"{missing} of {len(pairs)} pairs without a figure")
    met = found is not None and row.goal_met(found[0]) and not problems
    comparison_digits = 2 if row.compare == "ratio" else row.digits
    return {
        "label": f"{row.label} ({row.unit})",
        "host": format_spread(hosts, row.digits),
        "floor": format_spread(floors, row.digits),
        "comparison": format_spread(comparisons, comparison_digits),
        "goal": row.goal_text,
        "met": "yes" if met else "no",
        "problems": problems,
    }


def side_by_side_table(pairs):
    lines = [
        "| Figure | Host | Floor | Host vs floor | Goal | Met |",
        "|---|---|---|---|---|---|",
    ]
    notes = []
    for row in ROWS:
        result = evaluate(row, pairs)
        lines.append(
            f"| {result['label']} | {result['host']} | {result['floor']} | {result['comparison']} "
            f"| {result['goal']} | {result['met']} |"
        )
        notes.extend(f"- {row.label}: {problem}" for problem in result["problems"])
    return "\n".join(lines), notes


def memory_breakdown(pairs):
    """Median PSS per process name for each program, to show where memory goes."""
    lines = ["| Process | Host (MiB) | Floor (MiB) |", "|---|---|---|"]
    names = sorted({name for pair in pairs for program in ("host", "floor") for name in pair[program]["pss_shares"]})
    for name in names:
        cells = []
        for program in ("host", "floor"):
            values = [pair[program]["pss_shares"].get(name, 0) / 1024 for pair in pairs]
            cells.append(format_spread(values, 1))
        lines.append(f"| {name} | {cells[0]} | {cells[1]} |")
    return "\n".join(lines)
