#!/usr/bin/env python3
"""The Windows build's libmosquitto under Wine against a real Linux mosquitto broker.

usage: mqtt_wine.py WINDOWS_BUILD_DIR PROGRAM.exe [gtest arguments]

The broker gets a configuration of its own: a password file, a plain TCP listener and a TLS
listener on 127.0.0.1, with a CA and a server certificate made here with the openssl command, and
a second CA under the same name that signed nothing. mosquitto_pub retains a message for the
Windows program to read; the program (mqtt_client_test.cpp) runs under Wine, and mosquitto_sub
then checks from Linux what the program retained.

Everything runs in a network namespace of its own (unshare --net, or with a user namespace when
not root), where no user's broker or other test can meet it. Wine creates a program's sockets in
its server's process, so the Wine prefix is one of this test's own (WINDOWS_BUILD_DIR/wine-mqtt),
whose server is started inside the namespace and ended with it. Where no namespace can be made,
the broker listens on free ports of the shared loopback instead.
"""

import os
import secrets
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "mqtt"))

from certificates import make_certificates  # noqa: E402

INSIDE = "KORVALIS_MQTT_TEST_INSIDE"
USER = "korvalis-test"
LINUX_TOPIC = "korvalis/wintest/from-linux"
TRANSPORTS = ("tcp", "tls")


class Failure(Exception):
    pass


def run(args, timeout=60, **kwargs):
    result = subprocess.run(args, capture_output=True, timeout=timeout, **kwargs)
    if result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({result.returncode}):\n"
                      f"{result.stdout.decode(errors='replace')}"
                      f"{result.stderr.decode(errors='replace')}")
    return result.stdout


def namespace_prefix():
    """The unshare command that gives this test a loopback of its own, or None."""
    for prefix in (["unshare", "--net"], ["unshare", "--user", "--map-root-user", "--net"]):
        try:
            if subprocess.run(prefix + ["true"], capture_output=True, timeout=30).returncode == 0:
                return prefix
        except FileNotFoundError:
            return None
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Broker:
    def __init__(self, scratch, port, tls_port):
        self.port, self.tls_port = port, tls_port
        self.password = secrets.token_hex(12)
        self.scratch = scratch
        password_file = os.path.join(scratch, "passwords")
        run(["mosquitto_passwd", "-c", "-b", password_file, USER, self.password])
        config = os.path.join(scratch, "mosquitto.conf")
        with open(config, "w") as out:
            # As root the broker would otherwise become the mosquitto user, who may not read
            # this scratch folder.
            if os.geteuid() == 0:
                out.write("user root\n")
            out.write(f"per_listener_settings false\n"
                      f"allow_anonymous false\n"
                      f"password_file {password_file}\n"
                      f"persistence false\n"
                      f"log_dest stderr\n"
                      f"log_type all\n"
                      f"listener {port} 127.0.0.1\n"
                      f"listener {tls_port} 127.0.0.1\n"
                      f"cafile {scratch}/ca.crt\n"
                      f"certfile {scratch}/server.crt\n"
                      f"keyfile {scratch}/server.key\n")
        self.log = open(os.path.join(scratch, "mosquitto.log"), "w+b")
        self.process = subprocess.Popen(["mosquitto", "-c", config], stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + 20
        for listener in (port, tls_port):
            while True:
                if self.process.poll() is not None:
                    raise Failure(f"mosquitto ended ({self.process.returncode}):\n{self.output()}")
                try:
                    socket.create_connection(("127.0.0.1", listener), timeout=1).close()
                    break
                except OSError:
                    if time.monotonic() > deadline:
                        raise Failure(f"mosquitto does not listen on {listener}:\n"
                                      f"{self.output()}")
                    time.sleep(0.1)

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def credentials(self):
        return ["-h", "127.0.0.1", "-p", str(self.port), "-u", USER, "-P", self.password]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_windows_program(build, program, broker, token, scratch, gtest_args):
    env = dict(os.environ)
    env.update(WINEPREFIX=os.path.join(build, "wine-mqtt"), WINEDEBUG="-all", WINEARCH="win64",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    # A server of this prefix left by an interrupted run lives in that run's namespace, and the
    # program's sockets would be made there.
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=60)
    try:
        run([os.path.join(HERE, "wine-run"), "--init", build], env=env, timeout=400)
        env.update(KORVALIS_MQTT_TEST_HOST="127.0.0.1",
                   KORVALIS_MQTT_TEST_PORT=str(broker.port),
                   KORVALIS_MQTT_TEST_TLS_PORT=str(broker.tls_port),
                   KORVALIS_MQTT_TEST_USER=USER,
                   KORVALIS_MQTT_TEST_PASSWORD=broker.password,
                   KORVALIS_MQTT_TEST_CAFILE=windows_path(os.path.join(scratch, "ca.crt")),
                   KORVALIS_MQTT_TEST_WRONG_CAFILE=windows_path(
                       os.path.join(scratch, "wrong-ca.crt")),
                   KORVALIS_MQTT_TEST_TOKEN=token,
                   KORVALIS_MQTT_TEST_LINUX_TOPIC=LINUX_TOPIC)
        result = subprocess.run([os.path.join(HERE, "wine-run"), program, *gtest_args], env=env,
                                timeout=400)
        return result.returncode
    finally:
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=60)


