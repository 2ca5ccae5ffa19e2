#!/usr/bin/env python3
"""korvalis-mqtt across two machines: each "machine" is a network namespace of its own, so the
stand-in transport's abstract sockets give each its own modules, and a real mosquitto (its own
configuration: a password file, a Unix-socket listener, a TCP listener on 127.0.0.1 and a TLS one
with certificates made at test time) carries the values between them. Machine A runs the broker,
korvalis-sim and the publisher (over TCP); machine B the serving role (over the broker's Unix
socket, reached through the file system) and what reads it: the real instrument (InstrumentTest,
pixels compared as the end-to-end tests do) or link_probe, a client without a window (ProbeTest,
which also runs under ThreadSanitizer). The TLS cases run their serving roles on machine A, which
reaches the broker's TLS listener over its loopback, each with a namespace word of its own.

usage: test_network.py BIN_DIR [unittest arguments]; exits 77 (skipped) without root, which
unshare needs."""

import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from certificates import make_certificates  # noqa: E402
from harness import Display, Process, Scratch, wait_for  # noqa: E402

BIN = None
USER, PASSWORD = "korvalis", "cockpit-secret"
MARKER_SECONDS = 3.0  # a lost source shows the not-connected marker within this
TLS_PORT = 8883
SILENT_PORT = 1884
SILENT_PEER = f"""
import socket
listener = socket.socket()
listener.bind(("127.0.0.1", {SILENT_PORT}))
listener.listen(8)
print("listening")
held = []
while True:
    held.append(listener.accept())
    print("accepted")
"""
CERTIFICATES = None  # made once per run, in setUpModule
PEERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers.py")
OPEN_PORT = 1885  # the broker's listener on every address of machine A
MQTT311_PORT = 1886
TLS_NAMES_PORT = 8884
FAR_ADDRESS = "192.0.2.1"  # machine A's address on an interface of its own, not a loopback one
MAX_PACKET = 2048  # what both roles ask the broker for at most (mqtt_bridge.h)
CLEAR_TEXT = "without TLS the password crosses the network in clear text"


def program(name):
    for sub in ("", "tools/sim", "tools/mqtt", "tools/render", "tests/mqtt"):
        candidate = os.path.join(BIN, sub, name)
        if os.access(candidate, os.X_OK):
            return candidate
    raise FileNotFoundError(name)


class Machine:
    """A network namespace held open by a sleeping process; programs enter it with nsenter."""

    def __init__(self, loopback=False):
        self.holder = subprocess.Popen(["unshare", "--net", "--", "sleep", "infinity"],
                                       start_new_session=True)
        own = os.readlink("/proc/self/ns/net")
        path = f"/proc/{self.holder.pid}/ns/net"
        wait_for(lambda: os.path.exists(path) and os.readlink(path) != own, 5,
                 "a network namespace")
        self.enter = ["nsenter", f"--net={path}", "--"]
        if loopback:
            subprocess.run(self.enter + ["ip", "link", "set", "lo", "up"], check=True)

    def start(self, args, env=None, cwd=None, stdin=None):
        return Process(self.enter + args, env if env is not None else os.environ, cwd=cwd,
                       stdin=stdin)

    def run(self, args, timeout=20, **kwargs):
        return subprocess.run(self.enter + args, capture_output=True, text=True, timeout=timeout,
                              **kwargs)

    def close(self):
        self.holder.kill()
        self.holder.wait()


