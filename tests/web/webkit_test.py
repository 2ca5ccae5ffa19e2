"""The page in WebKit, the engine of every browser on an iPad: Debian's WebKitWebDriver drives its
MiniBrowser under an Xvfb of the test's own, over the W3C WebDriver protocol (a few HTTP
requests, no client library). A real chain feeds the page: korvalis-sim with fixed values,
korvalis-mqtt publish and mosquitto serving web/ on a WebSocket listener, all in a network
namespace of the test's own (tests/support/own-network-namespace). With a viewport 266 pixels
high (MiniBrowser's window is never narrower than 447) the page must show, in its 266 x 266 dial,
the frame korvalis-render draws for the same state: within the display tests' 4 per channel but
for the needles' outlines (see MOST_OVER), while a state the other way round must not pass.

    webkit_test.py SOURCE_DIR BUILD_DIR [unittest arguments]"""

import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import (Display, Image, difference, skip_unless_own_network_namespace,  # noqa: E402
                     wait_for)

SOURCE = BUILD = None  # from the command line
DRIVER_PORT = 4444
BROKER_PORT = 9001
VIEWPORT = 266
TOLERANCE = 4  # tests/display/composition_test.cpp: frame_tolerance
# WebKit (its WebGL drawn in software under Xvfb) draws the turned needles' edges a
# little differently from the native frame: the dial, the marks and the needles' bodies keep
# within 4, while along the needles' outlines about 0.5 % of the pixels differ by up to about 45
# (measured on Debian 12's WebKitGTK 2.50). A needle at another angle differs in a larger share
# of the pixels (2.7 % with the needles swapped, checked below), so 1 % still tells a wrong frame.
MOST_OVER = 0.01
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# The state shown, as korvalis-sim serves it and korvalis-render draws it.
IAS, MAX = "150", "259"


def program(*parts):
    path = os.path.join(BUILD, *parts)
    if not os.access(path, os.X_OK):
        raise FileNotFoundError(path)
    return path


class WebDriver:
    """One session of WebKitWebDriver: the handful of W3C WebDriver commands the test uses."""

    def __init__(self, port, env):
        self.base = f"http://127.0.0.1:{port}"
        self.process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def answers():
            try:
                return self._call("GET", "/status").get("value", {}).get("ready")
            except OSError:
                return False
        wait_for(answers, 30, "WebKitWebDriver")
        options = {"binary": MINIBROWSER, "args": ["--automation"]} \
            if os.access(MINIBROWSER, os.X_OK) else {}
        answer = self._call("POST", "/session", {
            "capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": options}}})
        self.session = answer["value"].get("sessionId")
        if not self.session:
            raise RuntimeError(f"no WebKit session: {answer}")

    def _call(self, method, path, body=None):
        request = urllib.request.Request(
            self.base + path, method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)
        except urllib.error.HTTPError as error:
            return json.load(error)

    def command(self, method, path, body=None):
        answer = self._call(method, f"/session/{self.session}{path}", body)
        value = answer.get("value")
        if isinstance(value, dict) and "error" in value:
            raise RuntimeError(f"WebDriver {path}: {value['error']}: {value.get('message')}")
        return value

    def script(self, source):
        return self.command("POST", "/execute/sync", {"script": source, "args": []})

    def close(self):
        try:
            self._call("DELETE", f"/session/{self.session}")
        finally:
            self.process.terminate()
            self.process.wait(timeout=20)


class WebKitPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="korvalis-webkit-")
        cls.processes = []
        cls.display = Display(size="800x600")
        try:
            cls._start_chain()
            cls.driver = WebDriver(DRIVER_PORT, cls.display.env)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def _start_chain(cls):
        config = os.path.join(cls.scratch, "mosquitto.conf")
        with open(config, "w") as f:
            f.write(f"allow_anonymous true\npersistence false\nlog_dest none\n"
                    f"listener 1883 127.0.0.1\nlistener {BROKER_PORT}\nprotocol websockets\n"
                    f"http_dir {os.path.join(SOURCE, 'web')}\n")
            if os.geteuid() == 0:
                f.write("user root\n")
        cls.processes.append(subprocess.Popen(["mosquitto", "-c", config]))

        def listening():
            try:
                socket.create_connection(("127.0.0.1", BROKER_PORT), timeout=1).close()
                return True
            except OSError:
                return False
        wait_for(listening, 20, "the broker")
        cls.processes.append(subprocess.Popen(
            [program("tools", "sim", "korvalis-sim"), "--quiet", "--ias", IAS, "--max", MAX,
             "--lights", "0"]))
        cls.processes.append(subprocess.Popen(
            [program("tools", "mqtt", "korvalis-mqtt"), "publish", "-h", "127.0.0.1", "--quiet"],
            stderr=subprocess.DEVNULL))

    @classmethod
    def tearDownClass(cls):
        if getattr(cls, "driver", None):
            cls.driver.close()
        for process in reversed(cls.processes):
            process.terminate()
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
        cls.display.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def render(self, *options):
        path = os.path.join(self.scratch, f"render-{len(os.listdir(self.scratch))}.png")
        subprocess.run([program("tools", "render", "korvalis-render"), *options, "-o", path],
                       env=self.display.env, check=True, capture_output=True, timeout=300)
        return Image.from_png(path)

    def set_viewport_height(self, height):
        """Sizes the window so that the page's viewport is `height` CSS pixels high and an even
        number of pixels wider than that (MiniBrowser keeps its window at least 447 wide, with its
        toolbar above the page), so that the page centres the dial on whole pixels."""
        rect = {"width": 448, "height": height + 40}
        for _ in range(5):
            self.driver.command("POST", "/window/rect", rect)
            inner = self.driver.script("return [window.innerWidth, window.innerHeight]")
            if inner[1] == height and inner[0] >= height and (inner[0] - height) % 2 == 0:
                return inner
            rect = {"width": rect["width"] + (inner[0] - height) % 2,
                    "height": rect["height"] + height - inner[1]}
        self.fail(f"cannot give the page a viewport {height} high: it has {inner}")

    def test_draws_webgl_and_shows_the_native_frame_at_266_pixels(self):
        driver = self.driver
        driver.command("POST", "/url", {"url": f"http://127.0.0.1:{BROKER_PORT}/"})
        self.set_viewport_height(VIEWPORT)
        ratio = driver.script("return window.devicePixelRatio")
        self.assertEqual(ratio, 1, "the comparison needs device pixels equal to CSS pixels")
        webgl = driver.script("return window.korvalisPage && window.korvalisPage.webgl")
        self.assertTrue(webgl, "WebKit gave the page no WebGL")

        expected_raw = int(float(IAS) * 128)

        def showing():
            page = driver.script(
                "var p = window.korvalisPage; return p && {status: p.status, live: p.live, "
                "raw: p.values.airspeed_raw, frames: p.frames_drawn}")
            return page and page["live"] and page["raw"] == expected_raw and page["frames"] > 0
        wait_for(showing, 60, "the page showing the simulator's values in WebKit", step=0.25)
        time.sleep(0.5)  # a frame drawn before the screenshot's own

        shot = base64.b64decode(driver.command("GET", "/screenshot"))
        path = os.path.join(self.scratch, "webkit.png")
        with open(path, "wb") as f:
            f.write(shot)
        # Where the page put the dial: a square of the viewport's height, on whole pixels.
        box = driver.script("var r = document.getElementById('dial').getBoundingClientRect(); "
                            "return [r.left, r.top, r.width, r.height]")
        self.assertEqual(box[2:], [VIEWPORT, VIEWPORT], f"the dial's canvas lies at {box}")
        self.assertTrue(all(float(v).is_integer() for v in box), f"the canvas lies at {box}")
        got = Image.from_png(path)
        x, y = int(box[0]), int(box[1])
        self.assertGreaterEqual((got.width, got.height), (x + VIEWPORT, y + VIEWPORT))
        got = got.crop(x, y, VIEWPORT, VIEWPORT)

        reference = self.render("--ias", IAS, "--max", MAX)
        share, largest = difference(got, reference, TOLERANCE)
        print(f"WebKit against korvalis-render at {IAS} kt, limit {MAX}: largest step {largest}, "
              f"{share:.3%} of the pixels beyond {TOLERANCE}", file=sys.stderr)
        if share > MOST_OVER:
            keep = tempfile.mkdtemp(prefix="korvalis-webkit-failure-")
            got.save(os.path.join(keep, "webkit.ppm"))
            reference.save(os.path.join(keep, "reference.ppm"))
            self.fail(f"WebKit's frame is not the native one: {share:.2%} of the pixels differ by "
                      f"more than {TOLERANCE} (largest {largest}); pictures kept in {keep}")
        # The comparison can tell the needles apart: the limit where the speed is, and back.
        other = self.render("--ias", MAX, "--max", IAS)
        other_share = difference(got, other, TOLERANCE)[0]
        print(f"... and against the needles swapped: {other_share:.3%}", file=sys.stderr)
        self.assertGreater(other_share, MOST_OVER)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    SOURCE, BUILD = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for needed in ("WebKitWebDriver", "mosquitto", "Xvfb"):
        if not shutil.which(needed):
            print(f"skipped: {needed} is not installed (webkit2gtk-driver, mosquitto, xvfb)",
                  file=sys.stderr)
            sys.exit(77)
    skip_unless_own_network_namespace()
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
