"""Certificates for the tests' own brokers, made with the openssl command at test time: a CA, the
broker's certificate for 127.0.0.1 (an IP address only, so "localhost" is another name to it)
signed by that CA, and a second CA of the same name with a key of its own, which signed nothing.
Shared by the network tests (tests/mqtt) and the Windows tests under Wine (tests/windows)."""

import os
import subprocess


def _openssl(*args):
    result = subprocess.run(["openssl", *args], capture_output=True, timeout=60)
    if result.returncode != 0:
        raise RuntimeError(f"openssl {' '.join(args)} failed ({result.returncode}):\n"
                           f"{result.stderr.decode(errors='replace')}")


def make_certificates(directory):
    """Writes ca.crt, wrong-ca.crt, server.crt and server.key into directory (and the keys and
    requests they came from); returns directory."""
    def path(name):
        return os.path.join(directory, name)

    for ca in ("ca", "wrong-ca"):
        _openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                 "-subj", "/CN=Korvalis test CA", "-keyout", path(ca + ".key"),
                 # Strict verifiers (Python 3.13's default) want a CA's key usage said.
                 "-addext", "basicConstraints = critical, CA:TRUE",
                 "-addext", "keyUsage = critical, keyCertSign, cRLSign",
                 "-out", path(ca + ".crt"))
    _openssl("req", "-new", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Korvalis test broker",
             "-keyout", path("server.key"), "-out", path("server.csr"))
    with open(path("server.ext"), "w") as ext:
        ext.write("basicConstraints = critical, CA:FALSE\n"
                  "keyUsage = critical, digitalSignature, keyEncipherment\n"
                  "extendedKeyUsage = serverAuth\n"
                  "subjectAltName = IP:127.0.0.1\n"
                  "subjectKeyIdentifier = hash\n"
                  "authorityKeyIdentifier = keyid, issuer\n")
    _openssl("x509", "-req", "-in", path("server.csr"), "-CA", path("ca.crt"),
             "-CAkey", path("ca.key"), "-CAcreateserial", "-days", "2",
             "-extfile", path("server.ext"), "-out", path("server.crt"))
    return directory
