#!/usr/bin/env python3
"""korvalis-render from the arm64 package, run under qemu-user, against korvalis-render from the
amd64 package, both on one Xvfb of this machine: each state must give the same frame, different
states must not (so the comparison can tell a needle that moved).

"The same" is measured with the display tests' reference tolerance, 4 per channel. Both frames
come from Mesa's software renderer, built for two processors: Mesa's arm64 code rounds the
lighting pair's squared destination a little differently, so where the glow lies over a needle's
edge a handful of pixels (6 of 70,756, off by 5, in the lit state) go past 4. So: every pixel
within twice the tolerance -- the most two renderings can differ that each keep within 4 of the
reference -- and at most 0.01 % of the pixels beyond the tolerance itself. A processor-specific
fault in our code (a needle angle, a colour channel, a sprite) breaks both bounds at once.

    compare_arches.py AMD64.deb ARM64.deb
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Display, Image, difference  # noqa: E402

TOLERANCE = 4  # tests/display/composition_test.cpp: frame_tolerance
BOUND = 2 * TOLERANCE
MOST_OVER = 0.0001  # share of the pixels that may lie between the two

# (name, korvalis-render options): the dial's ends and middle, both needles, the marker, the glow
# allowed and forbidden, a fraction of a knot and a speed off the scale.
STATES = [
    ("at rest", []),
    ("150 kt, limit 259", ["--ias", "150", "--max", "259"]),
    ("40.4 kt, limit 300", ["--ias", "40.4", "--max", "300"]),
    ("offline, lights on", ["--ias", "222.75", "--max", "180", "--offline", "--lights", "0x20"]),
    ("lights forbidden", ["--ias", "300", "--max", "90", "--lights", "0x20",
                          "--light-enabled", "0"]),
    ("off the scale", ["--ias", "-20", "--max", "999"]),
]


def unpack(deb, into):
    subprocess.run(["dpkg-deb", "-x", deb, into], check=True)
    return os.path.join(into, "usr", "bin", "korvalis-render")


def render(program, options, path, env):
    started = time.monotonic()
    result = subprocess.run([program, *options, "-o", path], env=env, capture_output=True,
                            text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError(f"{program} {' '.join(options)} failed ({result.returncode}): "
                           f"{result.stderr.strip()}")
    return Image.from_png(path), time.monotonic() - started


def main():
    amd64_deb, arm64_deb = sys.argv[1:3]
    work = tempfile.mkdtemp(prefix="korvalis-arches-")
    display = Display(size="640x480")
    failed = set()
    try:
        programs = {"amd64": unpack(amd64_deb, os.path.join(work, "amd64")),
                    "arm64": unpack(arm64_deb, os.path.join(work, "arm64"))}
        machine = subprocess.run(["file", "-L", programs["arm64"]], capture_output=True,
                                 text=True).stdout
        if "aarch64" not in machine:
            raise RuntimeError(f"not an arm64 program: {machine.strip()}")
        frames = {}
        for name, options in STATES:
            for arch, program in programs.items():
                path = os.path.join(work, f"{arch}-{len(frames)}.png")
                frames[(name, arch)] = render(program, options, path, display.env)
        for index, (name, _) in enumerate(STATES):
            (amd64, amd64_s), (arm64, arm64_s) = frames[(name, "amd64")], frames[(name, "arm64")]
            share, largest = difference(amd64, arm64, TOLERANCE)
            same = largest <= BOUND and share <= MOST_OVER
            print(f"{name:20s} {'same' if same else 'DIFFERENT'}: largest channel step {largest}, "
                  f"{share * 100:.3f} % of the pixels over {TOLERANCE}; "
                  f"amd64 {amd64_s:.1f} s, arm64 under qemu {arm64_s:.1f} s")
            if not same:
                failed.add(name)
                for arch, frame in (("amd64", amd64), ("arm64", arm64)):
                    kept = os.path.join(tempfile.gettempdir(), f"korvalis-{arch}-{index}.ppm")
                    frame.save(kept)
                    print(f"  kept {kept}")
            other_name = STATES[(index + 1) % len(STATES)][0]
            other_share, other_largest = difference(frames[(other_name, "amd64")][0], arm64,
                                                    TOLERANCE)
            if other_largest <= BOUND and other_share <= MOST_OVER:
                print(f"  the comparison cannot tell {name!r} from {other_name!r}")
                failed.add(name)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(STATES) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
