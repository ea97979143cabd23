#!/usr/bin/env bash
# `make bench`: builds the candidates and the watcher, runs every candidate
# several times in alternation under a private X display with a home of its
# own and loopback servers only, and writes bench/results/DATE.txt (see
# bench/README.md). BENCH_RUNS (default 7) sets the runs per candidate,
# BENCH_RELOAD_RUNS (default 3) those of the 100 reloads. Then the soak
# (bench/soak.mjs) for SOAK_MINUTES (default 4); BENCH_SOAK_ONLY=1 (`make
# soak`) runs the soak alone.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${BENCH_RUNS:-7}
soak_minutes=${SOAK_MINUTES:-4}
reload_runs=${BENCH_RELOAD_RUNS:-3}
build=$root/build-bench

"$root/scripts/install-bench-deps.sh"
[[ -f $build/build.ninja ]] || cmake -S "$root/bench" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target orvane floor watch serve asset_bench probe_bench

# The busy screen, the application and Chromium side by side; its own
# displays, server and results.
soak() {
  local prefix=$1
  if [[ ! -d $root/native/tests/app/node_modules/ws ]]; then
    echo "soak not run: the app tests' node modules (native/tests/app) are not installed"
    return
  fi
  echo "== soak: the busy screen, $soak_minutes min"
  ORVANE_BIN=$build/orvane FLOOR_BIN=$build/floor node "$root/bench/soak.mjs" "$soak_minutes" "$prefix" ||
    echo "soak failed"
}
stamp=$(date +%Y%m%d-%H%M%S)
mkdir -p "$root/bench/results"
if [[ ${BENCH_SOAK_ONLY:-} == 1 ]]; then
  soak "$root/bench/results/$stamp-soak"
  exit
fi

work=$(mktemp -d /tmp/orvane-bench.XXXXXX)
started=()
# Every process of a tree, the root first, found through the kernel's list
# of each task's children.
tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}
end_tree() {
  local pids
  pids=$(tree "$1")
  kill $pids 2>/dev/null || true
  sleep 0.5
  kill -9 $pids 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  local pid
  for pid in "${started[@]}"; do end_tree "$pid"; done
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 130" INT TERM

# A home of its own, no session bus of the developer's, no proxy: the runs see
# a fresh operator account on this machine and reach loopback only.
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR \
  DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY GSK_RENDERER GDK_BACKEND GDK_DEBUG \
  WEBKIT_DISABLE_DMABUF_RENDERER \
  http_proxy https_proxy all_proxy no_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY NO_PROXY

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$work/display")

"$build/serve" "$root/inicio" "$work/loads" >"$work/port" 2>"$work/serve.log" &
started+=($!)
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.05; done
port=$(head -1 "$work/port")
server=http://127.0.0.1:$port

# What an operator would use instead: the browser in app mode, in software as
# this machine has no GPU, everything but loopback sent to a closed port.
chromium=(chromium --disable-gpu --window-size=1600,950 --user-data-dir="$work/chromium"
  --no-first-run --no-default-browser-check --disable-background-networking
  --disable-component-update --no-pings --proxy-server=127.0.0.1:9)
[[ $(id -u) == 0 ]] && chromium+=(--no-sandbox)  # the browser refuses root otherwise

command_of() {
  case $1 in
    floor-software) echo "$build/floor software $root/inicio ${2:-}" ;;
    floor-defaults) echo "$build/floor defaults $root/inicio ${2:-}" ;;
    app) echo "$build/orvane" ;;
    before) echo "$BENCH_BEFORE" ;;
    chromium) echo "${chromium[*]} --app=${2:-$server/inicio/index.html}" ;;
  esac
}

raw=$work/raw
: >"$raw"
# The candidates of CANDIDATES... that this run measures.
pick() {
  local c
  for c in "$@"; do
    [[ $c == before && -z ${BENCH_BEFORE:-} ]] && continue
    [[ -n ${BENCH_ONLY:-} && " $BENCH_ONLY " != *" $c "* ]] && continue
    echo "$c"
  done
}
# measure PASS CANDIDATE URL WATCH-OPTIONS...: one run, one line in $raw.
measure() {
  local pass=$1 candidate=$2 url=$3 line
  shift 3
  # shellcheck disable=SC2046  # the command's words
  line=$("$build/watch" "$@" -- $(command_of "$candidate" "$url") 2>>"$work/$candidate.log") ||
    line="seen_ms=none"
  echo "$pass $candidate $line" | tee -a "$raw"
}
# alternate PASS RUNS URL-OF-FLOOR-AND-BROWSER CANDIDATES... -- WATCH-OPTIONS...
alternate() {
  local pass=$1 n=$2 url=$3 candidates=() c r
  shift 3
  while [[ $1 != -- ]]; do candidates+=("$1"); shift; done
  shift
  # Before the first pass, one run each that is not counted: caches, profiles
  # and storage exist afterwards, as on an operator's machine.
  if [[ $pass == start ]]; then
    for c in "${candidates[@]}"; do measure warmup "$c" "$url" "$@" >/dev/null; done
  fi
  for r in $(seq "$n"); do
    for c in "${candidates[@]}"; do measure "$pass" "$c" "$url" "$@"; done
  done
}