class Broker:
    """mosquitto with a configuration of its own, in machine A."""

    def __init__(self, machine, directory, certificates):
        self.machine, self.directory = machine, directory
        self.socket_path = os.path.join(directory, "broker.sock")
        self.password_file = os.path.join(directory, "password")
        self.wrong_password_file = os.path.join(directory, "wrong-password")
        with open(self.password_file, "w") as f:
            f.write(PASSWORD + "\n")
        with open(self.wrong_password_file, "w") as f:
            f.write("not-" + PASSWORD + "\n")
        passwords = os.path.join(directory, "passwd")
        subprocess.run(["mosquitto_passwd", "-b", "-c", passwords, USER, PASSWORD], check=True,
                       capture_output=True)
        self.config = os.path.join(directory, "mosquitto.conf")
        with open(self.config, "w") as f:
            f.write(f"allow_anonymous false\npassword_file {passwords}\npersistence false\n"
                    f"listener 1883 127.0.0.1\nlistener {OPEN_PORT}\n"
                    f"listener 0 {self.socket_path}\n"
                    f"listener {TLS_PORT} 127.0.0.1\ncafile {certificates}/ca.crt\n"
                    f"certfile {certificates}/server.crt\nkeyfile {certificates}/server.key\n"
                    "log_dest stderr\nlog_type error\nlog_type warning\nlog_type notice\n")
            if os.geteuid() == 0:
                f.write("user root\n")
        self.process = None
        self.start()

    def start(self):
        if os.path.exists(self.socket_path):
            os.unlink(self.socket_path)
        self.process = self.machine.start(["mosquitto", "-c", self.config])

        def accepts():
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                try:
                    s.connect(self.socket_path)
                    return True
                except OSError:
                    return False
        wait_for(accepts, 10, "the broker's socket")

    def kill(self):
        self.process.kill()

    def publish(self, topic, message=None, null=False, retain=False, lines=None):
        """mosquitto_pub in machine A over TCP: a client of the broker that nobody trusts."""
        args = ["mosquitto_pub", "-h", "127.0.0.1", "-p", "1883", "-u", USER, "-P", PASSWORD,
                "-t", topic]
        if retain:
            args.append("-r")
        if null:
            args.append("-n")
        elif lines is not None:
            args.append("-l")
        else:
            args += ["-m", message]
        result = self.machine.run(args, input=lines)
        if result.returncode != 0:
            raise RuntimeError(f"mosquitto_pub failed: {result.stderr}")


def knots_raw(knots):
    return round(knots * 128)


class NetworkTest(unittest.TestCase):
    """Two machines, the broker and the publishing side; the serving side as a test needs it."""

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="korvalis-mqtt-")
        self.processes = []
        self.a = Machine(loopback=True)
        self.addCleanup(self.a.close)
        self.b = Machine()
        self.addCleanup(self.b.close)
        self.broker = Broker(self.a, self.directory, CERTIFICATES)
        self.processes.append(self.broker)

    def tearDown(self):
        for p in self.processes:
            (p.process if isinstance(p, Broker) else p).kill()
        subprocess.run(["rm", "-rf", self.directory])
        # In the sanitizer builds a report may come from a child that the test never waited for.
        for p in self.processes:
            output = (p.process if isinstance(p, Broker) else p).output()
            self.assertNotIn("Sanitizer", output, output[-4000:])

    def keep(self, process):
        self.processes.append(process)
        return process

    def start_sim(self, ias=150, vmax=259):
        sim = self.a.start([program("korvalis-sim"), "--quiet", "--stdin", "--ias", str(ias),
                            "--max", str(vmax), "--lights", "0"], stdin=subprocess.PIPE)
        return self.keep(sim)

    def set_sim(self, sim, line):
        sim.popen.stdin.write((line + "\n").encode())
        sim.popen.stdin.flush()

    def start_publisher(self, *extra):
        return self.keep(self.a.start([program("korvalis-mqtt"), "publish", "-h", "127.0.0.1",
                                       "-p", "1883", "-u", USER, "--password-file",
                                       self.broker.password_file, *extra]))

    def start_serve(self, *extra, password_file=None, env=None):
        """password_file "" leaves the password to the environment."""
        if password_file is None:
            password_file = self.broker.password_file
        password = ["--password-file", password_file] if password_file else []
        return self.keep(self.b.start([program("korvalis-mqtt"), "serve", "--unix",
                                       self.broker.socket_path, "-u", USER, *password, *extra],
                                      env=env))

    def start_peer(self, *args):
        """One of peers.py's roles on machine A, once it listens."""
        peer = self.keep(self.a.start([sys.executable, "-u", PEERS, *args]))
        wait_for(lambda: "listening" in peer.output(), 10, f"the peer {args[0]}")
        return peer

    def start_far_serve(self, namespace, port=TLS_PORT, host="127.0.0.1", cafile="ca.crt",
                        machine=None):
        """A serving role on machine A (or another), which reaches the broker over its loopback
        (TLS with a CA file), with a namespace word of its own for its module."""
        tls = ["--cafile", os.path.join(CERTIFICATES, cafile)] if cafile else []
        return self.keep((machine or self.a).start([program("korvalis-mqtt"), "serve", "-h", host, "-p",
                                       str(port), *tls, "-u", USER, "--password-file",
                                       self.broker.password_file, "--namespace", namespace]))

    def probe(self, namespace="", wait_ms=0, machine=None):
        """The three values as a client on machine B (or another) reads them, or None without a
        module."""
        result = (machine or self.b).run([program("link_probe"), "--namespace", namespace,
                                          "--wait-ms", str(wait_ms)], timeout=wait_ms / 1000 + 30)
        if result.returncode != 0:
            return None
        return tuple(int(v) for v in result.stdout.split())

    def wait_for_values(self, expected, namespace="", seconds=10, machine=None):
        return wait_for(lambda: self.probe(namespace, machine=machine) == expected, seconds,
                        f"the values {expected} in namespace {namespace!r}", step=0.1)


