#!/usr/bin/env bash
# What building every product costs beside building one: fresh trees of the
# program alone (as `make package` builds it), one of Playout and one of
# all four, built one after the other, ROUNDS times in turn so that the
# drift of a shared machine falls on both alike. Prints each time and the
# ratio; asserts nothing.
#   bench/products_build.sh [ROUNDS] [JOBS]     (JOBS: ninja's -j, default its own)
# Under `taskset -c 0,1 bench/products_build.sh 1 2` it measures two cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-1} jobs=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

seconds() {  # product
  local tree=$scratch/$1
  rm -rf "$tree"
  cmake -S "$root/native" -B "$tree" -G Ninja -DORVANE_TESTS=OFF -DORVANE_PRODUCT="$1" >/dev/null
  local start=$(date +%s.%N)
  cmake --build "$tree" ${jobs:+-j "$jobs"} >/dev/null
  echo "$(date +%s.%N) - $start" | bc
}

for ((round = 1; round <= rounds; ++round)); do
  one=$(seconds playout)
  all=$(seconds all)
  printf 'round %d: playout %.1f s, all four %.1f s, ratio %.2f\n' "$round" "$one" "$all" \
    "$(echo "$all / $one" | bc -l)"
done
