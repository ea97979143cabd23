#!/usr/bin/env bash
# Builds the fuzz targets with clang in a tree of their own and runs each for
# a bounded time, starting from its seed corpus in native/fuzz/corpus/.
#
#   scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
#
# SECONDS 0 only builds. Inputs the fuzzer finds go to BUILD_DIR/found/, never
# into the committed corpus; a crashing input is written to
# BUILD_DIR/artifacts/ and the run fails.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 seconds=$2
shift 2

if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$root/native" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON >/dev/null
fi
# The asset generator runs under ASan too; what it keeps until exit is no leak.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target fuzz_targets

((seconds > 0)) || exit 0
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=($(sed -n 's/^  \([a-z_]*\)$/\1/p' "$root/native/fuzz/targets.cmake"))
fi

for target in "${targets[@]}"; do
  found=$build/found/$target
  mkdir -p "$found" "$build/artifacts"
  echo "== $target: $seconds s"
  log=$build/found/$target.log
  # -timeout: one input that runs for seconds is a fault too (an over-long run).
  dict=()
  case $target in role_answer | bridge_request | bridge_call) dict=(-dict="$root/native/fuzz/json.dict") ;; esac
  status=0
  "$build/fuzz/fuzz_$target" "${dict[@]}" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$found" "$root/native/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  if ((status != 0)); then
    tail -n 60 "$log"
    echo "$target failed (status $status); the input is in $build/artifacts/"
    exit 1
  fi
done
