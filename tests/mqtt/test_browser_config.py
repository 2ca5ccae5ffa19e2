"""The broker configuration that docs/browser.md prints, run as it stands: mosquitto with
docs/examples/mosquitto-browser.conf, its ACL and the TLS listener of
mosquitto-browser-tls.conf, only the file locations changed to a scratch folder. It must serve
the page on its WebSocket port (and over https: with the user's CA), let a browser without a
name subscribe to the simulator's topics and read them but never publish under the prefix, and
let the publisher's account publish.

The browser's side is a small MQTT 3.1.1 client over WebSocket (RFC 6455) written here, the
few packets a page sends; the publisher is mosquitto_pub on the plain listener, as
korvalis-mqtt publish would be. Runs in a network namespace of its own
(tests/support/own-network-namespace), so the documented ports are free.

    test_browser_config.py SOURCE_DIR [unittest arguments]"""

import base64
import os
import shutil
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Timeout, skip_unless_own_network_namespace, wait_for  # noqa: E402

SOURCE = None  # the source tree, from the command line
USER, PASSWORD = "cockpit", "correct horse"
PREFIX = "korvalis/sim"


# ---------------------------------------------------------------------------------------------
# A browser's MQTT client over WebSocket
# ---------------------------------------------------------------------------------------------

def remaining_length(n):
    out = bytearray()
    while True:
        byte, n = n % 128, n // 128
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def mqtt_string(text):
    data = text.encode()
    return struct.pack("!H", len(data)) + data


class WebSocketMqtt:
    """One connection as a page makes it: WebSocket upgrade with the "mqtt" subprotocol, then
    MQTT packets in binary frames."""

    def __init__(self, port, tls_context=None, timeout=10):
        raw = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.sock = tls_context.wrap_socket(raw, server_hostname="127.0.0.1") if tls_context \
            else raw
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /mqtt HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
                           "Sec-WebSocket-Protocol: mqtt\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("the broker closed the upgrade")
            head += chunk
        if not head.startswith(b"HTTP/1.1 101"):
            raise ConnectionError(f"no WebSocket upgrade: {head[:60]!r}")
        self.stream = b""  # MQTT bytes received, not yet taken as packets

    def send(self, packet):
        mask = os.urandom(4)
        n = len(packet)
        header = bytes([0x82]) + (bytes([0x80 | n]) if n < 126 else
                                  bytes([0x80 | 126]) + struct.pack("!H", n))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(packet)))

    def _read_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError("the broker closed the connection")
            data += chunk
        return data

    def _read_frame(self):
        first, second = self._read_exact(2)
        n = second & 0x7F
        if n == 126:
            n = struct.unpack("!H", self._read_exact(2))[0]
        elif n == 127:
            n = struct.unpack("!Q", self._read_exact(8))[0]
        payload = self._read_exact(n)
        if first & 0x0F == 0x8:
            raise ConnectionError("the broker closed the WebSocket")
        return payload if first & 0x0F in (0x0, 0x2) else b""

    def packet(self):
        """The next MQTT packet: (type, flags, body)."""
        while True:
            if len(self.stream) >= 2:
                length, multiplier, i = 0, 1, 1
                while i < len(self.stream):
                    length += (self.stream[i] & 0x7F) * multiplier
                    multiplier *= 128
                    i += 1
                    if not self.stream[i - 1] & 0x80:
                        if len(self.stream) >= i + length:
                            first = self.stream[0]
                            body = self.stream[i:i + length]
                            self.stream = self.stream[i + length:]
                            return first >> 4, first & 0x0F, body
                        break
            self.stream += self._read_frame()

    def connect(self, user=None, password=None):
        """CONNECT; the CONNACK's return code (0 accepted)."""
        flags = 0x02 | (0x80 if user else 0) | (0x40 if password else 0)
        body = mqtt_string("MQTT") + bytes([4, flags]) + struct.pack("!H", 60)
        body += mqtt_string(f"browser-{os.getpid()}-{id(self)}")
        if user:
            body += mqtt_string(user)
        if password:
            body += mqtt_string(password)
        self.send(bytes([0x10]) + remaining_length(len(body)) + body)
        kind, _, answer = self.packet()
        assert kind == 2, f"expected CONNACK, got packet type {kind}"
        return answer[1]

    def subscribe(self, topic):
        """SUBSCRIBE at QoS 0; the SUBACK's return code (0x80 refused)."""
        body = struct.pack("!H", 1) + mqtt_string(topic) + bytes([0])
        self.send(bytes([0x82]) + remaining_length(len(body)) + body)
        kind, _, answer = self.packet()
        assert kind == 9, f"expected SUBACK, got packet type {kind}"
        return answer[2]

    def publish(self, topic, payload):
        body = mqtt_string(topic) + payload
        self.send(bytes([0x30]) + remaining_length(len(body)) + body)

    def messages(self, seconds):
        """The (topic, payload) of each PUBLISH that arrives within `seconds`."""
        got = []
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self.sock.settimeout(left)
            try:
                kind, _, body = self.packet()
            except (socket.timeout, TimeoutError, ssl.SSLError):
                break
            if kind == 3:
                n = struct.unpack("!H", body[:2])[0]
                got.append((body[2:2 + n].decode(), body[2 + n:]))
        return got

    def close(self):
        self.sock.close()


