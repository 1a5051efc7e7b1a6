"""A private X display for the whole bench run."""

import os
import subprocess


class PrivateDisplay:
    """Xvfb on a display number it picks itself, ended by its PID on exit."""

    def __init__(self):
        self._process = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self._process = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                "1920x1080x24",
                "-nolisten",
                "tcp",
            ],
            pass_fds=(write_end,),
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number.isdigit():
            self._end()
            raise RuntimeError("Xvfb did not announce a display")
        self.name = f":{number}"
        return self

    def __exit__(self, *exc):
        self._end()

    def _end(self):
        if self._process and self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
