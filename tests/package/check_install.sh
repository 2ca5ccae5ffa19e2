#!/usr/bin/env bash
# Installs this build tree into a scratch folder with the rules the Debian package uses and
# checks what lands there (check_tree.sh). The .deb itself is checked by check_deb.sh.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if ! DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1; then
  cat "$stage.log"
  rm -f "$stage.log"
  exit 1
fi
rm -f "$stage.log"
exec "$(dirname "$0")/check_tree.sh" "$stage"
