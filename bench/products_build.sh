#!/usr/bin/env bash
# What building every product costs beside building one: fresh trees of the
# program alone (as `make package` builds it), one of Playout and one of
# all four, built one after the other, ROUNDS times in turn so that the
# drift of a shared machine falls on both alike. Prints the wall and the
# processor time of each, and their ratios (the processor time is the one a
# busy machine disturbs least); asserts nothing.
#   bench/products_build.sh [ROUNDS] [JOBS]     (JOBS: ninja's -j, default its own)
# Under `taskset -c 0,1 bench/products_build.sh 1 2` it measures two cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-1} jobs=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Wall and processor seconds ("wall cpu") of a fresh tree of `product`.
seconds() {  # product
  local tree=$scratch/$1
  rm -rf "$tree"
  cmake -S "$root/native" -B "$tree" -G Ninja -DORVANE_TESTS=OFF -DORVANE_PRODUCT="$1" >/dev/null
  local TIMEFORMAT='%R %U %S'
  { time cmake --build "$tree" ${jobs:+-j "$jobs"} >/dev/null; } 2>&1 | awk '{ print $1, $2 + $3 }'
}

for ((round = 1; round <= rounds; ++round)); do
  read -r one one_cpu < <(seconds playout)
  read -r all all_cpu < <(seconds all)
  printf 'round %d: playout %.1f s (%.0f s of processor), all four %.1f s (%.0f s), ratio %.2f (%.2f)\n' \
    "$round" "$one" "$one_cpu" "$all" "$all_cpu" "$(echo "$all / $one" | bc -l)" \
    "$(echo "$all_cpu / $one_cpu" | bc -l)"
done
