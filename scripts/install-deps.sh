#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, and nothing
# that is already there. Safe to run again and again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtk-4-dev libwebkitgtk-6.0-dev libcurl4-openssl-dev nlohmann-json3-dev
  libbrotli-dev libgtest-dev
  xvfb xauth xdotool x11-utils tinyproxy
  chromium nodejs npm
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

# The npm packages of the application tests, again whenever their lock file
# has changed since.
app_tests="$(cd "$(dirname "$0")/.." && pwd)/native/tests/app"
if [[ ! -f $app_tests/node_modules/.package-lock.json ||
      $app_tests/package-lock.json -nt $app_tests/node_modules/.package-lock.json ]]; then
  npm ci --prefix "$app_tests" --no-audit --no-fund
fi
