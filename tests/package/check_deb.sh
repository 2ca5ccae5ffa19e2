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
# Whether a relationship field names a package, alone or as an alternative, with or without a
# version or an architecture qualifier.
names() {
  local entry
  while read -r entry; do
    entry=${entry%% *}
    [ "${entry%%:*}" = "$2" ] && return 0
  done < <(tr ',|' '\n\n' <<<"$1" | sed 's/^[[:space:]]*//')
  return 1
}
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

# Every shared library a program loads must come from a package that Depends names. The
# packages' names change between releases (Debian 13 renamed libpng16-16 to libpng16-16t64 for
# 64-bit time_t), so each library's package is the one that holds it on this machine, for the
# package's architecture: the machine that built the package.
triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
owner() {
  local found
  found=$(dpkg -S "/usr/lib/$triplet/$1" "/lib/$triplet/$1" 2>/dev/null | head -1) || true
  found=${found%%: *}
  echo "${found%%:*}"
}
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
# The libraries the instrument cannot be without, by their own names: the C and C++ runtimes,
# SDL2 and the PNG library; and OpenGL, which SDL opens at run time where dpkg-shlibdeps cannot
# see it (debian/control names its package).
asi_needs=$(needed "$tree/usr/bin/korvalis-asi")
for library in libc.so.6 libstdc++.so.6 libSDL2-2.0.so.0 libpng16.so.16; do
  grep -qx "$library" <<<"$asi_needs" || bad "korvalis-asi does not load $library: $asi_needs"
done
gl=$(owner libGL.so.1)
[ -n "$gl" ] && names "$depends" "$gl" || bad "Depends lacks OpenGL (libGL.so.1, ${gl:-no package}): $depends"
for program in "$tree"/usr/bin/*; do
  for library in $(needed "$program"); do
    package=$(owner "$library")
    if [ -z "$package" ]; then
      bad "$(basename "$program") loads $library, which no installed package for $arch holds"
    elif ! names "$depends" "$package"; then
      bad "$(basename "$program") loads $library from $package, which Depends lacks: $depends"
    fi
  done
done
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
