"""A report server for tests, run by ReportListener in a folder of its own.

Listens on 127.0.0.1 at a free port and keeps what each connection sent,
in order, in "conn-N.bin" (written whole once the peer has closed). Also
offers a port whose backlog is full, so that a connect there waits
unanswered, and a port where nothing listens. Writes "ports.txt" with the
three ports once ready; ends when a file "stop" appears, or after ten
minutes.
"""
import os
import select
import socket
import time


def write_whole(name, data):
    with open(name + ".tmp", "wb") as f:
        f.write(data)
    os.replace(name + ".tmp", name)


def receive_all(conn):
    conn.settimeout(30)
    data = b""
    try:
        while True:
            chunk = conn.recv(65536)
            if not chunk:
                break
            data += chunk
    except OSError:
        pass
    conn.close()
    return data


def main():
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    # A backlog of one, taken by our own connection: later connects stall.
    stalling = socket.socket()
    stalling.bind(("127.0.0.1", 0))
    stalling.listen(0)
    filler = socket.create_connection(stalling.getsockname())
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    closed_port = closed.getsockname()[1]
    closed.close()
    ports = (server.getsockname()[1], stalling.getsockname()[1], closed_port)
    write_whole("ports.txt", ("%d %d %d\n" % ports).encode())

    count = 0
    deadline = time.time() + 600
    while not os.path.exists("stop") and time.time() < deadline:
        ready, _, _ = select.select([server], [], [], 0.2)
        if ready:
            conn, _ = server.accept()
            write_whole("conn-%d.bin" % count, receive_all(conn))
            count += 1
    filler.close()


main()
