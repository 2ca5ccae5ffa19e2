# Sourced by the scripts: installs the Debian packages the project needs when they are missing.
# Runs apt-get as root, or through sudo otherwise.

korvalis_packages=(
  build-essential dpkg-dev cmake pkg-config git desktop-file-utils
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils xdotool wmctrl openbox imagemagick python3
  clang libclang-rt-dev
  mosquitto mosquitto-clients libmosquitto-dev iproute2
  scdoc man-db appstream
)

# For scripts/package: Debian's package tools, the package checker, and debootstrap for the test
# that installs the package into a fresh Debian root.
korvalis_package_packages=(debhelper lintian debootstrap debian-archive-keyring)

# For scripts/package --arch arm64: Debian's cross toolchain, the libraries for arm64 beside this
# machine's own (multiarch), qemu to run the arm64 tests and korvalis-render, and Mesa for arm64.
# libmosquitto-dev is for korvalis-mqtt.
korvalis_arm64_packages=(
  crossbuild-essential-arm64 qemu-user-static
  libsdl2-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64 libmosquitto-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libgl1:arm64 libgl1-mesa-dri:arm64
)

# Optional, for scripts/make-art only: the art generator draws with cairo and DejaVu Sans.
korvalis_art_packages=(libcairo2-dev libfreetype-dev fonts-dejavu-core)

# For scripts/flightgear and the real-simulator test: FlightGear (a large download), the session
# bus it expects, and Mesa's software OpenGL for it under Xvfb.
korvalis_flightgear_packages=(flightgear dbus-daemon libgl1-mesa-dri)

# For scripts/build-windows: the MinGW-w64 cross compiler (posix threads), zlib for Windows, what
# apt-get source needs to unpack SDL2, libpng, OpenSSL and mosquitto (and perl, OpenSSL's
# Configure), Wine with Mesa for Direct3D under Xvfb, and zip; for the MQTT test under Wine, a
# Linux broker and its clients, the openssl command for its certificates, and ip for the test's
# own network namespace.
korvalis_windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  dpkg-dev xz-utils perl wine wine64 libgl1 libgl1-mesa-dri zip
  mosquitto mosquitto-clients openssl iproute2
)

# For the browser instrument's tests (tests/web, run by scripts/test): Debian's chromium, and Node
# with npm where the machine has none (a Node from elsewhere that brings its own npm is kept: Debian's
# npm package would collide with it). Debian 12's nodejs 18 and npm 9 are enough.
korvalis_web_packages=(chromium)
command -v node >/dev/null 2>&1 || korvalis_web_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || korvalis_web_packages+=(npm)

# Lets dpkg and apt take packages of another architecture (multiarch), e.g. arm64.
korvalis_add_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" dpkg --add-architecture "$1"
}

korvalis_install_packages() {
  local missing=()
  local package
  for package in "${korvalis_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
