#!/usr/bin/env bash
# Starts the program under valgrind on a private X server, waits for its
# start page, closes its window as a window manager would, and prints the
# UI process's leak summary and every block definitely lost where the
# program's own code allocated it (scripts/own-leaks.awk). Exits non-zero
# when there is any. The toolkit's own losses (fonts, themes, the engine's
# start) are counted in the summary but are not ours to fix.
#   scripts/leak-check.sh [binary]   (default: build/orvane)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/orvane}
close_window=${ORVANE_CLOSE_WINDOW:-build/tests/app/close_window}
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display") GDK_BACKEND=x11 HOME=$work/home
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

valgrind --leak-check=full --show-leak-kinds=definite --num-callers=40 \
  --log-file="$work/valgrind.%p.log" "$binary" &
app_pid=$!
window=$(timeout 180 xdotool search --sync --onlyvisible --name '^Orvane' | head -n1)
# The start page has loaded when the title is the page's own.
timeout 120 bash -c "until xdotool getwindowname $window | grep -q Playout; do sleep 0.5; done"
"$close_window" "$window"
status=0
wait "$app_pid" || status=$?
log=$work/valgrind.$app_pid.log
app_pid=
echo "the program ended with status $status"
sed -n '/LEAK SUMMARY/,/suppressed/p' "$log"
ours=$(awk -f scripts/own-leaks.awk "$log")
if [[ -n $ours ]]; then
  echo "definitely lost by the program's own code:"
  echo "$ours"
  exit 1
fi
echo "nothing definitely lost by the program's own code"