def payload(token, origin):
    return b"\x00\xff" + token.encode() + b" from " + origin.encode()


def check_from_linux(broker, token):
    """What the Windows program retained, as mosquitto_sub on Linux reads it."""
    out = run(["mosquitto_sub", *broker.credentials(), "-t", "korvalis/wintest/from-windows/+",
               "-C", str(len(TRANSPORTS)), "-W", "20", "-F", "%t %x"], timeout=60)
    got = dict(line.split(" ", 1) for line in out.decode().splitlines() if " " in line)
    problems = []
    for transport in TRANSPORTS:
        topic = "korvalis/wintest/from-windows/" + transport
        expected = payload(token, "windows over " + transport).hex()
        if got.get(topic) != expected:
            problems.append(f"{topic}: expected {expected}, got {got.get(topic)}")
    if problems:
        raise Failure("mosquitto_sub on Linux does not read what the Windows program retained:\n"
                      + "\n".join(problems))


def test(build, program, gtest_args, own_namespace):
    if own_namespace:
        run(["ip", "link", "set", "lo", "up"])
        port, tls_port = 1883, 8883
        print(f"In a network namespace of its own ({os.environ[INSIDE]}): the broker on "
              f"127.0.0.1:{port} (TCP) and :{tls_port} (TLS)", flush=True)
    else:
        port, tls_port = free_port(), free_port()
    scratch = tempfile.mkdtemp(prefix="korvalis-mqtt-wine-")
    broker = None
    try:
        make_certificates(scratch)
        broker = Broker(scratch, port, tls_port)
        token = secrets.token_hex(6)
        message = os.path.join(scratch, "from-linux")
        with open(message, "wb") as out:
            out.write(payload(token, "linux"))
        run(["mosquitto_pub", *broker.credentials(), "-t", LINUX_TOPIC, "-r", "-q", "1",
             "-f", message])

        status = run_windows_program(build, program, broker, token, scratch, gtest_args)
        if status != 0:
            raise Failure(f"the Windows program failed ({status}); the broker's log:\n"
                          f"{broker.output()}")
        check_from_linux(broker, token)
        print("mosquitto_sub on Linux reads the Windows program's retained messages")
    finally:
        if broker:
            broker.stop()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    gtest_args = sys.argv[3:]
    if os.environ.get(INSIDE) is None:
        prefix = namespace_prefix()
        if prefix is not None:
            env = dict(os.environ, **{INSIDE: " ".join(prefix)})
            return subprocess.run(prefix + [sys.executable, os.path.abspath(__file__),
                                            *sys.argv[1:]], env=env).returncode
        print("No network namespace can be made here: the broker takes free ports of the "
              "shared loopback", file=sys.stderr)
    own_namespace = bool(os.environ.get(INSIDE))
    try:
        test(build, program, gtest_args, own_namespace)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
