#!/usr/bin/env python3
"""End-to-end tests in Wayland sessions: the real korvalis-asi under real headless compositors,
through their Xwayland servers and natively, the way users of today's desktops run it. What
must hold everywhere: the settings file records where the user put the window, never a place
the user did not choose, and a window does not creep from one session to the next.

Runs inside network and mount namespaces of its own (tests/support/own-desktop-namespace), so
that the compositors' sockets and X display numbers meet nobody else's. A compositor that is
not installed skips its cases.

usage: test_wayland.py BIN_DIR [unittest arguments]"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import harness
from harness import Process, Scratch, own_settings, wait_for

BIN = None
NOBODY = 65534


def instrument():
    return os.path.join(BIN, "korvalis-asi")


def x_display_number():
    """The display an Xwayland server of this mount namespace listens on, once it does."""
    names = [n for n in os.listdir("/tmp/.X11-unix") if re.fullmatch(r"X\d+", n)]
    return ":" + names[0][1:] if names else None


class Session:
    """A compositor running headless for one test, and the environment its clients get."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="korvalis-wayland-")
        self.process = None
        self.user = []  # the prefix that runs a client as the compositor's user
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SWAYSOCK")}
        self.env["XDG_RUNTIME_DIR"] = self.runtime

    def run(self, *args, check=False, timeout=20):
        result = subprocess.run([*self.user, *args], env=self.env, capture_output=True, text=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args} failed: {result.stderr}")
        return result.stdout

    def close(self):
        if self.process is not None and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def close_window(self, window):
        """The close box, as the window manager asks the window."""
        self.run("wmctrl", "-i", "-c", window, check=True)

    def log(self):
        try:
            with open(os.path.join(self.runtime, "compositor.log"), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def _start(self, args, env, **kwargs):
        log = open(os.path.join(self.runtime, "compositor.log"), "wb")
        self.process = subprocess.Popen(args, env=env, stdout=log, stderr=subprocess.STDOUT,
                                        start_new_session=True, **kwargs)
        log.close()


class Mutter(Session):
    """GNOME's compositor. It starts Xwayland itself and hands DISPLAY, XAUTHORITY and
    WAYLAND_DISPLAY to the command it runs, which writes them down for the test."""

    program = "mutter"

    def __init__(self):
        super().__init__()
        handed = os.path.join(self.runtime, "handed.env")
        self._start(["dbus-run-session", "--", "mutter", "--wayland", "--headless",
                     "--virtual-monitor", "1280x1024", "--",
                     "sh", "-c", 'env > "$0.part" && mv "$0.part" "$0" && exec sleep 100000',
                     handed], self.env)

        def handed_over():
            if self.process.poll() is not None:
                raise RuntimeError("mutter ended:\n" + self.log())
            return os.path.exists(handed)
        wait_for(handed_over, 60, "mutter and its Xwayland", step=0.2)
        with open(handed) as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                if key in ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY"):
                    self.env[key] = value


class Sway(Session):
    """The wlroots family's best-known compositor. It refuses to run as root, so it runs as
    nobody; its Xwayland starts with the first X client and lets in that user's programs alone,
    so the instrument runs as nobody too."""

    program = "sway"

    def __init__(self):
        super().__init__()
        self.user = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
        os.chown(self.runtime, NOBODY, NOBODY)
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write("xwayland enable\n")
        env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman", HOME=self.runtime)
        self._start([*self.user, "sway", "--config", config], env)

        def ready():
            if self.process.poll() is not None:
                raise RuntimeError("sway ended:\n" + self.log())
            names = os.listdir(self.runtime)
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            wayland = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            return (ipc and wayland and x_display_number()) and (ipc[0], wayland[0])
        ipc, wayland = wait_for(ready, 60, "sway and its X display", step=0.2)
        self.env.update(SWAYSOCK=os.path.join(self.runtime, ipc), WAYLAND_DISPLAY=wayland,
                        DISPLAY=x_display_number())

    def command(self, what):
        out = self.run("swaymsg", f'[title="{harness.TITLE}"] {what}', check=True)
        if '"success": true' not in out:
            raise RuntimeError("swaymsg: " + out)

    def move(self, x, y):
        self.command(f"move position {x} {y}")

    def close_window(self, window):
        self.command("kill")  # sway's close, which the window receives as a request


class Weston(Session):
    """The reference compositor, shown in a window of an X server of the test's own so that the
    test can drag with the pointer as a user does (headless, weston has no pointer). Its X11
    frames carry an invisible shadow and it announces no frame extents; it moves its frame
    window without telling the client."""

    program = "weston"

    def __init__(self):
        super().__init__()
        self.outer = harness.Display()
        outer_socket = "X" + self.outer.name[1:]
        self._start(["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
                     "--width=1024", "--height=768", "--socket=wayland-1"],
                    dict(self.env, DISPLAY=self.outer.name))

        def ready():
            if self.process.poll() is not None:
                raise RuntimeError("weston ended:\n" + self.log())
            inner = [n for n in os.listdir("/tmp/.X11-unix")
                     if re.fullmatch(r"X\d+", n) and n != outer_socket]
            return (os.path.exists(os.path.join(self.runtime, "wayland-1")) and inner and
                    ":" + inner[0][1:])
        self.env.update(DISPLAY=wait_for(ready, 60, "weston and its X display", step=0.2),
                        WAYLAND_DISPLAY="wayland-1")

    def drag(self, from_x, from_y, by_x, by_y):
        """Presses on (from_x, from_y) of weston's screen and drags by (by_x, by_y)."""
        # At a pace weston follows on a loaded machine: its window manager starts the move only
        # once the press has gone through Xwayland and back, while the button is still down.
        steps = [(from_x + by_x * i // 6, from_y + by_y * i // 6) for i in range(1, 7)]
        # weston follows the pointer from the moment it enters its window: from outside first
        # (the pointer starts in the middle of the screen, inside it).
        args = ["xdotool", "mousemove", "1200", "1000", "sleep", "0.3", "mousemove", "500", "500",
                "sleep", "0.3", "mousemove", str(from_x), str(from_y), "sleep", "0.5",
                "mousedown", "1", "sleep", "1"]
        for x, y in steps:
            args += ["mousemove", str(x), str(y), "sleep", "0.3"]
        self.outer.run(*args, "sleep", "0.5", "mouseup", "1", check=True, timeout=30)

    def close(self):
        super().close()
        self.outer.close()


def installed(program):
    return shutil.which(program) is not None


class WaylandTest(unittest.TestCase):
    session_type = None

    def setUp(self):
        if os.getuid() != 0:
            self.skipTest("the compositors run in namespaces that need root")
        if not installed(self.session_type.program):
            self.skipTest(f"{self.session_type.program} is not installed")
        self.session = self.session_type()
        self.addCleanup(self.session.close)
        self.scratch = Scratch()
        self.addCleanup(self.scratch.remove)
        if self.session.user:
            os.chown(self.scratch.path, NOBODY, NOBODY)
        self.processes = []
        self.addCleanup(lambda: [p.kill() for p in self.processes])

    def start(self, x, y, native=False):
        """The instrument with its settings at (x, y): through Xwayland, or natively."""
        self.scratch.write_settings(own_settings(1, x, y))
        if self.session.user:
            os.chown(self.scratch.settings_path(), NOBODY, NOBODY)
        env = dict(self.session.env)
        if native:
            env.pop("DISPLAY", None)
            env.pop("XAUTHORITY", None)
        process = Process([*self.session.user, instrument()], env, cwd=self.scratch.path)
        self.processes.append(process)
        window = None
        if not native:
            window = wait_for(self.instrument_window, 30, "the instrument's window")
            # Compositors place a window once it shows its first frame, and the instrument
            # takes moves that soon after as theirs: a user's move comes later.
            wait_for(lambda: self.shows_the_dial(window), 60, "the first frame", step=0.2)
        time.sleep(2)
        self.assertIsNone(process.popen.poll(), process.output())
        return process, window

    def instrument_window(self):
        """The instrument's own X window: newer mutters draw frames in a client of their own,
        whose frame windows carry the same title."""
        for window in self.session.run("xdotool", "search", "--name",
                                       "^" + re.escape(harness.TITLE) + "$").split():
            out = self.session.run("xwininfo", "-id", window)
            if re.search(r"Width:\s+266\b", out) and re.search(r"Height:\s+266\b", out):
                return window
        return None

    def shows_the_dial(self, window):
        shot = subprocess.run([*self.session.user, "import", "-silent", "-window", window,
                               "-depth", "8", "ppm:-"], env=self.session.env,
                              capture_output=True, timeout=20)
        return shot.returncode == 0 and harness.marker_shown(harness.Image.from_ppm(shot.stdout))

    def client(self, window):
        out = self.session.run("xwininfo", "-id", window)
        get = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return get("Absolute upper-left X"), get("Absolute upper-left Y")

    def frame_extents(self, window):
        out = self.session.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"\d+", out.split("=", 1)[1]) if "=" in out else []
        return tuple(int(n) for n in numbers) if len(numbers) == 4 else None

    def close(self, process, window):
        if window is not None:
            self.session.close_window(window)
        else:
            process.signal(signal.SIGTERM)  # the session asks the program to end
        self.assertEqual(process.exit_code(20), 0, process.output())

    def saved(self):
        return self.scratch.settings()


class MutterTest(WaylandTest):
    session_type = Mutter

    def test_through_xwayland_the_position_round_trips_exactly(self):
        process, window = self.start(120, 45)
        left, _, top, _ = self.frame_extents(window)
        self.assertGreater(top, 0, "mutter draws a title bar and announces it")
        x, y = self.client(window)
        self.assertEqual((x - left, y - top), (120, 45), "the outer corner where it was stored")
        self.assertIn("_NET_WM_STATE_ABOVE", self.session.run("xprop", "-id", window,
                                                               "_NET_WM_STATE"))
        self.session.run("xdotool", "windowmove", window, "300", "200", check=True)
        wait_for(lambda: self.client(window) == (300 + left, 200 + top), 10, "the move")
        time.sleep(0.5)  # the frame loop takes one event every iteration
        self.close(process, window)
        self.assertEqual(self.saved(), own_settings(1, 300, 200))

        process, window = self.start(300, 200)
        self.assertEqual(self.client(window), (300 + left, 200 + top), "the same pixels again")
        self.close(process, window)
        self.assertEqual(self.saved(), own_settings(1, 300, 200))

    def test_natively_the_stored_position_is_kept(self):
        process, _ = self.start(120, 45, native=True)
        self.close(process, None)
        self.assertEqual(self.saved(), own_settings(1, 120, 45))


class SwayTest(WaylandTest):
    """sway centres every new window and ignores the position asked for."""
    session_type = Sway

    def test_a_window_the_user_did_not_move_keeps_its_stored_position(self):
        process, window = self.start(120, 45)
        self.close(process, window)
        self.assertEqual(self.saved(), own_settings(1, 120, 45))

    def test_a_moved_window_records_the_move_and_does_not_creep(self):
        process, window = self.start(120, 45)
        before = self.client(window)
        self.session.move(300, 200)
        wait_for(lambda: self.client(window) != before, 10, "the move")
        after = self.client(window)
        time.sleep(2)
        self.close(process, window)
        moved = (120 + after[0] - before[0], 45 + after[1] - before[1])
        self.assertEqual(self.saved(), own_settings(1, *moved))

        process, window = self.start(*moved)
        self.close(process, window)
        self.assertEqual(self.saved(), own_settings(1, *moved), "the next session keeps it")


class WestonTest(WaylandTest):
    session_type = Weston

    def test_a_dragged_window_records_the_move_and_does_not_creep(self):
        process, window = self.start(120, 45)
        before = self.client(window)
        # The title bar, in the middle of the frame that weston draws over the stored corner.
        for _ in range(3):  # weston may miss a press that comes right after the pointer enters
            self.session.drag(200, 58, 60, 62)
            try:
                wait_for(lambda: self.client(window) != before, 5, "the drag")
                break
            except harness.Timeout:
                pass
        after = self.client(window)
        if after == before:
            # weston 14 follows the pointer but starts no move from a press on the title bar
            # that comes through its X11 window; weston 10 does.
            self.skipTest("weston did not move the window with the pointer")
        time.sleep(1)
        self.close(process, None)
        moved = (120 + after[0] - before[0], 45 + after[1] - before[1])
        self.assertEqual(self.saved(), own_settings(1, *moved))

        process, window = self.start(*moved)
        self.assertEqual(self.client(window), after, "the same pixels in the next session")
        self.close(process, None)
        self.assertEqual(self.saved(), own_settings(1, *moved))


def main():
    global BIN
    BIN = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
