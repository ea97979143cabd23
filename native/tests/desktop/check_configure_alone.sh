#!/usr/bin/env bash
# Configures the program alone (ORVANE_TESTS off, as `make package` builds
# it) where GoogleTest cannot be found, neither its CMake package nor its
# pkg-config modules. (libpng, which the icon tests read with, is no test-only
# package: cairo's and freetype's own build files require it of GTK's.) With
# ORVANE_TESTS on, the same configuration must fail, or this proves nothing.
# Usage: check_configure_alone.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/pc"
IFS=: read -ra pc_dirs <<<"$(pkg-config --variable pc_path pkg-config)"
for dir in "${pc_dirs[@]}"; do
  for pc in "$dir"/*.pc; do
    [[ -e $pc ]] || continue
    case $(basename "$pc") in gtest* | gmock*) continue ;; esac
    ln -sf "$pc" "$scratch/pc/"
  done
done

configure() {
  PKG_CONFIG_LIBDIR=$scratch/pc cmake -S "$source" -B "$scratch/build-$1" -G Ninja \
    -DORVANE_TESTS="$1" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$scratch/log-$1" 2>&1
}

if ! configure OFF; then
  cat "$scratch/log-OFF"
  echo "FAIL: the program alone does not configure without GoogleTest"
  exit 1
fi
if configure ON; then
  echo "FAIL: the tests configure without GoogleTest, so the check hides nothing"
  exit 1
fi
echo "the program configures without GoogleTest"
