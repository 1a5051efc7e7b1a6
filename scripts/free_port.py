"""Prints a port on 127.0.0.1 that nothing listens on: the one given, when it is
free, so a build that has it compiled in can be used again; else one the system
picks."""

import socket
import sys


def bindable(port):
    with socket.socket() as probe:
        try:
            probe.bind(("127.0.0.1", port))
        except OSError:
            return None
        return probe.getsockname()[1]


wanted = int(sys.argv[1]) if len(sys.argv) > 1 and sys.argv[1].isdigit() else 0
print((wanted and bindable(wanted)) or bindable(0))
