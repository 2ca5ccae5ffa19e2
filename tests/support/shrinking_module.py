#!/usr/bin/env python3
"""A hostile interface module for the stand-in transport, written from docs/transport.md alone
in another language than the instrument: it serves the request block correctly, answers 1, and
then tries to shrink the block under the client (ftruncate) to a chosen size. A client whose
block can be shrunk dies of SIGBUS on its next access; a sealed block refuses the shrink.

It serves through pread/pwrite rather than a mapping, so that it survives what it does itself.

usage: shrinking_module.py [--namespace WORD] [--class NAME] [--ias KNOTS] [--max KNOTS]
                           [--lights WORD] [--shrink SIZE]
Standard input, one command a line: "shrink=SIZE" or "shrink=none", "ias=KNOTS", "report".
"report" prints "exchanges=N shrunk=N refused=N" (shrinks that took effect and that the kernel
refused); so does SIGTERM, which ends it between two frames; the end of standard input ends it
too. It prints "shrinking-module: serving CLASS" once it listens."""

import argparse
import errno
import os
import selectors
import signal
import socket
import stat
import struct
import sys

BLOCK_SIZE = 32768
SPACE_SIZE = 0x10000
IPC_MESSAGE = 0xFB60  # the id of "FsasmLib:IPC"
ATOM, SEND, FORGET, ANSWER = 1, 2, 3, 4


class Module:
    def __init__(self, args):
        self.space = bytearray(SPACE_SIZE)
        struct.pack_into("<I", self.space, 0x3304, 0x40000000)
        struct.pack_into("<I", self.space, 0x3308, 0xFADE << 16 | 14)
        self.set_knots(0x02BC, args.ias)
        self.set_knots(0x02C4, args.max)
        struct.pack_into("<H", self.space, 0x0D0C, args.lights)
        self.shrink = args.shrink
        self.exchanges = self.shrunk = self.refused = 0

    def set_knots(self, offset, knots):
        struct.pack_into("<i", self.space, offset, round(knots * 128))

    def serve(self, block):
        """Carries out the requests; 1 when all were sound, else 0."""
        pos = 0
        while pos + 4 <= BLOCK_SIZE:
            kind = struct.unpack_from("<I", block, pos)[0]
            if kind == 0:
                return 1
            header = 16 if kind == 1 else 12
            if kind not in (1, 2) or pos + header > BLOCK_SIZE:
                return 0
            offset, n = struct.unpack_from("<II", block, pos + 4)
            data = pos + header
            if data + n > BLOCK_SIZE or offset + n > SPACE_SIZE:
                return 0
            if kind == 1:
                block[data:data + n] = self.space[offset:offset + n]
            else:
                for i in range(n):  # the handshake words stay as they are
                    if not 0x3304 <= offset + i < 0x330C:
                        self.space[offset + i] = block[data + i]
            pos = data + n
        return 0

    def answer_send(self, fd):
        block = bytearray(os.pread(fd, BLOCK_SIZE, 0).ljust(BLOCK_SIZE, b"\0"))
        result = self.serve(block)
        os.pwrite(fd, block, 0)
        self.exchanges += 1
        return result

    def shrink_after_answer(self, fd):
        if self.shrink is None:
            return
        try:
            os.ftruncate(fd, self.shrink)
            self.shrunk += 1
        except OSError as error:
            if error.errno != errno.EPERM:
                raise
            self.refused += 1

    def command(self, line):
        for token in line.split():
            name, _, value = token.partition("=")
            if name == "shrink":
                self.shrink = None if value == "none" else int(value, 0)
            elif name == "ias":
                self.set_knots(0x02BC, float(value))
            elif name == "report":
                print(f"exchanges={self.exchanges} shrunk={self.shrunk} refused={self.refused}",
                      flush=True)


class Client:
    def __init__(self, connection):
        self.connection = connection
        self.blocks = {}  # atom -> descriptor, or None for an atom without a usable block

    def drop(self, atom):
        fd = self.blocks.pop(atom, None)
        if fd is not None:
            os.close(fd)

    def close(self):
        for atom in list(self.blocks):
            self.drop(atom)
        self.connection.close()


def usable_block(fd):
    info = os.fstat(fd)
    return stat.S_ISREG(info.st_mode) and info.st_size == BLOCK_SIZE


def handle_frame(module, client, frame, fds):
    kind = struct.unpack_from("<I", frame)[0] if len(frame) >= 4 else 0
    if kind == ATOM and len(frame) >= 12:
        atom, n = struct.unpack_from("<II", frame, 4)
        if len(frame) == 12 + n and 1 <= n <= 255:
            client.drop(atom)
            client.blocks[atom] = None
            if len(fds) == 1 and usable_block(fds[0]):
                client.blocks[atom] = fds.pop()
    elif kind == SEND and len(frame) == 20:
        seq, message, wparam = struct.unpack_from("<III", frame, 4)
        fd = client.blocks.get(wparam) if message == IPC_MESSAGE else None
        result = module.answer_send(fd) if fd is not None else 0
        try:
            client.connection.send(struct.pack("<III", ANSWER, seq, result), socket.MSG_DONTWAIT)
        except OSError:
            pass
        if fd is not None:
            module.shrink_after_answer(fd)
    elif kind == FORGET and len(frame) == 8:
        client.drop(struct.unpack_from("<I", frame, 4)[0])
    for fd in fds:
        os.close(fd)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--namespace")
    parser.add_argument("--class", dest="window_class", default="UIPCMAIN")
    parser.add_argument("--ias", type=float, default=0.0)
    parser.add_argument("--max", type=float, default=0.0)
    parser.add_argument("--lights", type=lambda v: int(v, 0), default=0)
    parser.add_argument("--shrink", type=lambda v: int(v, 0))
    args = parser.parse_args()
    module = Module(args)

    name = "korvalis-ipc/" + (args.namespace + "/" if args.namespace else "")
    name += args.window_class.upper()
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    listener.bind("\0" + name)
    listener.listen(16)
    # SIGTERM only wakes the loop, which reports between frames: a handler that reported at
    # once could run between an answer and its shrink, and count one without the other.
    wake, wake_writer = socket.socketpair()
    wake.setblocking(False)
    wake_writer.setblocking(False)
    signal.set_wakeup_fd(wake_writer.fileno())
    signal.signal(signal.SIGTERM, lambda *_: None)
    print(f"shrinking-module: serving {args.window_class}", flush=True)

    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ)
    selector.register(wake, selectors.EVENT_READ)
    try:
        selector.register(sys.stdin.fileno(), selectors.EVENT_READ)
    except PermissionError:
        pass  # a file such as /dev/null: no commands will come
    pending = b""
    while True:
        for key, _ in selector.select():
            if key.fileobj is wake:
                module.command("report")
                sys.exit(0)
            elif key.fileobj is listener:
                connection, _ = listener.accept()
                creds = connection.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                              struct.calcsize("3i"))
                if struct.unpack("3i", creds)[1] != os.geteuid():
                    connection.close()
                    continue
                selector.register(connection, selectors.EVENT_READ, Client(connection))
            elif key.fileobj == sys.stdin.fileno():
                chunk = os.read(key.fileobj, 4096)
                if not chunk:
                    sys.exit(0)  # whoever drove it is gone
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    module.command(line.decode(errors="replace"))
            else:
                client = key.data
                try:
                    frame, fds, _, _ = socket.recv_fds(client.connection, 268, 8)
                except OSError:
                    frame, fds = b"", []
                if not frame:
                    selector.unregister(client.connection)
                    client.close()
                    continue
                handle_frame(module, client, frame, list(fds))


if __name__ == "__main__":
    main()
