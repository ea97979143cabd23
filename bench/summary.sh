#!/usr/bin/env bash
# The table of a run: for each figure and candidate, min, median and max over
# the runs, and the median as a ratio to Chromium's and to the floor's on the
# software path. Reads the raw lines "PASS CANDIDATE key=value ...".
set -euo pipefail
raw=$1

# values PASS CANDIDATE KEY: the values, sorted.
values() {
  awk -v p="$1" -v c="$2" -v k="$3" '$1 == p && $2 == c {
    for (i = 3; i <= NF; ++i) {
      split($i, kv, "=")
      if (kv[1] == k && kv[2] != "none") print kv[2]
      if (k == "growth_mb" && kv[1] == "pss_mb") before = kv[2]
      if (k == "growth_mb" && kv[1] == "pss_reloaded_mb") print kv[2] - before
    }
  }' "$raw" | sort -g
}
median() { awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

printf '%-44s %-15s %4s %9s %9s %9s %8s %8s\n' figure candidate runs min median max xChrom xFloor
row() {
  local pass=$1 key=$2 label=$3 c v n med chrom floor
  chrom=$(values "$pass" chromium "$key" | median)
  floor=$(values "$pass" floor-software "$key" | median)
  for c in floor-software floor-defaults app before chromium; do
    v=$(values "$pass" "$c" "$key")
    [[ -n $v ]] || continue
    n=$(wc -l <<<"$v")
    med=$(median <<<"$v")
    awk -v l="$label" -v c="$c" -v n="$n" -v lo="$(head -1 <<<"$v")" -v m="$med" \
      -v hi="$(tail -1 <<<"$v")" -v ch="$chrom" -v fl="$floor" 'BEGIN {
      rc = (ch != "" && ch + 0 != 0) ? sprintf("%.2f", m / ch) : "-"
      rf = (fl != "" && fl + 0 != 0) ? sprintf("%.2f", m / fl) : "-"
      printf "%-44s %-15s %4d %9.1f %9.1f %9.1f %8s %8s\n", l, c, n, lo, m, hi, rc, rf
    }'
  done
}
row start seen_ms "start page on screen (ms)"
row start cpu_ms "CPU time of the tree to first render (ms)"
row start pss_mb "total PSS 3 s after load (MB)"
row start idle_cpu_pct "idle CPU on the start page (% of a core)"
row reopen seen_ms "start to the server's screen (ms)"
row reload pss_mb "total PSS before the reloads (MB)"
row reload pss_reloaded_mb "total PSS after 100 reloads (MB)"
row reload growth_mb "PSS growth over 100 reloads (MB)"
row reload reloads "reloads seen done (of 100)"
