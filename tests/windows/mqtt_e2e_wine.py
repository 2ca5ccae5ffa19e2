#!/usr/bin/env python3
"""korvalis-mqtt.exe under Wine, end to end, across two "machines" (network namespaces, made as
tests/mqtt/test_network.py makes them) with a real Linux mosquitto on machine A:

- PublishExeTest: the simulator's PC runs Windows: korvalis-mqtt.exe publish beside
  korvalis-sim.exe under Wine on machine A feeds the Linux serving role and the Linux instrument
  on machine B, whose pixels follow the simulator's values. Killing the publisher brings the
  marker back within 3 s; a publisher over TLS (--cafile) takes over; Ctrl+C ends it with 0 after
  it said "offline". One trusting the wrong CA says why in one line, keeps trying and publishes
  nothing.
- ServeExeTest: the instrument's PC runs Windows: a Linux publisher beside the Linux korvalis-sim
  feeds korvalis-mqtt.exe serve and korvalis-asi.exe under Wine; a WM_CLOSE to the serving role's
  module window ends it with 0 and brings the marker back.

Wine makes a program's sockets in its server's process, so the Wine prefix is this test's own
(WINDOWS_BUILD_DIR/wine-mqtt-e2e) and its server is started inside machine A for each test. The
Linux programs come from LINUX_BUILD_DIR (build/normal, which the test command builds first, or
KORVALIS_LINUX_BUILD).

usage: mqtt_e2e_wine.py WINDOWS_BUILD_DIR LINUX_BUILD_DIR [unittest arguments]; exits 77
(skipped) without root, which the namespaces need, or without the Linux programs.
"""

import os
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TESTS, "mqtt"))
sys.path.insert(0, os.path.join(TESTS, "e2e"))

import e2e_wine  # noqa: E402  (the Windows build's programs and its pixel tolerance)
import harness  # noqa: E402
import test_network as network  # noqa: E402
from e2e_wine import exe  # noqa: E402
from harness import Process, wait_for  # noqa: E402

