#!/usr/bin/env python3
"""Inside a fresh Debian root (clean_root.sh made it and runs this in a mount namespace of its
own): "install" installs the package with apt, nothing recommended; "check" (run in a network
namespace of its own) checks as an ordinary user that every program starts and every manual page
opens. The X server is an Xvfb of this machine whose socket is bound into the root.

    clean_root_checks.py install|check ROOT PACKAGE_PATH_INSIDE_ROOT
"""
import os
import re
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402

USER = "pilot"
HOME = f"/home/{USER}"
TITLE = "Korvalis - 1.006"

phase, root, package = sys.argv[1:4]
results = []  # (name, passed, detail)


def check(name, passed, detail=""):
    """Records one check; the detail is shown when it failed, or when it is a figure."""
    results.append((name, passed, detail))
    shown = detail if detail and (not passed or not detail.startswith("exit ")) else ""
    print(f"{'PASS' if passed else 'FAIL'}: {name}{': ' + shown if shown else ''}", flush=True)


def mount(*args):
    subprocess.run(["mount", *args], check=True)


def in_root(command, env, as_user=True, cwd=HOME):
    """The command line that runs command inside the root, with exactly env, in cwd."""
    return ["/usr/sbin/chroot", *([f"--userspec={USER}:{USER}"] if as_user else []), root,
            "/usr/bin/env", "-i", "-C", cwd, *(f"{key}={value}" for key, value in env.items()),
            *command]


def user_env(display):
    return {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": HOME, "USER": USER,
            "LANG": "C.UTF-8", "DISPLAY": display.name, "XDG_RUNTIME_DIR": f"/tmp/run-{USER}"}


def run(command, env, as_user=True, timeout=120):
    return subprocess.run(in_root(command, env, as_user, HOME if as_user else "/"),
                          capture_output=True, text=True, timeout=timeout)


def start(command, env):
    return subprocess.Popen(in_root(command, env), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, start_new_session=True)


def stop(process, seconds=10):
    """SIGTERM, as a session ends a program; returns its exit code, or None after a kill."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
    try:
        return process.wait(seconds)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None


def install():
    env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND": "noninteractive",
           "LANG": "C.UTF-8"}
    started = time.monotonic()
    update = run(["apt-get", "update", "-qq"], env, as_user=False, timeout=600)
    if update.returncode != 0:
        check("apt-get update in the fresh root", False, update.stderr.strip()[-500:])
        return False
    got = run(["apt-get", "install", "-y", "--no-install-recommends", package], env,
              as_user=False, timeout=1200)
    count = re.search(r"(\d+) newly installed", got.stdout)
    check("apt-get install --no-install-recommends of the package", got.returncode == 0,
          f"{count.group(1) if count else '?'} packages in "
          f"{time.monotonic() - started:.0f} s" if got.returncode == 0
          else (got.stdout + got.stderr).strip()[-1500:])
    if got.returncode != 0:
        return False
    run(["useradd", "--create-home", USER], env, as_user=False)
    runtime = os.path.join(root, f"tmp/run-{USER}")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    owner = os.stat(os.path.join(root, HOME.lstrip("/")))
    os.chown(runtime, owner.st_uid, owner.st_gid)
    return True


def programs():
    return sorted(name for name in os.listdir(os.path.join(root, "usr/bin"))
                  if name.startswith("korvalis-"))


def check_help(env):
    for name in programs():
        if name == "korvalis-asi":
            continue  # takes no arguments: it is started below
        got = run([name, "--help"], env)
        check(f"{name} --help", got.returncode == 0 and "usage" in got.stdout,
              f"exit {got.returncode}, {got.stderr.strip()[-300:]}")


def check_render(env):
    got = run(["korvalis-render", "--ias", "150", "--max", "259", "-o", f"{HOME}/flying.png"], env)
    if got.returncode != 0:
        check("korvalis-render writes a frame", False, f"exit {got.returncode}: {got.stderr}")
        return
    frame = harness.Image.from_png(os.path.join(root, HOME.lstrip("/"), "flying.png"))
    reference = harness.Image.from_png(os.path.join(SOURCE, "docs/images/flying.png"))
    share, largest = harness.difference(frame, reference, 4)
    check("korvalis-render writes the frame the README shows (150 kt, limit 259)", share == 0,
          f"largest channel step {largest}")


def check_instrument(display, env):
    sim = start(["korvalis-sim", "--quiet", "--ias", "150", "--max", "259"], env)
    asi = start(["korvalis-asi"], env)
    try:
        window = display.find_window(TITLE, 30)
        reference = harness.Image.from_png(os.path.join(SOURCE, "docs/images/flying.png"))
        try:
            harness.wait_for(lambda: harness.difference(display.client_image(window),
                                                         reference)[0] <= 0.002, 30,
                             "the needles at korvalis-sim's values")
            check("korvalis-asi shows korvalis-sim's 150 kt and 259 kt", True)
        except Exception as error:  # noqa: BLE001 -- the failure is the finding
            check("korvalis-asi shows korvalis-sim's 150 kt and 259 kt", False, str(error))
    except Exception as error:  # noqa: BLE001
        check(f"korvalis-asi opens its window {TITLE!r}", False, str(error))
    code = stop(asi)
    settings_path = os.path.join(root, HOME.lstrip("/"), "Movrelin.ini")
    settings = open(settings_path, "rb").read() if os.path.exists(settings_path) else b""
    check("korvalis-asi closes on SIGTERM with exit code 0 and saves Movrelin.ini",
          code == 0 and settings.startswith(b"[system]\r\nlight = 1\r\nPosWindowX = "),
          f"exit {code}, Movrelin.ini {settings!r}, {asi.stderr.read().strip()[-300:]}")
    code = stop(sim)
    check("korvalis-sim ends on SIGTERM with exit code 0", code == 0, f"exit {code}")


def check_manual_pages(env):
    env = dict(env, MANWIDTH="80")
    for name in programs():
        page = run(["man", name], dict(env, MANPAGER="cat", PAGER="cat"))
        warnings = run(["sh", "-c", f"man --warnings {name} >/dev/null"], env)
        check(f"man {name}", page.returncode == 0 and "NAME" in page.stdout
              and "EXIT STATUS" in page.stdout and warnings.stderr == "",
              f"exit {page.returncode}, {(page.stderr + warnings.stderr).strip()[-300:]}")


def main():
    mount("-t", "proc", "proc", os.path.join(root, "proc"))
    mount("--bind", "/dev", os.path.join(root, "dev"))
    mount("-t", "tmpfs", "-o", "mode=1777", "tmpfs", os.path.join(root, "dev/shm"))
    if phase == "install":
        return 0 if install() else 1
    display = harness.Display(size="640x480")
    try:
        sockets = os.path.join(root, "tmp/.X11-unix")
        os.makedirs(sockets, exist_ok=True)
        mount("--bind", "/tmp/.X11-unix", sockets)
        env = user_env(display)
        check_help(env)
        check_render(env)
        check_instrument(display, env)
        check_manual_pages(env)
    finally:
        display.close()
    failed = [name for name, passed, _ in results if not passed]
    print(f"clean root: {len(results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