class ProbeTest(NetworkTest):
    def test_wrong_password_serves_nothing_and_says_why(self):
        self.start_sim()
        self.start_publisher()
        serve = self.start_serve(password_file=self.broker.wrong_password_file)
        wait_for(lambda: "refused" in serve.output(), 10, "the refusal on standard error")
        self.assertIsNone(self.probe(wait_ms=3000), "a module was served without the password")
        line = [l for l in serve.output().splitlines() if "refused" in l][0]
        self.assertIn("user name or password", line)
        self.assertEqual(serve.output().count("refused"), 1, "said once, not at every retry")
        self.assertIsNone(serve.popen.poll(), "it keeps retrying instead of exiting")
        # The right password through the environment serves at once.
        serve.kill()
        self.start_serve(password_file="",
                         env=dict(os.environ, KORVALIS_MQTT_PASSWORD=PASSWORD))
        self.wait_for_values((knots_raw(150), knots_raw(259), 0))

    def test_tls_with_the_broker_s_ca_serves(self):
        sim = self.start_sim()
        self.start_publisher()
        serve = self.start_far_serve("tls")
        self.wait_for_values((knots_raw(150), knots_raw(259), 0), "tls", machine=self.a)
        self.set_sim(sim, "ias=99.5")
        self.wait_for_values((knots_raw(99.5), knots_raw(259), 0), "tls", seconds=5,
                             machine=self.a)
        self.assertIn(f"broker 127.0.0.1:{TLS_PORT}: connected", serve.output())

    def test_failed_handshakes_say_why_in_one_line_retry_and_serve_nothing(self):
        self.start_sim()
        self.start_publisher()
        # A peer that accepts and never answers, where the broker would send its CONNACK.
        silent = self.keep(self.a.start([sys.executable, "-u", "-c", SILENT_PEER]))
        wait_for(lambda: "listening" in silent.output(), 5, "the silent peer")
        cases = {  # namespace word: (port, host, CA file or None, what the line must say)
            "wrongca": (TLS_PORT, "127.0.0.1", "wrong-ca.crt",
                        "TLS failed: certificate verify failed (the broker's certificate is not "
                        "signed by the CA in "),
            "othername": (TLS_PORT, "localhost", "ca.crt",
                          "TLS failed: host name verification failed (the broker's certificate "
                          "is not made out to localhost)"),
            "silent": (SILENT_PORT, "127.0.0.1", None, "unreachable: no answer within 3 s"),
        }
        roles = {word: self.start_far_serve(word, port, host, cafile)
                 for word, (port, host, cafile, _) in cases.items()}
        for word in cases:
            wait_for(lambda: "retrying" in roles[word].output(), 10,
                     f"{word}: the reason on standard error")
        handshakes = self.broker.process.output().count("SSL routines")
        accepted = silent.output().count("accepted")
        time.sleep(2 * 2.0 + 0.5)  # two pauses before a retry, and a little
        for word, (port, host, _, says) in cases.items():
            output = roles[word].output()
            lines = [l for l in output.splitlines() if "retrying" in l]
            self.assertEqual(len(lines), 1, f"{word}: said once, not at every retry:\n{output}")
            self.assertIn(f"korvalis-mqtt serve: broker {host}:{port}: {says}", lines[0])
            self.assertTrue(lines[0].endswith("; retrying every 2 s"), lines[0])
            self.assertIsNone(roles[word].popen.poll(), f"{word}: it must keep trying")
            self.assertIsNone(self.probe(word, machine=self.a), f"{word}: it serves")
            self.assertNotIn("korvalis-mqtt serve: serving", output)
        # Each tried again meanwhile: more failed handshakes at the broker, more connections
        # at the silent peer.
        self.assertGreaterEqual(self.broker.process.output().count("SSL routines"),
                                handshakes + 2, self.broker.process.output())
        self.assertGreater(silent.output().count("accepted"), accepted, silent.output())

    def test_a_broker_that_is_not_there_yet_is_awaited(self):
        self.broker.kill()
        self.broker.process.exit_code(5)
        self.start_sim()
        publisher = self.start_publisher()
        serve = self.start_serve()
        for role in (publisher, serve):
            wait_for(lambda: "unreachable" in role.output(), 5, "the broker reported away")
        time.sleep(2.5)  # a retry or two later: still running, nothing said again
        for role in (publisher, serve):
            self.assertIsNone(role.popen.poll(), role.output())
            self.assertEqual(role.output().count("unreachable"), 1, role.output())
        self.broker.start()
        self.wait_for_values((knots_raw(150), knots_raw(259), 0))

    def test_garbage_from_the_network_changes_nothing(self):
        sim = self.start_sim()
        self.start_publisher()
        serve = self.start_serve("--max-messages", "300")
        expected = (knots_raw(150), knots_raw(259), 0)
        self.wait_for_values(expected)
        # The probe's handshake wrote its client version into the serving role's own space.
        wait_for(lambda: "client version 2002" in serve.output(), 3, "the client's version")
        garbage = [
            ("korvalis/sim/offset/02bc", "zzzz"),       # lower-case offset
            ("korvalis/sim/offset/2BC", "zzzz"),        # three digits
            ("korvalis/sim/offset/02BC/x", "zzzz"),     # a level deeper
            ("korvalis/sim/command", "write 02BC"),     # no such topic
            ("korvalis/sim/offset/02C4", "z" * 257),    # too long
            ("korvalis/sim/offset/FFFE", "zzzz"),       # beyond the space
            ("korvalis/sim/status", "ONLINE"),          # not a status word
            ("korvalis/sim/status", "online\n"),
        ]
        for topic, message in garbage:
            self.broker.publish(topic, message, retain=True)
        self.broker.publish("korvalis/sim/offset/0D0C", null=True)  # empty
        # A flood: far more than the 300 a second this role takes in, on a harmless offset.
        self.broker.publish("korvalis/sim/offset/4000", lines="".join(f"{i:06d}\n"
                                                                        for i in range(5000)))

        def counted():
            lines = [l for l in serve.output().splitlines() if "ignored" in l]
            return lines and all(f"{why} " in lines[-1] for why in
                                 ("topic", "offset", "empty", "long", "space", "status", "flood"))
        wait_for(counted, 5, "every kind of garbage counted in the status line")
        self.assertEqual(self.probe(), expected)
        # Still the simulator's to change, and still serving after the flood.
        self.set_sim(sim, "ias=200")
        self.wait_for_values((knots_raw(200), knots_raw(259), 0), seconds=5)
        self.assertNotIn("withdrawn", serve.output())

    def test_one_publisher_feeds_eight_serving_roles(self):
        sim = self.start_sim()
        publisher = self.start_publisher()
        roles = [f"role{i}" for i in range(8)]
        for word in roles:
            self.start_serve("--namespace", word, "--quiet")
        for word in roles:
            self.wait_for_values((knots_raw(150), knots_raw(259), 0), word)
        self.set_sim(sim, "ias=123.5 lights=0x20")
        for word in roles:
            self.wait_for_values((knots_raw(123.5), knots_raw(259), 0x20), word, seconds=5)
        publisher.kill()
        lost = time.monotonic()
        for word in roles:
            wait_for(lambda: self.probe(word) is None, MARKER_SECONDS, f"{word} to withdraw",
                     step=0.1)
        print(f"8 roles withdrawn {time.monotonic() - lost:.2f} s after the publisher was "
              "killed", file=sys.stderr)

    def test_stops_cleanly_and_says_offline(self):
        self.start_sim()
        publisher = self.start_publisher()
        serve = self.start_serve()
        self.wait_for_values((knots_raw(150), knots_raw(259), 0))
        publisher.signal(signal.SIGTERM)
        self.assertEqual(publisher.exit_code(10), 0, publisher.output())
        wait_for(lambda: "withdrawn: the publisher is offline" in serve.output(), 3,
                 "the serving role to hear 'offline'")
        serve.signal(signal.SIGINT)
        self.assertEqual(serve.exit_code(10), 0, serve.output())

    def test_publishes_only_its_offsets_and_bad_options_are_refused(self):
        self.start_sim()
        self.start_publisher("--offset", "0x0580:4")
        got = self.a.run(["mosquitto_sub", "-h", "127.0.0.1", "-p", "1883", "-u", USER, "-P",
                          PASSWORD, "-t", "korvalis/sim/#", "-F", "%t", "-W", "3"])
        topics = sorted(set(line.split()[0] for line in got.stdout.splitlines() if line))
        self.assertEqual(topics, ["korvalis/sim/offset/02BC", "korvalis/sim/offset/02C4",
                                  "korvalis/sim/offset/0580", "korvalis/sim/offset/0D0C",
                                  "korvalis/sim/offset/3304", "korvalis/sim/offset/3308",
                                  "korvalis/sim/status"])
        for args in (["publish", "-P", "secret"], ["publish", "--offset", "0xFFFF:2"],
                     ["publish", "--offset", "0x02BC:4"], ["serve", "--max-rate", "10"],
                     ["publish", "--password-file", "/nonexistent"], ["publish", "--prefix", "a/#"],
                     ["publish", "--password-file", self.broker.password_file], []):
            result = subprocess.run([program("korvalis-mqtt"), *args], capture_output=True,
                                    text=True, timeout=10)
            self.assertEqual(result.returncode, 2, f"{args}: {result.stderr}")
            self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)


