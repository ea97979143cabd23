#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, and nothing
# that is already there. Safe to run again and again. Packages given as
# arguments are installed too (scripts/install-bench-deps.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtk-4-dev libwebkitgtk-6.0-dev libcurl4-openssl-dev nlohmann-json3-dev
  libbrotli-dev libgtest-dev libpng-dev libx11-dev
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 desktop-file-utils appstream
  librsvg2-bin icnsutils  # scripts/render-icons.sh, run by hand
  xvfb xauth xdotool x11-utils tinyproxy
  weston dbus-daemon  # tests on a Wayland compositor, and with a session bus
  lintian  # package.test.js checks the Debian package
  clang libclang-rt-14-dev  # scripts/fuzz.sh: libFuzzer, ASan, UBSan
  chromium nodejs npm
  librsvg2-bin fonts-dejavu-core  # for inicio/marcas/fontes/renderizar.sh
  "$@"
)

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
for tests in "$root/inicio/tests" "$root/native/tests/app"; do
  if [[ ! -f $tests/node_modules/.package-lock.json || $tests/package-lock.json -nt $tests/node_modules/.package-lock.json ]]; then
    (cd "$tests" && npm ci --no-audit --no-fund)
  fi
done
