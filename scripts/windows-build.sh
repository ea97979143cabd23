#!/usr/bin/env bash
# Cross-builds the Windows program and its tests for x86-64 Windows with
# mingw-w64: build-windows/orvane.exe. The libraries come from
# scripts/windows-deps.sh; the asset table's generator runs on this machine,
# so it is built for it first, in build-windows/host.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WINDOWS_BUILD:-$root/build-windows}"

"$root/scripts/install-deps.sh" >&2
prefix="$("$root/scripts/windows-deps.sh")"

if [[ ! -f $build/host/build.ninja ]]; then
  cmake -S "$root/native" -B "$build/host" -G Ninja -DORVANE_BACKEND=none -DORVANE_TESTS=OFF >/dev/null
fi
cmake --build "$build/host" --target embed_assets

if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$root/native" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/native/cmake/mingw-w64-x86_64.cmake" \
    -DORVANE_MINGW_PREFIX="$prefix" -DORVANE_EMBED_ASSETS="$build/host/tools/embed_assets"
fi
cmake --build "$build"