class EdgeTest(NetworkTest):
    """What a broker or the network may be: a huge message under the prefix, a broker that knows
    only MQTT 3.1.1, a password without TLS, the name a TLS client gives."""

    @staticmethod
    def peak_kib(process):
        with open(f"/proc/{process.popen.pid}/status") as status:
            return int(next(l for l in status if l.startswith("VmHWM:")).split()[1])

    def test_a_huge_message_under_the_prefix_never_reaches_the_serving_role(self):
        sim = self.start_sim()
        self.start_publisher()
        serve = self.start_serve()
        self.wait_for_values((knots_raw(150), knots_raw(259), 0))
        # The broker is left at its defaults (no max_packet_size): only the role's own request
        # can keep the message from it.
        payload = os.path.join(self.directory, "payload")
        with open(payload, "wb") as f:
            f.truncate(200 * 1000 * 1000)
        peak_before = self.peak_kib(serve)
        # QoS 1: mosquitto_pub ends once the broker has taken the message and queued it for
        # its subscribers, ahead of the value below.
        sent = self.a.run(["mosquitto_pub", "-h", "127.0.0.1", "-p", "1883", "-u", USER, "-P",
                           PASSWORD, "-q", "1", "-t", "korvalis/sim/offset/02BC", "-f",
                           payload], timeout=300)
        self.assertEqual(sent.returncode, 0, sent.stderr)
        self.set_sim(sim, "ias=200")
        self.wait_for_values((knots_raw(200), knots_raw(259), 0), seconds=60)
        self.assertIsNone(serve.popen.poll(), serve.output())
        growth = self.peak_kib(serve) - peak_before
        print(f"serving role's peak resident memory grew by {growth / 1024:.1f} MiB with a 200 MB"
              " message", file=sys.stderr)
        self.assertLess(growth, 32 * 1024, "the message reached the serving role")

    def test_a_broker_that_knows_only_mqtt_3_1_1_is_asked_again_in_3_1_1(self):
        peer = self.start_peer("mqtt311", str(MQTT311_PORT))
        serve = self.start_far_serve("mqtt311", port=MQTT311_PORT, cafile=None)
        wait_for(lambda: "subscribe" in peer.output(), 10, "the subscription after falling back")
        connects = [l.split()[1:] for l in peer.output().splitlines() if l.startswith("connect")]
        self.assertEqual(connects[0][0], "5", peer.output())
        self.assertIn(f"0x27={MAX_PACKET}", connects[0], "no Maximum Packet Size in the CONNECT")
        self.assertEqual(connects[1], ["4"], peer.output())
        wait_for(lambda: ": connected" in serve.output(), 5, "the connection")
        time.sleep(0.5)
        output = serve.output()
        self.assertEqual(output.count("3.1.1"), 1, output)
        self.assertIn(f"korvalis-mqtt serve: broker 127.0.0.1:{MQTT311_PORT}: speaks MQTT 3.1.1 "
                      f"only, which cannot ask it to hold back messages over {MAX_PACKET} bytes; "
                      "set max_packet_size in its configuration", output)
        self.assertNotIn("refused", output)
        self.assertNotIn("retrying", output)
        self.assertIsNone(serve.popen.poll(), output)

    def test_a_password_without_tls_is_warned_about_once_when_it_leaves_this_machine(self):
        # A cable between the two machines: machine A is FAR_ADDRESS on it.
        subprocess.run(self.a.enter + ["ip", "link", "add", "cable", "type", "veth", "peer",
                                       "name", "cable", "netns", str(self.b.holder.pid)], check=True)
        for machine, address in ((self.a, FAR_ADDRESS), (self.b, "192.0.2.2")):
            for command in (["ip", "address", "add", f"{address}/24", "dev", "cable"],
                            ["ip", "link", "set", "cable", "up"]):
                subprocess.run(machine.enter + command, check=True)
        cases = {  # namespace word: (machine, host, port, warned)
            "ipv4": (self.a, "127.0.0.1", OPEN_PORT, False),
            "ipv6": (self.a, "::1", OPEN_PORT, False),
            "localhost": (self.a, "localhost", OPEN_PORT, False),
            "far": (self.b, FAR_ADDRESS, OPEN_PORT, True),
            "farclosed": (self.b, FAR_ADDRESS, OPEN_PORT + 100, True),  # retried: said once
        }
        roles = {word: self.start_far_serve(word, port, host, cafile=None, machine=machine)
                 for word, (machine, host, port, _) in cases.items()}
        for word, (_, host, port, _) in cases.items():
            says = ": connected" if port == OPEN_PORT else "unreachable"
            wait_for(lambda: says in roles[word].output(), 10, f"{word}: {says}")
        time.sleep(2 * 2.0 + 0.5)  # two more attempts at the closed port
        for word, (_, host, port, warned) in cases.items():
            output = roles[word].output()
            self.assertEqual(output.count(CLEAR_TEXT), 1 if warned else 0, f"{word}:\n{output}")
        address = f"{FAR_ADDRESS}:{OPEN_PORT}"
        self.assertIn(f"korvalis-mqtt serve: broker {address}: {CLEAR_TEXT}; use --cafile with "
                      "a TLS listener (see docs/network.md)", roles["far"].output())
        self.assertIn(f"broker [::1]:{OPEN_PORT}: connected", roles["ipv6"].output())

    def test_tls_names_the_broker_as_the_user_did(self):
        peer = self.start_peer("tls-names", str(TLS_NAMES_PORT),
                               os.path.join(CERTIFICATES, "server.crt"),
                               os.path.join(CERTIFICATES, "server.key"))
        for word, host, said in (("byname", "localhost", "name localhost"),
                                 ("byaddress", "127.0.0.1", "name none")):
            names = peer.output().count("name ")
            role = self.start_far_serve(word, TLS_NAMES_PORT, host)
            wait_for(lambda: peer.output().count("name ") > names, 10, f"{word}: a handshake")
            role.kill()
            self.assertEqual([l for l in peer.output().splitlines() if l.startswith("name ")][-1],
                             said, f"{word}: the server name sent")


