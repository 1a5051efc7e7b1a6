"""The shell side of the typing bench: what the local terminal's server runs in
place of a shell while keys are timed.

Like a shell's line editor it takes its terminal out of line mode, reads every
byte as it comes and echoes it, so the page has something to draw. Each read's
clock time (CLOCK_MONOTONIC, the clock the driver stamps its key events with)
goes to the report pipe named on the command line, one line per byte: "<pid>
<ns> <byte value>". The first line, "ready <pid>", says that the session is up;
the PID tells the programs' sessions apart.
"""

import os
import sys
import termios
import time
import tty

# After this many echoed keys the echo starts a new line, as a long command line
# would wrap, so that each key's echo stays a small change of the screen.
LINE_LENGTH = 60


def main():
    report = os.open(sys.argv[1], os.O_WRONLY)
    # No echo by the terminal itself, no line buffering, no signals from keys.
    tty.setraw(sys.stdin.fileno(), termios.TCSANOW)
    pid = os.getpid()
    os.write(report, f"ready {pid}\n".encode())
    echoed = 0
    while True:
        data = os.read(sys.stdin.fileno(), 64)
        read_ns = time.monotonic_ns()
        if not data:
            return
        # One line per byte, each write under PIPE_BUF, so no line is ever split.
        os.write(report, "".join(f"{pid} {read_ns} {byte}\n" for byte in data).encode())
        for byte in data:
            echoed += 1
            os.write(
                sys.stdout.fileno(),
                bytes([byte]) + (b"\r\n" if echoed % LINE_LENGTH == 0 else b""),
            )


if __name__ == "__main__":
    main()