echo "== start page on screen, CPU, PSS, idle CPU ($runs runs each)"
# shellcheck disable=SC2046  # one word per candidate
alternate start "$runs" "" $(pick floor-software floor-defaults app before chromium) -- \
  --title "Orvane Playout" --colour 0f1114 --settle 3 --idle 5

echo "== server checks from the start page"
# Through the app tests' inspector client, where the tree has it.
harness=$root/native/tests/app
if [[ -f $harness/lib/inspector.js && -d $harness/node_modules/ws ]]; then
  : >"$work/page"
  # Each build in turn, as many passes as runs, each line led by its build.
  for r in $(seq "$runs"); do
    for c in $(pick app before); do
      ORVANE_BIN=$(command_of "$c") node "$root/bench/page_probe.mjs" "127.0.0.1:$port" \
        2>>"$work/page_probe.log" | sed "s/^/$c /" | tee -a "$work/page" ||
        echo "$c page_probe failed" | tee -a "$work/page"
    done
  done
else
  echo "not measured: the app tests' inspector client (native/tests/app) is not in this tree" |
    tee "$work/page"
fi

# Before a server is saved: the app stays on its start page.
echo "== 100 reloads ($reload_runs runs each)"
# shellcheck disable=SC2046
alternate reload "$reload_runs" "" $(pick floor-software app before chromium) -- \
  --title "Orvane Playout" --colour 0f1114 --settle 3 --idle 1 --reloads 100 --loads "$work/loads"

echo "== saving the loopback server once, through the start page"
# The operator types the address and presses Enter; the page checks it, saves
# it and opens it.
"$build/orvane" 2>>"$work/app.log" &
app=$!
if xdotool search --sync --onlyvisible --name '^Orvane Playout$' >/dev/null &&
  sleep 1 && xdotool key Tab Tab type "127.0.0.1:$port" && xdotool key Return &&
  timeout 10 xdotool search --sync --onlyvisible --name '^Tela do servidor$' >/dev/null; then
  sleep 2  # the engine writes local storage to disk a little later
  saved=yes
else
  saved=no
fi
end_tree "$app"
echo "server saved: $saved"

if [[ $saved == yes ]]; then
  echo "== start to the server's screen ($runs runs each; the app through its automatic reopening)"
  # shellcheck disable=SC2046
  alternate reopen "$runs" "$server/" $(pick floor-software app before chromium) -- \
    --title "Tela do servidor" --colour 2a6f3a --settle 0.5 --idle 0.5
fi

echo "== answers of the local origin"
"$build/asset_bench" | tee "$work/assets"
echo "== probe against a bare libcurl GET"
"$build/native/bench/probe_bench" | tee "$work/probe"

out=$root/bench/results/$stamp.txt
{
  echo "Orvane Playout benchmarks, $(date -R)"
  echo "commit $(git -C "$root" describe --always --dirty)"
  echo "machine: $(nproc) CPUs, $(awk '/MemTotal/ {printf "%.0f GB", $2/1e6}' /proc/meminfo)," \
    "render device: $(ls /dev/dri/renderD* 2>/dev/null || echo none), load average at the end:" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
  echo "engine: WebKitGTK $(pkg-config --modversion webkitgtk-6.0), GTK $(pkg-config --modversion gtk4);" \
    "$(chromium --version 2>/dev/null | head -1)"
  echo "runs: $runs per candidate, alternating; reloads: $reload_runs runs of 100"
  echo
  "$root/bench/summary.sh" "$raw"
  echo
  echo "Server checks from the start page (bench/page_probe.mjs):"
  cat "$work/page"
  page=$(awk '$1 == "app" && $2 == "testar_servidor" { print $7 }' "$work/page" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }')
  bare=$(awk '$1 == "bare" { print $7 }' "$work/probe")
  [[ -n $page && -n $bare ]] &&
    awk -v p="$page" -v b="$bare" 'BEGIN { printf "testar_servidor from the page / bare libcurl GET, medians: %.2f\n", p / b }'
  echo
  echo "Answers of the local origin (asset table, decompression included):"
  cat "$work/assets"
  echo
  echo "Probe against a bare libcurl GET (native/bench/probe_bench):"
  cat "$work/probe"
  echo
  echo "Raw runs:"
  grep -v '^warmup' "$raw"
} >"$out"
echo
cat "$out"
echo
echo "written to ${out#"$root"/}"
echo
soak "${out%.txt}-soak"