def first_name_server():
    """The address the C library's resolver asks first: /etc/resolv.conf's first name server, or
    127.0.0.1."""
    try:
        with open("/etc/resolv.conf") as f:
            for line in f:
                words = line.split()
                if len(words) >= 2 and words[0] == "nameserver":
                    return words[1]
    except OSError:
        pass
    return "127.0.0.1"


class ResolverTest(unittest.TestCase):
    """The broker's name looked up through a name server of the test's own. Name servers are
    reached by address, and addresses belong to a network namespace: in one of the test's own,
    the address that /etc/resolv.conf names first is given to its loopback interface and the
    test's name server listens there. Nothing outside the namespace is touched (no file is
    mounted over /etc/resolv.conf, which would need a mount namespace, and a chroot without a
    mount point at its root cannot make one private)."""

    NAME = "broker.korvalis.test"
    # The longest wait the C library's resolver allows (RES_OPTIONS stands for resolv.conf's
    # options), so that a lookup outlasts the test.
    SLOW = dict(os.environ, RES_OPTIONS="timeout:30 attempts:2")

    def start_machine(self, mode):
        machine = Machine(loopback=True)
        self.addCleanup(machine.close)
        server = first_name_server()
        if not server.startswith("127.") and server != "::1":
            prefix = "128" if ":" in server else "32"
            subprocess.run(machine.enter + ["ip", "address", "add", f"{server}/{prefix}", "dev",
                                            "lo"], check=True)
        resolver = machine.start([sys.executable, "-u", PEERS, "resolver", server, mode])
        self.addCleanup(resolver.kill)
        # Generous: the first start of a Python process on a loaded machine can be slow.
        wait_for(lambda: "listening" in resolver.output(), 30,
                 lambda: "the name server: " + resolver.output()[-2000:])
        return machine, resolver

    def start_role(self, machine, role, word):
        process = machine.start([program("korvalis-mqtt"), role, "-h", self.NAME, "--namespace",
                                 word], env=self.SLOW)

        def end():
            process.kill()
            # The sanitizer builds: a report from a role that the test never waited for.
            self.assertNotIn("Sanitizer", process.output(), process.output()[-4000:])
        self.addCleanup(end)
        return process

    def test_a_name_that_does_not_exist_is_said_in_the_resolver_s_words(self):
        machine, _ = self.start_machine("nxdomain")
        for role in ("publish", "serve"):
            process = self.start_role(machine, role, "nx" + role)
            wait_for(lambda: "retrying" in process.output(), 15, f"{role}: the failed lookup")
            self.assertIn(f"korvalis-mqtt {role}: broker {self.NAME}:1883: unreachable: Name or "
                          "service not known; retrying every 2 s", process.output())

    def test_a_stop_ends_either_role_at_once_while_the_name_server_stays_silent(self):
        machine, resolver = self.start_machine("silent")
        timings = []
        for role in ("publish", "serve"):
            for stop in (signal.SIGINT, signal.SIGTERM):
                queries = resolver.output().count("query")
                process = self.start_role(machine, role, f"{role}{int(stop)}")
                wait_for(lambda: resolver.output().count("query") > queries, 10,
                         f"{role}: its query")
                time.sleep(0.3)
                sent = time.monotonic()
                process.signal(stop)
                code = process.exit_code(5)
                timings.append(f"{role} {stop.name}: {time.monotonic() - sent:.2f} s")
                self.assertEqual(code, 0, f"{role} {stop.name}: still looking up, or failed:\n"
                                 f"{process.output()}")
                self.assertNotIn("retrying", process.output(), "the name server answered")
        print("ended after the stop: " + ", ".join(timings), file=sys.stderr)


