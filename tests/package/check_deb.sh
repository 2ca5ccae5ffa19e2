#!/usr/bin/env bash
# Checks a built package and its debug-symbol package as Debian and a user see them: lintian
# without an error or a warning; the control fields and the dependencies; what the package holds
# (check_tree.sh: programs, manual pages, desktop entry, metainfo, icons, protocol file), with the
# copyright and the changelog; every program stripped, built for the package's architecture, and
# its debug symbols in the -dbgsym package under its build ID.
#   check_deb.sh PACKAGE.deb DBGSYM.deb
set -uo pipefail
deb=$1
dbgsym=$2
here=$(cd "$(dirname "$0")" && pwd)
fail=0
bad() {
  echo "FAIL: $*"
  fail=1
}

# lintian's own verdict, shown whole (infos and overridden tags too); errors and warnings fail.
echo "--- lintian --display-info --show-overrides $(basename "$deb") $(basename "$dbgsym")"
lintian --display-info --show-overrides --fail-on error,warning "$deb" "$dbgsym" || bad "lintian"
echo "--- end of lintian"

field() { dpkg-deb --field "$deb" "$1"; }
arch=$(field Architecture)
[ "$(field Package)" = korvalis-asi ] || bad "Package: $(field Package)"
[ "$(field Version)" = 1.006 ] || bad "Version: $(field Version)"
[ "$(field Section)" = misc ] || bad "Section: $(field Section)"
depends=$(field Depends)
# Whether a relationship field names a package (with or without a version).
names() { [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]; }
for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libgl1; do
  names "$depends" "$library" || bad "Depends lacks $library: $depends"
done
suggests=$(field Suggests)
for peer in flightgear mosquitto; do
  names "$suggests" "$peer" || bad "Suggests lacks $peer: $suggests"
done
[ "$(dpkg-deb --field "$dbgsym" Package)" = korvalis-asi-dbgsym ] || bad "not the dbgsym package: $dbgsym"

tree=$(mktemp -d)
debug=$(mktemp -d)
trap 'rm -rf "$tree" "$debug"' EXIT
dpkg-deb -x "$deb" "$tree"
dpkg-deb -x "$dbgsym" "$debug"
"$here/check_tree.sh" "$tree" || fail=1
for doc in copyright changelog.gz; do
  [ -s "$tree/usr/share/doc/korvalis-asi/$doc" ] || bad "usr/share/doc/korvalis-asi/$doc is missing"
done
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$tree/usr/share/doc/korvalis-asi/copyright" || bad "the copyright file is not machine-readable"

case "$arch" in
  amd64) machine="Advanced Micro Devices X86-64" ;;
  arm64) machine="AArch64" ;;
  *) machine="?" ;;
esac
for program in "$tree"/usr/bin/*; do
  name=$(basename "$program")
  readelf -h "$program" | grep -q "Machine: *$machine" || bad "$name is not built for $arch"
  sections=$(readelf -SW "$program")
  grep -qE "\.(symtab|debug_info) " <<<"$sections" && bad "$name is not stripped"
  id=$(readelf -n "$program" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')
  debug_file=$debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  if [ -z "$id" ] || [ ! -f "$debug_file" ]; then
    bad "no debug symbols for $name (build ID ${id:-none})"
  # (readelf complains that a debug file has no interpreter, and fails: read its output only.)
  elif ! grep -q "\.debug_info " <<<"$(readelf -SW "$debug_file" 2>/dev/null)"; then
    bad "the debug file of $name holds no debug information"
  fi
done

if [ $fail -eq 0 ]; then
  echo "package OK: $(basename "$deb") ($arch) and $(basename "$dbgsym")"
  echo "Depends: $depends"
  echo "Suggests: $suggests"
fi
exit $fail