# ---------------------------------------------------------------------------------------------
# The documented broker
# ---------------------------------------------------------------------------------------------

def settings_lines(text):
    """A configuration's lines that mean something: no comments, no blank lines."""
    return [line.strip() for line in text.splitlines()
            if line.strip() and not line.strip().startswith("#")]


class DocumentedFilesTest(unittest.TestCase):
    def test_the_page_prints_each_example_file_as_it_stands(self):
        # The reader copies from docs/browser.md; the broker below runs docs/examples/. Each
        # example must be one of the page's code blocks, comments aside.
        with open(os.path.join(SOURCE, "docs", "browser.md")) as f:
            blocks = f.read().split("```")[1::2]
        printed = [settings_lines(block) for block in blocks]
        for name in ("mosquitto-browser.conf", "mosquitto-browser.acl",
                     "mosquitto-browser-tls.conf"):
            with self.subTest(name=name):
                with open(os.path.join(SOURCE, "docs", "examples", name)) as f:
                    self.assertIn(settings_lines(f.read()), printed,
                                  f"docs/browser.md does not print {name} as it stands")


class DocumentedBrokerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        examples = os.path.join(SOURCE, "docs", "examples")
        # mosquitto, started as root, works as its own user: everything it reads must be
        # readable by that user, so the scratch folder is open to read and holds a copy of the
        # page rather than pointing into a checkout that may not be.
        cls.scratch = tempfile.mkdtemp(prefix="korvalis-browser-config-")
        os.chmod(cls.scratch, 0o755)
        cls.web = os.path.join(cls.scratch, "web")
        shutil.copytree(os.path.join(SOURCE, "web"), cls.web)
        certs = os.path.join(cls.scratch, "certs")
        os.makedirs(certs)
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        from certificates import make_certificates
        make_certificates(certs)
        shutil.copy(os.path.join(certs, "server.crt"), os.path.join(certs, "broker.crt"))
        shutil.copy(os.path.join(certs, "server.key"), os.path.join(certs, "broker.key"))
        shutil.copy(os.path.join(examples, "mosquitto-browser.acl"),
                    os.path.join(cls.scratch, "korvalis.acl"))
        subprocess.run(["mosquitto_passwd", "-b", "-c", os.path.join(cls.scratch, "korvalis.passwd"),
                        USER, PASSWORD], check=True, capture_output=True)

        def placed(text):
            return (text.replace("/etc/mosquitto/certs/", certs + "/")
                    .replace("/etc/mosquitto/", cls.scratch + "/")
                    .replace("/usr/share/korvalis-asi/web", cls.web))
        config = ""
        for name in ("mosquitto-browser.conf", "mosquitto-browser-tls.conf"):
            with open(os.path.join(examples, name)) as f:
                config += placed(f.read()) + "\n"
        cls.config = os.path.join(cls.scratch, "mosquitto.conf")
        with open(cls.config, "w") as f:
            f.write(config)
        for folder, _, files in os.walk(cls.scratch):
            os.chmod(folder, 0o755)
            for name in files:
                os.chmod(os.path.join(folder, name), 0o644)

        cls.log = open(os.path.join(cls.scratch, "mosquitto.log"), "w+")
        cls.broker = subprocess.Popen(["mosquitto", "-c", cls.config], stdout=cls.log,
                                      stderr=subprocess.STDOUT)

        def listening():
            try:
                for port in (1883, 9001, 9443):
                    socket.create_connection(("127.0.0.1", port), timeout=1).close()
                return True
            except OSError:
                return False
        try:
            wait_for(listening, 20, "the documented broker's three listeners")
        except Timeout:
            cls.tearDownClass()
            raise
        cls.tls = ssl.create_default_context(cafile=os.path.join(certs, "ca.crt"))

    @classmethod
    def tearDownClass(cls):
        cls.broker.terminate()
        cls.broker.wait(timeout=10)
        cls.log.seek(0)
        log = cls.log.read()
        cls.log.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)
        if "Error" in log:
            print(log, file=sys.stderr)

    def get(self, path, port=9001, tls=None):
        """One HTTP GET to the WebSocket listener: (status line, body)."""
        raw = socket.create_connection(("127.0.0.1", port), timeout=10)
        with tls.wrap_socket(raw, server_hostname="127.0.0.1") if tls else raw as sock:
            sock.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
                         .encode())
            data = b""
            while chunk := sock.recv(65536):
                data += chunk
        head, _, body = data.partition(b"\r\n\r\n")
        return head.split(b"\r\n")[0].decode(), body

    def publisher(self, topic, payload, user=USER, password=PASSWORD):
        """mosquitto_pub on the plain listener; its exit status."""
        args = ["mosquitto_pub", "-h", "127.0.0.1", "-p", "1883", "-t", topic, "-m", payload]
        if user:
            args += ["-u", user, "-P", password]
        return subprocess.run(args, capture_output=True, timeout=20).returncode

    def browser(self, port=9001, tls=None):
        client = WebSocketMqtt(port, tls)
        self.addCleanup(client.close)
        self.assertEqual(client.connect(), 0, "a browser without a name must be let in")
        return client

    def test_serves_the_page_over_http_and_https(self):
        with open(os.path.join(SOURCE, "web", "index.html"), "rb") as f:
            page = f.read()
        for port, tls in ((9001, None), (9443, self.tls)):
            with self.subTest(port=port):
                for path in ("/", "/index.html"):
                    status, body = self.get(path, port, tls)
                    self.assertIn(" 200 ", status, path)
                    self.assertEqual(body, page, path)
                status, _ = self.get("/images/4x/dial_face.png", port, tls)
                self.assertIn(" 200 ", status)
                # Nothing above the page's folder: the configuration beside it stays private.
                status, _ = self.get("/../mosquitto.conf", port, tls)
                self.assertNotIn(" 200 ", status)

    def test_a_browser_reads_the_simulators_topics_but_may_not_publish_there(self):
        for port, tls in ((9001, None), (9443, self.tls)):
            with self.subTest(port=port):
                reader = self.browser(port, tls)
                self.assertEqual(reader.subscribe(f"{PREFIX}/#"), 0)
                watcher = self.browser(port, tls)
                self.assertEqual(watcher.subscribe(f"{PREFIX}/#"), 0)
                # The broker drops a refused QoS 0 publication without a word: what shows it is
                # that nobody receives it, the publisher's own subscriber included.
                reader.publish(f"{PREFIX}/offset/02BC", struct.pack("<i", 250 * 128))
                reader.publish(f"{PREFIX}/status", b"offline")
                self.assertEqual(self.publisher(f"{PREFIX}/status", "online"), 0)
                got = reader.messages(2.0)
                self.assertIn((f"{PREFIX}/status", b"online"), got,
                              "the publisher's heartbeat must reach the browser")
                self.assertNotIn((f"{PREFIX}/status", b"offline"), got)
                self.assertFalse([m for m in got if m[0].endswith("/02BC")],
                                 f"a browser's publication went through: {got}")
                self.assertFalse([m for m in watcher.messages(0.5) if m[0].endswith("/02BC")],
                                 "a browser's publication reached another browser")

    def test_a_browser_reads_nothing_beyond_the_prefix(self):
        reader = self.browser()
        reader.subscribe("#")
        self.assertEqual(self.publisher("elsewhere/secret", "x"), 0)
        self.assertEqual(self.publisher(f"{PREFIX}/status", "online"), 0)
        topics = [topic for topic, _ in reader.messages(2.0)]
        self.assertIn(f"{PREFIX}/status", topics)
        self.assertNotIn("elsewhere/secret", topics)

    def test_only_the_publishers_account_writes_on_the_plain_listener(self):
        reader = self.browser()
        reader.subscribe(f"{PREFIX}/#")
        value = struct.pack("<i", 123 * 128)
        # mosquitto_pub sends text; the raw bytes of a value go through a file.
        with tempfile.NamedTemporaryFile(dir=self.scratch, delete=False) as f:
            f.write(value)
        args = ["mosquitto_pub", "-h", "127.0.0.1", "-p", "1883", "-t",
                f"{PREFIX}/offset/02BC", "-f", f.name]
        subprocess.run(args, capture_output=True, timeout=20)  # without a name: dropped
        self.assertEqual(reader.messages(1.0), [])
        wrong = subprocess.run(args + ["-u", USER, "-P", "wrong"], capture_output=True,
                               timeout=20)
        self.assertNotEqual(wrong.returncode, 0, "a wrong password must be refused")
        self.assertEqual(subprocess.run(args + ["-u", USER, "-P", PASSWORD],
                                        capture_output=True, timeout=20).returncode, 0)
        self.assertIn((f"{PREFIX}/offset/02BC", value), reader.messages(2.0))

    def test_the_websocket_port_is_open_on_every_interface(self):
        # What docs/browser.md warns of, so that the warning is dropped when it stops being
        # true: mosquitto 2.0 listens for WebSocket on the wildcard address.
        listening = subprocess.run(["ss", "-Hltn", "sport = :9001"], capture_output=True,
                                   text=True, timeout=10).stdout
        self.assertRegex(listening, r"(\*|0\.0\.0\.0|\[::\]):9001")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    SOURCE = os.path.abspath(sys.argv[1])
    if not shutil.which("mosquitto") or not shutil.which("mosquitto_pub"):
        print("skipped: mosquitto and mosquitto-clients are not installed", file=sys.stderr)
        sys.exit(77)
    skip_unless_own_network_namespace()
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
