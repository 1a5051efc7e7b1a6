"""Who is at the other end of a loopback TCP connection.

Every user of a machine can connect to its loopback ports, so a server that hands
out a shell must ask the kernel whose socket the connection comes from.
"""

import pathlib
import socket
import sys

TCP_TABLE = pathlib.Path("/proc/net/tcp")


def _table_address(address):
    """An IPv4 (host, port) as the kernel's TCP table writes it: the address as a
    number in the machine's byte order, then the port, both in hex."""
    host, port = address[:2]
    return f"{int.from_bytes(socket.inet_aton(host), sys.byteorder):08X}:{port:04X}"


def peer_uid(peer, local, table=TCP_TABLE):
    """The user ID owning the socket at `peer` that is connected to `local`, both
    (host, port) pairs on IPv4, or None when the kernel lists no such connection."""
    wanted = (_table_address(peer), _table_address(local))
    # Columns: slot, local address, remote address, state, queues, timer, retransmits, uid, ...
    for line in table.read_text().splitlines()[1:]:
        fields = line.split()
        if len(fields) > 7 and (fields[1], fields[2]) == wanted:
            return int(fields[7])
    return None
