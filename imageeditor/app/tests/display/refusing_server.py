#!/usr/bin/env python3
# A made X display that refuses every connection, as a server does to a client without its
# authorisation: it listens on the display's socket in the abstract namespace (so nothing is
# written into /tmp/.X11-unix) and answers each connection setup with "Failed" and a reason.
# Usage: refusing_server.py NUMBER; prints "ready" once it listens.
import socket
import struct
import sys

number = sys.argv[1]
reason = b"No protocol specified"
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(b"\0/tmp/.X11-unix/X" + number.encode())
server.listen(8)
print("ready", flush=True)
while True:
    client, _ = server.accept()
    try:
        request = client.recv(4096)
        # The reply in the client's byte order: 'l' little end first, 'B' big end first.
        order = ">" if request[:1] == b"B" else "<"
        pad = (4 - len(reason) % 4) % 4
        client.sendall(struct.pack(order + "BBHHH", 0, len(reason), 11, 0, (len(reason) + pad) // 4) + reason +
                       b"\0" * pad)
    except OSError:
        pass
    finally:
        client.close()
