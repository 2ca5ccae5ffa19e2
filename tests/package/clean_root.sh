#!/usr/bin/env bash
# Installs the package into a fresh Debian root, made by debootstrap from Debian's archive (the
# one this machine's apt uses), with apt taking what the package's Depends name and nothing
# recommended: so a library the programs need but the package forgot to name shows up here as a
# program that does not start. Then, inside that root, as an ordinary user and in a network
# namespace of its own (korvalis-sim there serves under the plain name, which a user's instrument
# on this machine would otherwise see), every program starts (clean_root_checks.py): the tools
# answer --help, korvalis-render writes a frame on an Xvfb of this machine, the instrument shows
# korvalis-sim's values and saves its settings when closed, and every manual page opens with man.
#   clean_root.sh [--suite SUITE] [--base ROOT] [--work DIR] PACKAGE_ARCH.deb
# --suite: the Debian release of the root (default: this machine's); --base: a copy of this
# minimal root (debootstrap --variant=minbase --include=man-db, made earlier) instead of a new
# debootstrap; --work: where the root is made (default build/clean-root).
# Needs root (debootstrap, chroot, mounts). The mounts live in a mount namespace of their own,
# so they vanish with it, whatever happens.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$here/../../build/clean-root
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
base=
while [ $# -gt 1 ]; do
  case "$1" in
    --suite) suite=$2; shift ;;
    --base) base=$(realpath "$2"); shift ;;
    --work) work=$2; shift ;;
    *) echo "clean_root.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
deb=$(realpath "${1:?clean_root.sh: which package?}")
# A package for another architecture (arm64) runs under qemu-user: its root is made for that
# architecture, and the kernel hands its programs to qemu through binfmt_misc.
arch=$(dpkg-deb --field "$deb" Architecture)
foreign=()
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
  if [ ! -e "/proc/sys/fs/binfmt_misc/qemu-$cpu" ]; then
    echo "clean_root.sh: $deb is for $arch, and nothing runs $arch programs here" \
      "(qemu-user-static and binfmt-support)" >&2
    exit 2
  fi
  [ -z "$base" ] || { echo "clean_root.sh: --base is a root of this machine's architecture" >&2
                      exit 2; }
  foreign=(--arch="$arch")
fi

# Debian's archive as this machine's apt reaches it.
repo() {
  apt-get indextargets --format '$(REPO_URI)' "Codename: $1" "Created-By: Packages" 2>/dev/null |
    head -1
}
# Another release than this machine's lies in the same archive as this machine's own.
host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(repo "$suite")
mirror=${mirror:-$(repo "$host_suite")}
security=$(repo "$suite-security")
security=${security:-$(repo "$host_suite-security")}
[ -n "$mirror" ] || { echo "clean_root.sh: apt knows no archive for $suite" >&2; exit 1; }

# A root left behind by an earlier run is only removed once nothing is mounted in it.
if [ -e "$work" ]; then
  if findmnt -rn -o TARGET | grep -q "^$(realpath "$work")/"; then
    echo "clean_root.sh: something is still mounted under $work" >&2
    exit 1
  fi
  rm -rf "$work"
fi
mkdir -p "$work"
target=$(realpath "$work")/root

started=$(date +%s)
if [ -n "$base" ]; then
  echo "a copy of the minimal $suite root $base"
  cp -a "$base" "$target"
else
  echo "debootstrap $suite ($arch, minbase) from $mirror"
  if ! debootstrap "${foreign[@]}" --variant=minbase --include=man-db "$suite" "$target" "$mirror" \
       >"$work/debootstrap.log" 2>&1; then
    tail -20 "$work/debootstrap.log"
    exit 1
  fi
fi
{
  echo "deb $mirror $suite main"
  echo "deb $mirror $suite-updates main"
  [ -n "$security" ] && echo "deb $security $suite-security main"
} >"$target/etc/apt/sources.list"
cp "$deb" "$target/tmp/"
bootstrapped=$(date +%s)

# apt needs Debian's archive; the programs then run with nothing but loopback.
status=0
unshare --mount --propagation private -- \
  python3 "$here/clean_root_checks.py" install "$target" "/tmp/$(basename "$deb")" || status=$?
installed=$(date +%s)
if [ $status -eq 0 ]; then
  unshare --mount --net --propagation private -- sh -c 'ip link set lo up && exec "$@"' sh \
    python3 "$here/clean_root_checks.py" check "$target" "/tmp/$(basename "$deb")" || status=$?
fi
echo "Seconds: root $((bootstrapped - started)), install $((installed - bootstrapped)),\
 checks $(($(date +%s) - installed))."
if findmnt -rn -o TARGET | grep -q "^$target/"; then
  echo "clean_root.sh: mounts outlived their namespace under $target; left in place" >&2
  exit 1
fi
rm -rf "$work"
exit $status
