#!/usr/bin/env python3
"""The serving role's peak memory while someone who may publish under the prefix sends one very
large message: a mosquitto of its own left at its defaults (no max_packet_size), in a network
namespace of its own, and for each size a fresh `korvalis-mqtt serve` whose high-water mark of
resident memory (VmHWM in /proc/PID/status) is read once the broker has handed it everything that
was published, the large message included.

usage: mqtt_memory.py BIN_DIR [--program PATH] [--sizes MB,MB,...]
  --program  the korvalis-mqtt to measure (BIN_DIR's by default), e.g. an older build
  --sizes    payload sizes in MB (1,16,200)

Prints one Markdown table row per size. Needs root (unshare --net)."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "e2e"))
from harness import wait_for  # noqa: E402

PREFIX = "korvalis/sim"


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def ignored_count(log_path, why):
    """The last status line's count of one reason, e.g. "offset 3"."""
    with open(log_path, errors="replace") as f:
        lines = [line for line in f if "ignored" in line]
    if not lines:
        return 0
    match = re.search(rf"(?:\(|, ){why} (\d+)", lines[-1])
    return int(match.group(1)) if match else 0


def publish(args, timeout=300):
    subprocess.run(["mosquitto_pub", "-h", "127.0.0.1", "-p", "1883", "-q", "1", *args],
                   check=True, timeout=timeout, capture_output=True)


def measure(program, directory, megabytes):
    """The serving role's VmHWM in KiB after a payload of that many MB arrived, and whether it
    still runs."""
    log_path = os.path.join(directory, f"serve-{megabytes}.log")
    with open(log_path, "w") as log:
        serve = subprocess.Popen([program, "serve", "-h", "127.0.0.1", "-p", "1883",
                                  "--namespace", f"memory{megabytes}"],
                                 stdout=log, stderr=subprocess.STDOUT)
    try:
        wait_for(lambda: "connected" in open(log_path, errors="replace").read(), 15,
                 "the serving role's connection")
        time.sleep(0.5)  # its subscription is in place
        before = status_kib(serve.pid, "VmHWM")
        payload = os.path.join(directory, "payload")
        with open(payload, "wb") as f:
            f.write(b"z" * (megabytes * 1000 * 1000))
        publish(["-t", f"{PREFIX}/offset/4000", "-f", payload])
        os.unlink(payload)
        # A small message after it, which the role counts under "offset": once it is counted,
        # everything the broker had for the role before it, the large one included, has been
        # delivered or held back.
        publish(["-t", f"{PREFIX}/offset/zz", "-m", "after"])
        wait_for(lambda: ignored_count(log_path, "offset") >= 1, 120,
                 "the message after the large one")
        return before, status_kib(serve.pid, "VmHWM"), serve.poll() is None
    finally:
        serve.kill()
        serve.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--program")
    parser.add_argument("--sizes", default="1,16,200")
    parser.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    options = parser.parse_args()
    if not options.inside:
        # Everything below runs in a network namespace of its own, so its broker on 127.0.0.1
        # meets nobody else's.
        return subprocess.run(["unshare", "--net", "--", "sh", "-c",
                               'ip link set lo up && exec "$@"', "sh", sys.executable,
                               os.path.abspath(__file__), *sys.argv[1:], "--inside"]).returncode
    program = options.program or os.path.join(options.bin_dir, "tools", "mqtt", "korvalis-mqtt")
    directory = tempfile.mkdtemp(prefix="korvalis-mqtt-memory-")
    config = os.path.join(directory, "mosquitto.conf")
    with open(config, "w") as f:
        # A broker left at its defaults but for the listener: no max_packet_size.
        f.write("listener 1883 127.0.0.1\nallow_anonymous true\npersistence false\n")
        if os.geteuid() == 0:
            f.write("user root\n")
    broker = subprocess.Popen(["mosquitto", "-c", config], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        print(f"korvalis-mqtt: {program}")
        print("| payload | VmHWM before | VmHWM after the payload | still running |")
        print("|---|---|---|---|")
        for size in (int(s) for s in options.sizes.split(",")):
            before, after, running = measure(program, directory, size)
            print(f"| {size} MB | {before / 1024:.1f} MiB | {after / 1024:.1f} MiB | "
                  f"{'yes' if running else 'no'} |", flush=True)
    finally:
        broker.kill()
        broker.wait()
        subprocess.run(["rm", "-rf", directory])
    return 0


if __name__ == "__main__":
    sys.exit(main())
