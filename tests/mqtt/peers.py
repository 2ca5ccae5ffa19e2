#!/usr/bin/env python3
"""Peers that the network tests need and no Debian package plays, each printing what it sees:

  peers.py mqtt311 PORT             an MQTT broker that knows only 3.1.1: it answers a CONNECT
                                    of another version with 3.1.1's refusal "unacceptable protocol
                                    version" and closes, as the standard tells such a broker to;
                                    it accepts a 3.1.1 CONNECT and answers SUBSCRIBE and PINGREQ.
                                    Prints "connect LEVEL PROPERTY=VALUE ..." for each CONNECT.
  peers.py resolver ADDRESS MODE    a name server on ADDRESS, UDP port 53: "silent" reads each
                                    query and never answers, "nxdomain" says that no name exists.
                                    Prints "query" for each query.
  peers.py tls-names PORT CERT KEY  a TLS listener on 127.0.0.1 that prints the server name each
                                    client sends ("name NAME", or "name none") and closes.

Each prints "listening" once ready."""

import socket
import ssl
import struct
import sys

# MQTT 5 CONNECT properties: identifier -> the size of its value (-1: a string or binary with a
# two-byte length, -2: a pair of strings).
CONNECT_PROPERTIES = {0x11: 4, 0x21: 2, 0x22: 2, 0x19: 1, 0x17: 1, 0x26: -2, 0x15: -1, 0x16: -1,
                      0x27: 4}


def say(*words):
    print(*words, flush=True)


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def variable_int(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def read_packet(conn):
    kind = read_exact(conn, 1)[0]
    length, shift = 0, 0
    while True:
        byte = read_exact(conn, 1)[0]
        length |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            break
    return kind >> 4, read_exact(conn, length)


def connect_properties(body, at):
    length, at = variable_int(body, at)
    end, found = at + length, []
    while at < end:
        identifier = body[at]
        at += 1
        size = CONNECT_PROPERTIES[identifier]
        if size > 0:
            found.append(f"{identifier:#04x}={int.from_bytes(body[at:at + size], 'big')}")
            at += size
        else:
            for _ in range(-size):
                at += 2 + struct.unpack(">H", body[at:at + 2])[0]
            found.append(f"{identifier:#04x}")
    return found


def mqtt311_session(conn):
    kind, body = read_packet(conn)
    if kind != 1:
        return
    name_length = struct.unpack(">H", body[:2])[0]
    level = body[2 + name_length]
    properties = connect_properties(body, 2 + name_length + 4) if level == 5 else []
    say("connect", level, *properties)
    if level != 4:
        conn.sendall(bytes([0x20, 2, 0, 1]))
        return
    conn.sendall(bytes([0x20, 2, 0, 0]))
    while True:
        kind, body = read_packet(conn)
        if kind == 8:  # SUBSCRIBE: granted at QoS 0
            say("subscribe")
            conn.sendall(bytes([0x90, 3]) + body[:2] + bytes([0]))
        elif kind == 12:  # PINGREQ
            conn.sendall(bytes([0xD0, 0]))
        elif kind == 14:  # DISCONNECT
            return


def listening_socket(port):
    """A TCP listener on the loopback port, announced to the test once it accepts."""
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(8)
    say("listening")
    return listener


def mqtt311(port):
    listener = listening_socket(port)
    while True:
        conn, _ = listener.accept()
        try:
            mqtt311_session(conn)
        except (EOFError, OSError):
            pass
        conn.close()


def resolver(address, mode):
    server = socket.socket(socket.AF_INET6 if ":" in address else socket.AF_INET,
                           socket.SOCK_DGRAM)
    server.bind((address, 53))
    say("listening")
    while True:
        query, client = server.recvfrom(4096)
        say("query")
        if mode == "nxdomain" and len(query) >= 12:
            # The question back, flagged as an answer (QR, RD, RA) with RCODE 3, no such name.
            header = query[:2] + bytes([0x81, 0x83]) + query[4:6] + bytes(6)
            server.sendto(header + query[12:], client)


def tls_names(port, certificate, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)

    def on_name(_connection, name, _context):
        say("name", name or "none")
    context.sni_callback = on_name
    listener = listening_socket(port)
    while True:
        conn, _ = listener.accept()
        try:
            with context.wrap_socket(conn, server_side=True):
                pass
        except (ssl.SSLError, OSError):
            pass
        conn.close()


def main():
    role = sys.argv[1]
    if role == "mqtt311":
        mqtt311(int(sys.argv[2]))
    elif role == "resolver":
        resolver(sys.argv[2], sys.argv[3])
    elif role == "tls-names":
        tls_names(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
