#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 or 13, and
# nothing that is already there: every program that a test or benchmark runs
# comes from here, since a new machine has none of them
# (scripts/fresh-root.sh proves it). Safe to run again and again. Packages
# given as arguments are installed too (scripts/install-bench-deps.sh).
#   scripts/install-deps.sh [--platform] [package…]
set -euo pipefail

# What the program's build and the tests that the release can change need
# (`make test-platform`): with --platform, only these.
platform=(
  build-essential cmake ninja-build pkg-config make git ca-certificates
  libgtk-4-dev libwebkitgtk-6.0-dev libcurl4-openssl-dev nlohmann-json3-dev
  libbrotli-dev libgtest-dev libpng-dev libx11-dev
  desktop-file-utils appstream
  dpkg-dev  # dpkg-shlibdeps for make package; dpkg-source for make windows
  librsvg2-common  # GTK's SVG loader: without it the scalable icon loses to a PNG
  xvfb xauth xdotool x11-utils tinyproxy
  imagemagick  # `import`: screenshots of a window for the pixel tests
  libglib2.0-bin  # `gdbus`, for the tests with a session bus
  weston dbus-daemon  # tests on a Wayland compositor, and with a session bus
  at-spi2-core python3-gi gir1.2-atspi-2.0  # the accessibility bus, and a client of it for screen_reader.test.js
  lintian  # package.test.js checks the Debian package
  locales-all  # the tests under en_US and pt_BR locales, which are C where not installed
  nodejs npm
)
rest=(
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64
  g++-mingw-w64-x86-64-posix wine wine64  # make windows, make windows-test
  debootstrap  # scripts/fresh-root.sh
  valgrind  # scripts/leak-check.sh
  librsvg2-bin icnsutils  # scripts/render-icons.sh, run by hand
  clang libclang-rt-dev  # scripts/fuzz.sh: libFuzzer, ASan, UBSan
  clang-format  # scripts/check-format.sh
  chromium  # the start page's tests, the benchmarks
  fonts-dejavu-core  # for inicio/marcas/fontes/renderizar.sh, with librsvg2-bin
)
node_tests=(native/tests/app)
if [[ ${1:-} == --platform ]]; then
  shift
  packages=("${platform[@]}" "$@")
else
  packages=("${platform[@]}" "${rest[@]}" "$@")
  node_tests+=(inicio/tests)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # A node from elsewhere on PATH stands in for Debian's.
    if [[ $p == nodejs || $p == npm ]] && command -v "${p/nodejs/node}" >/dev/null; then continue; fi
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""; [[ $(id -u) == 0 ]] || sudo=sudo
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The node modules of the tests that run in node, again whenever their lock
# file changes.
root="$(dirname "$0")/.."
for tests in "${node_tests[@]/#/$root/}"; do
  if [[ ! -f $tests/node_modules/.package-lock.json || $tests/package-lock.json -nt $tests/node_modules/.package-lock.json ]]; then
    (cd "$tests" && npm ci --no-audit --no-fund)
  fi
done
