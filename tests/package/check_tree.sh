#!/usr/bin/env bash
# Checks a root tree -- an installed build tree or an unpacked Debian package -- for what a user
# of the package gets: every program with its manual page, each page rendering without a warning
# and with the sections a reader looks for; the desktop entry and the AppStream metainfo, valid;
# the icons; FlightGear's protocol file; the browser page, every file of web/ as it stands. The
# programs are those with a manual page in
# packaging/man, so a new program joins by its page.
#   check_tree.sh ROOT
set -uo pipefail
root=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
bad() {
  echo "FAIL: $*"
  fail=1
}

programs=()
for source in "$source_dir"/packaging/man/*.1.scd; do
  programs+=("$(basename "$source" .1.scd)")
done

for program in "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || bad "usr/bin/$program is missing"
  page=$(ls "$root/usr/share/man/man1/$program.1" "$root/usr/share/man/man1/$program.1.gz" \
    2>/dev/null | head -1)
  if [ -z "$page" ]; then
    bad "no manual page for $program"
    continue
  fi
  # man passes --warnings on to groff (-ww): every warning of the formatter counts.
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || bad "$program(1) renders with warnings: $warnings"
  text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^$section\$" <<<"$text" || bad "$program(1) has no section $section"
  done
done
grep -q "Movrelin.ini" <<<"$(MANWIDTH=80 man -l "$root"/usr/share/man/man1/korvalis-asi.1* 2>/dev/null)" ||
  bad "korvalis-asi(1) does not describe Movrelin.ini"
for path in "$root"/usr/bin/*; do
  name=$(basename "$path")
  [[ " ${programs[*]} " == *" $name "* ]] || bad "usr/bin/$name has no manual page in packaging/man"
done

desktop=$root/usr/share/applications/korvalis-asi.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || bad "desktop-file-validate: korvalis-asi.desktop"
  exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$root/usr/bin/$exec_line" ] || bad "the desktop entry starts $exec_line, which is not installed"
else
  bad "usr/share/applications/korvalis-asi.desktop is missing"
fi

metainfo=$root/usr/share/metainfo/invalid.korvalis.asi.metainfo.xml
if [ -f "$metainfo" ]; then
  # No network here: the screenshot's address is checked for its form only.
  appstreamcli validate --no-net "$metainfo" >/dev/null ||
    { appstreamcli validate --no-net "$metainfo"; bad "appstreamcli validate: $metainfo"; }
  grep -q "<launchable type=\"desktop-id\">korvalis-asi.desktop</launchable>" "$metainfo" ||
    bad "the metainfo does not launch korvalis-asi.desktop"
  grep -q "<caption>" "$metainfo" || bad "the metainfo's screenshots have no caption"
else
  bad "usr/share/metainfo/invalid.korvalis.asi.metainfo.xml is missing"
fi

for size in 16 32 48; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/korvalis-asi.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
    bad "icon ${size}x${size} missing or of the wrong size"
done

protocol=$root/usr/share/korvalis-asi/flightgear/Protocol/korvalis.xml
cmp -s "$protocol" "$source_dir/tools/fgbridge/korvalis.xml" ||
  bad "FlightGear's protocol file is missing or differs: $protocol"

# The browser page: the source tree's web/ folder, file for file and byte for byte, nothing more.
web=$root/usr/share/korvalis-asi/web
if [ -f "$web/index.html" ]; then
  expected=$(cd "$source_dir/web" && find . -type f | LC_ALL=C sort)
  installed=$(cd "$web" && find . -type f | LC_ALL=C sort)
  [ "$expected" = "$installed" ] ||
    bad "usr/share/korvalis-asi/web differs from web/: $(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
  while IFS= read -r file; do
    cmp -s "$source_dir/web/$file" "$web/$file" || bad "usr/share/korvalis-asi/web/${file#./} differs from web/"
  done <<<"$expected"
else
  bad "usr/share/korvalis-asi/web/index.html is missing"
fi
for example in mosquitto-browser.conf mosquitto-browser.acl mosquitto-browser-tls.conf; do
  cmp -s "$root/usr/share/doc/korvalis-asi/examples/$example" "$source_dir/docs/examples/$example" ||
    bad "usr/share/doc/korvalis-asi/examples/$example is missing or differs"
done

[ $fail -eq 0 ] && echo "tree OK: ${programs[*]}, their manual pages, desktop entry, metainfo, icons, protocol, browser page"
exit $fail
