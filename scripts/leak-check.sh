#!/usr/bin/env bash
# Starts the program under valgrind on a private X server, waits for its
# window, quits it with Ctrl+Q and prints valgrind's leak summary. Exits
# non-zero when any block is definitely lost in the UI process.
#   scripts/leak-check.sh [binary]   (default: build/orvane)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/orvane}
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

valgrind --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --error-exitcode=3 --num-callers=30 --log-file="$work/valgrind.log" "$binary" &
app_pid=$!
window=$(timeout 180 xdotool search --sync --name '^Orvane' | head -n1)
# The start page has loaded when the title is the page's own.
timeout 120 bash -c "until xdotool getwindowname $window | grep -q Playout; do sleep 0.5; done"
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
status=0
wait "$app_pid" || status=$?
app_pid=
sed -n '/LEAK SUMMARY/,/suppressed/p' "$work/valgrind.log"
grep -B2 -A25 'definitely lost in' "$work/valgrind.log" || true
echo "exit status $status"
exit "$status"
