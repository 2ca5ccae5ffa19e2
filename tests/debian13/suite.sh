#!/usr/bin/env bash
# Inside the Debian 13 root (scripts/debian13 runs this there, in namespaces of its own): the
# normal build and its suite, as scripts/test runs them on Debian 12 but without FlightGear; then
# the package built and checked there; then the window and end-to-end tests again with SDL2's
# interface served by sdl2-compat over SDL3.
# Appends one line per suite to RESULTS; exits non-zero when any failed.
#   suite.sh SOURCE BUILD RESULTS
set -uo pipefail
source_dir=$1 build=$2 results=$3
jobs=$(nproc)
status=0
record() { echo "$1" >>"$results"; }
seconds() { date +%s; }

echo "=== debian13: normal build ($(. /etc/os-release && echo "$PRETTY_NAME"), $(gcc -dumpfullversion)) ==="
started=$(seconds)
mkdir -p "$build"
# The benchmarks measure a machine, not a release: the suite does not need them. The compiler's
# output goes to a log, and its end is shown when the build fails.
if ! { cmake -S "$source_dir" -B "$build" -DKORVALIS_BUILD_BENCHMARKS=OFF &&
       cmake --build "$build" -j"$jobs"; } >"$build/build.log" 2>&1; then
  grep -E "error|warning" "$build/build.log" | head -40
  tail -n 20 "$build/build.log"
  record "build: FAILED (the whole output: $build/build.log)"
  exit 1
fi
grep -E "warning:" "$build/build.log" | head -20
built=$(seconds)
record "build: passed in $((built - started)) s"

# What xvfb-run gives the suite on Debian 12 (scripts/test): -noreset keeps Xvfb from resetting
# whenever its last client leaves, which drops a test that connects in that moment.
xvfb=(xvfb-run -a -s "-noreset -screen 0 1280x1024x24")
# Both runs write the tests' output to a log of their own, and show only what failed.
run_suite() {
  local name=$1; shift
  local log=$build/$name.log
  local begun
  begun=$(seconds)
  echo "=== debian13: $name ==="
  if "$@" >"$log" 2>&1; then
    grep -E "tests passed|Total Test time" "$log"
    record "$name: $(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log") in $(($(seconds) - begun)) s"
  else
    # ctest's list of the failures here, and what each failing case said (the whole log stays
    # in the root's build folder, which a CI run does not keep).
    sed -n '/^The following tests FAILED/,$p' "$log"
    awk '/^=====+$|^Ran [0-9]+ tests? in/{n=0} /^(FAIL|ERROR): /{n=40} /: Failure$/{n=10}
         n>0{print; n--}' "$log" | head -n 120
    grep -E "tests passed|Total Test time" "$log"
    record "$name: FAILED: $(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" || echo "see $log"); $(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Failed\|Timeout\|Not Run\|SEGFAULT\|Subprocess aborted\|Exception\).*/\1/p' "$log" | paste -sd' ')"
    echo "(the whole output: $log)"
    status=1
  fi
}

run_suite suite "${xvfb[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE flightgear

# The package as Debian 13's tools build and check it (lintian, AppStream 1.0, the dependencies
# by their Debian 13 names), without its unit suites, which the suite above ran.
package_log=$build/package.log
echo "=== debian13: the package built on Debian 13 ==="
begun=$(seconds)
if DEB_BUILD_OPTIONS=nocheck "$source_dir/scripts/package" --out "$(dirname "$build")/package" \
     >"$package_log" 2>&1; then
  grep -E "^package OK|^Depends:" "$package_log"
  record "package built and checked on Debian 13: passed in $(($(seconds) - begun)) s"
else
  grep -E "FAIL|^[EW]: " "$package_log" | head -40
  record "package built and checked on Debian 13: FAILED (the whole output: $package_log)"
  status=1
fi

# sdl2-compat installs its libSDL2 in a folder of its own, so that the classic library stays the
# system's; the programs load it instead when the loader is pointed there.
compat_library=$(dpkg -L libsdl2-compat | grep '/libSDL2-2\.0\.so\.0$' | head -1)
if [ -z "$compat_library" ]; then
  record "sdl2-compat: FAILED: libsdl2-compat holds no libSDL2-2.0.so.0"
  exit 1
fi
compat_dir=$(dirname "$compat_library")
# The check that the tests do load it: the window tests' program as the loader resolves it.
window_tests=$build/tests/display/display_window_tests
loaded=$(LD_LIBRARY_PATH=$compat_dir ldd "$window_tests" | sed -n 's/.*libSDL2-2\.0\.so\.0 => \([^ ]*\).*/\1/p')
if [ "$(realpath "$loaded")" != "$(realpath "$compat_library")" ]; then
  record "sdl2-compat: FAILED: the tests load $loaded, not $compat_library"
  exit 1
fi
echo "sdl2-compat: $compat_library (SDL3: $(dpkg-query -W -f='${Version}' libsdl3-0 2>/dev/null || echo '?'))"
run_suite sdl2-compat env LD_LIBRARY_PATH="$compat_dir" "${xvfb[@]}" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" -L "display|e2e" -LE flightgear
exit $status
