#!/usr/bin/env bash
# bench/tree_memory.sh PID [TOP]: where the memory of a running process tree
# is, read from /proc: for each process its threads, its PSS and the GL
# libraries it maps, then its TOP (default 12) largest mappings by PSS. The
# tree's processes are found through the kernel's list of each task's
# children, as bench/run.sh finds them. Measures, asserts nothing.
set -euo pipefail

top=${2:-12}
tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}
pids=$(tree "$1")
total=0
for pid in $pids; do
  name=$(basename "$(readlink /proc/"$pid"/exe)")
  pss=$(awk '/^Pss:/ { print $2 }' /proc/"$pid"/smaps_rollup)
  gl=$(grep -oE '[^/ ]*(libEGL|libGL|libgbm|_dri|libgallium|libLLVM)[^/ ]*$' /proc/"$pid"/maps | sort -u | tr '\n' ' ' || true)
  printf '%-8s %-22s threads %3d  PSS %7.1f MB  GL: %s\n' "$pid" "$name" \
    "$(ls /proc/"$pid"/task | wc -l)" "$(awk -v k="$pss" 'BEGIN { print k / 1024 }')" "${gl:-none}"
  total=$((total + pss))
done
printf 'total PSS %.1f MB\n' "$(awk -v k="$total" 'BEGIN { print k / 1024 }')"
for pid in $pids; do
  echo "== $pid $(basename "$(readlink /proc/"$pid"/exe)"): largest mappings, PSS in MB"
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anonymous]" : $6; sub(/.*\//, "", name) }
       /^Pss:/ { pss[name] += $2 }
       END { for (n in pss) if (pss[n] >= 100) printf "%8.1f %s\n", pss[n] / 1024, n }' \
    /proc/"$pid"/smaps | sort -rn | head -n "$top"
done