class FarInstrument(NetworkTest):
    """NetworkTest with an X server of the test's own for the instrument on machine B, whose
    pixels are compared as the end-to-end tests compare them. (No test cases of its own: the
    Windows tests under Wine build on it too.)"""

    window_manager = False

    def setUp(self):
        super().setUp()
        self.display = Display(window_manager=self.window_manager)
        self.addCleanup(self.display.close)
        self.scratch = Scratch()
        self.addCleanup(self.scratch.remove)
        self.references = {}

    def reference(self, *args):
        if args not in self.references:
            path = os.path.join(self.scratch.path, "reference.png")
            subprocess.run([program("korvalis-render"), *args, "-o", path], check=True,
                           timeout=60, env=self.display.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            self.references[args] = harness.Image.from_png(path)
        return self.references[args]

    def start_instrument(self):
        process = self.keep(self.b.start([program("korvalis-asi")], env=self.display.env,
                                         cwd=self.scratch.path))
        self.window = self.display.find_window(harness.TITLE)
        return process

    def client(self, window=None):
        return self.display.client_image(window or self.window)

    def wait_until_looks_like(self, reference, what, seconds, window=None, tolerance=3,
                              most=0.002):
        """tolerance and most: a pixel differs beyond tolerance, and at most that fraction may."""
        try:
            wait_for(lambda: harness.difference(self.client(window), reference,
                                                tolerance)[0] <= most, seconds, what, step=0.2)
        except harness.Timeout:
            harness.assert_looks_like(self, self.client(window), reference, what,
                                      prefix="korvalis-mqtt-failure-", tolerance=tolerance,
                                      most=most)


class InstrumentTest(FarInstrument):
    def test_needles_follow_the_simulator_across_machines(self):
        self.start_instrument()
        wait_for(lambda: harness.marker_shown(self.client()), 5, "the marker with no module")
        sim = self.start_sim()
        self.start_publisher()
        self.start_serve()
        self.wait_until_looks_like(self.reference("--ias", "150", "--max", "259"),
                                   "korvalis-sim's values on the far machine", 10)
        for line, args in (("ias=250 max=280", ("--ias", "250", "--max", "280")),
                           ("ias=87.5 lights=0x20", ("--ias", "87.5", "--max", "280",
                                                     "--lights", "0x20"))):
            self.set_sim(sim, line)
            self.wait_until_looks_like(self.reference(*args), f"after {line}", 3)

    def test_each_loss_brings_the_marker_and_each_return_reconnects(self):
        self.start_instrument()
        sims = [self.start_sim()]
        publishers = [self.start_publisher()]
        self.start_serve()
        flying = self.reference("--ias", "150", "--max", "259")
        self.wait_until_looks_like(flying, "korvalis-sim's values on the far machine", 10)
        restart = {
            "korvalis-sim": (lambda: sims[-1].kill(), lambda: sims.append(self.start_sim())),
            "the publisher": (lambda: publishers[-1].kill(),
                              lambda: publishers.append(self.start_publisher())),
            "the broker": (self.broker.kill, self.broker.start),
        }
        timings = []
        for what, (kill, start) in restart.items():
            kill()
            lost = time.monotonic()
            wait_for(lambda: harness.marker_shown(self.client()), MARKER_SECONDS,
                     f"the marker after killing {what}", step=0.1)
            marker_after = time.monotonic() - lost
            start()
            back = time.monotonic()
            self.wait_until_looks_like(flying, f"the values after {what} came back", 10)
            timings.append(f"{what}: marker after {marker_after:.2f} s, values back "
                           f"{time.monotonic() - back:.2f} s after the restart")
        print("\n".join(timings), file=sys.stderr)


def setUpModule():
    global CERTIFICATES
    CERTIFICATES = make_certificates(tempfile.mkdtemp(prefix="korvalis-mqtt-certificates-"))


def tearDownModule():
    subprocess.run(["rm", "-rf", CERTIFICATES])


def main():
    global BIN
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    BIN = os.path.abspath(sys.argv.pop(1))
    if os.geteuid() != 0 or subprocess.run(["unshare", "--net", "true"]).returncode != 0:
        print("skipped: making network namespaces (unshare --net) needs root", file=sys.stderr)
        return 77
    program("korvalis-mqtt")  # fails early when the build has none
    # The children's logs stay open until the end, for the messages of a failure.
    result = unittest.main(exit=False, warnings="ignore").result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