WINDOWS_BUILD = None
LINUX_PROGRAMS = ("korvalis-mqtt", "korvalis-sim", "korvalis-asi", "korvalis-render", "link_probe")
# A Wine program's first start in a fresh server, and Direct3D's, take seconds on a loaded machine.
WINE_START_SECONDS = 60


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class WineOnMachineA(network.FarInstrument):
    """The broker and a Wine server on machine A; the X server for every window."""

    window_manager = True  # korvalis-asi.exe is framed as on a desktop

    @classmethod
    def setUpClass(cls):
        cls.prefix = os.path.join(WINDOWS_BUILD, "wine-mqtt-e2e")
        env = dict(os.environ, WINEPREFIX=cls.prefix, WINEDEBUG="-all", WINEARCH="win64",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        # A server left by an interrupted run would make sockets in that run's namespace.
        subprocess.run(["wineserver", "-k"], env=env, timeout=60, capture_output=True)
        subprocess.run([os.path.join(HERE, "wine-run"), "--init", WINDOWS_BUILD], env=env,
                       check=True, timeout=400)

    def setUp(self):
        super().setUp()
        self.wine_env = dict(self.display.env, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                             WINEARCH="win64", WINEDLLOVERRIDES="mscoree,mshtml=")
        # The server of this test's Windows programs lives in machine A, and with it their
        # sockets; it goes with the test (after the programs, which tearDown kills).
        subprocess.run(self.a.enter + ["wineserver", "-p"], env=self.wine_env, check=True,
                       timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=self.wine_env, timeout=60,
                        capture_output=True)

    def start_wine(self, name, *args, stdin=None, cwd=None):
        return self.keep(Process(self.a.enter + ["wine", exe(name), *args], self.wine_env,
                                 cwd=cwd, stdin=stdin))

    def wine_broker(self, tls=False, cafile="ca.crt"):
        """Options for a Windows role that reaches the broker over machine A's loopback."""
        options = ["-h", "127.0.0.1", "-u", network.USER, "--password-file",
                   windows_path(self.broker.password_file)]
        if tls:
            options += ["-p", str(network.TLS_PORT), "--cafile",
                        windows_path(os.path.join(network.CERTIFICATES, cafile))]
        return options

    def retained(self, topic_filter):
        """Topics retained under the filter, as mosquitto_sub on machine A reads them."""
        got = self.a.run(["mosquitto_sub", "-h", "127.0.0.1", "-p", "1883", "-u", network.USER,
                          "-P", network.PASSWORD, "-t", topic_filter, "-F", "%t", "-W", "2"])
        return sorted(set(line for line in got.stdout.splitlines() if line))


def stop_one(process, sig):
    """A signal to the Windows program alone: Wine runs it as the process that was started (its
    group may also hold Wine's own helpers). Wine turns SIGINT into Ctrl+C for the program."""
    if process.popen.poll() is None:
        os.kill(process.popen.pid, sig)


class PublishExeTest(WineOnMachineA):
    def test_publisher_exe_beside_korvalis_sim_exe_feeds_the_linux_instrument(self):
        self.start_instrument()
        wait_for(lambda: harness.marker_shown(self.client()), 5, "the marker with no module")
        sim = self.start_wine("korvalis-sim", "--quiet", "--stdin", "--ias", "150", "--max",
                              "259", "--lights", "0", stdin=subprocess.PIPE)
        wrong_ca = self.start_wine("korvalis-mqtt", "publish", "--quiet", "--prefix",
                                   "korvalis/wrong", *self.wine_broker(True, "wrong-ca.crt"))
        publisher = self.start_wine("korvalis-mqtt", "publish", *self.wine_broker())
        serve = self.start_serve()
        started = time.monotonic()
        self.wait_until_looks_like(self.reference("--ias", "150", "--max", "259"),
                                   "korvalis-sim.exe's values on the Linux instrument",
                                   WINE_START_SECONDS)
        timings = [f"values on the far instrument {time.monotonic() - started:.2f} s after the "
                   "Windows programs started"]
        self.set_sim(sim, "ias=250 max=280")
        flying = self.reference("--ias", "250", "--max", "280")
        self.wait_until_looks_like(flying, "after ias=250 max=280 on korvalis-sim.exe", 5)

        stop_one(publisher, signal.SIGKILL)
        lost = time.monotonic()
        wait_for(lambda: harness.marker_shown(self.client()), network.MARKER_SECONDS,
                 "the marker after killing korvalis-mqtt.exe", step=0.1)
        timings.append(f"marker {time.monotonic() - lost:.2f} s after the publisher was killed")

        publisher = self.start_wine("korvalis-mqtt", "publish", *self.wine_broker(tls=True))
        back = time.monotonic()
        self.wait_until_looks_like(flying, "the values from a publisher over TLS",
                                   WINE_START_SECONDS)
        timings.append(f"values back {time.monotonic() - back:.2f} s after a publisher over TLS "
                       "started")
        self.assertIn(f"broker 127.0.0.1:{network.TLS_PORT}: connected", publisher.output())

        # Ctrl+C: "offline" first, then the end, with 0.
        stop_one(publisher, signal.SIGINT)
        self.assertEqual(publisher.exit_code(15), 0, publisher.output())
        self.assertIn("korvalis-mqtt publish: stopped", publisher.output())
        wait_for(lambda: "withdrawn: the publisher is offline" in serve.output(), 3,
                 "the serving role to hear 'offline'")
        wait_for(lambda: harness.marker_shown(self.client()), network.MARKER_SECONDS,
                 "the marker after Ctrl+C")

        # The publisher that trusts the wrong CA: one line that says why, still trying, and not
        # a word on the broker.
        lines = [line for line in wrong_ca.output().splitlines() if "retrying" in line]
        self.assertEqual(len(lines), 1, wrong_ca.output())
        self.assertIn(f"korvalis-mqtt publish: broker 127.0.0.1:{network.TLS_PORT}: TLS failed: "
                      "certificate verify failed (the broker's certificate is not signed by the "
                      "CA in Z:\\", lines[0])
        self.assertIsNone(wrong_ca.popen.poll(), "it keeps trying")
        self.assertEqual(self.retained("korvalis/wrong/#"), [])
        print("\n".join(timings), file=sys.stderr)


class ServeExeTest(WineOnMachineA):
    def test_serve_exe_feeds_korvalis_asi_exe(self):
        sim = self.start_sim()
        self.start_publisher()
        serve = self.start_wine("korvalis-mqtt", "serve", *self.wine_broker())
        self.start_wine("korvalis-asi", cwd=self.scratch.path)
        window = self.display.find_window(harness.TITLE, seconds=WINE_START_SECONDS)
        started = time.monotonic()
        looks = dict(window=window, tolerance=e2e_wine.PIXEL_TOLERANCE,
                     most=e2e_wine.MOST_PIXELS)
        self.wait_until_looks_like(self.reference("--ias", "150", "--max", "259"),
                                   "korvalis-sim's values on korvalis-asi.exe", WINE_START_SECONDS,
                                   **looks)
        timings = [f"values on korvalis-asi.exe {time.monotonic() - started:.2f} s after its "
                   "window appeared"]
        self.set_sim(sim, "ias=87.5 lights=0x20")
        self.wait_until_looks_like(self.reference("--ias", "87.5", "--max", "259", "--lights",
                                                  "0x20"), "after ias=87.5 lights=0x20", 5,
                                   **looks)
        wait_for(lambda: "client version 2002" in serve.output(), 3,
                 "korvalis-asi.exe's version in the serving role's status line")

        # A polite close of the serving role's module window, as a user's tool sends it.
        self.a.run(["wine", "taskkill", "/im", "korvalis-mqtt.exe"], env=self.wine_env,
                   timeout=60)
        closed = time.monotonic()
        self.assertEqual(serve.exit_code(15), 0, serve.output())
        self.assertIn("korvalis-mqtt serve: stopped", serve.output())
        # The marker, at the last values and in the lighting's colours.
        self.wait_until_looks_like(self.reference("--ias", "87.5", "--max", "259", "--lights",
                                                  "0x20", "--offline"),
                                   "the marker on korvalis-asi.exe after the close",
                                   network.MARKER_SECONDS, **looks)
        timings.append(f"marker {time.monotonic() - closed:.2f} s after the close")
        print("\n".join(timings), file=sys.stderr)


def main():
    global WINDOWS_BUILD
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    WINDOWS_BUILD = e2e_wine.BUILD = os.path.abspath(sys.argv.pop(1))
    linux_build = os.path.abspath(os.environ.get("KORVALIS_LINUX_BUILD", sys.argv.pop(1)))
    if os.geteuid() != 0 or subprocess.run(["unshare", "--net", "true"]).returncode != 0:
        print("skipped: making network namespaces (unshare --net) needs root", file=sys.stderr)
        return 77
    network.BIN = linux_build
    try:
        for name in LINUX_PROGRAMS:
            network.program(name)
    except FileNotFoundError as missing:
        print(f"skipped: the Linux build {linux_build} has no {missing} (scripts/test builds it "
              "before the Windows tests)", file=sys.stderr)
        return 77
    network.setUpModule()
    try:
        result = unittest.main(exit=False, warnings="ignore").result
    finally:
        network.tearDownModule()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
