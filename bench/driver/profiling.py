"""perf profiles of the programs while their pages run blocks of calls.

One perf record per process of the program's tree (the main process, the web
process, the network process) for each block, so every file holds a single
block of a single phase of a single program. Stacks are unwound from DWARF,
since the libraries are built without frame pointers. Read one with `perf report -i <file> --no-children`.
"""

import signal
import subprocess
import time

from processes import command_name

ATTACH_S = 0.3


class BlockProfile:
    def __init__(self, out_dir):
        self._out_dir = out_dir
        self._recorders = []
        self._blocks = {}
        self.files = []

    def start(self, program, label):
        # A phase runs a warm-up block first; each block gets a file of its own.
        block = self._blocks.get(label, 0)
        self._blocks[label] = block + 1
        label = f"{label}-{block}"
        for pid in program.tree():
            name = command_name(pid)
            if name == "bwrap":
                continue
            path = self._out_dir / f"{label}-{name}-{pid}.perf.data"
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
