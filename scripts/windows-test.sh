#!/usr/bin/env bash
# Runs the Windows build's tests (scripts/windows-build.sh) under Wine, on a
# private X server, with one wineserver for the whole run, and a Wine prefix
# of the build's own, made on the first run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WINDOWS_BUILD:-$root/build-windows}"
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

pids=()
server=""
cleanup() {
  local pid
  # The server ends the Wine processes of its prefix, its own clients, and
  # then itself; processes left without their server would hang on.
  if [[ -n $server ]]; then
    wineserver -k 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# The X server says which display it took once it is ready.
exec {display_fd}<> <(:)
# Large enough for the main window at scale 2.
Xvfb -displayfd "$display_fd" -screen 0 3840x2400x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 display <&"$display_fd"
export DISPLAY=":$display"

mkdir -p "$WINEPREFIX"
wineserver -f -p &
server=$!
# Ready once its socket is there: a Wine process started before would start
# a server of its own.
socket="$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))/socket"
for _ in $(seq 100); do
  compgen -G "/tmp/.wine-$(id -u)/$socket" >/dev/null || compgen -G "/tmp/wine-*/$socket" >/dev/null && break
  sleep 0.1
done
# Wine's own processes (services, the desktop) start with the prefix and
# then stay with the server: started here, they hold none of the tests'
# output open, which ctest waits to see closed.
# Sockets start a driver host of their own on first use: one probe here.
wineboot </dev/null >/dev/null 2>&1
wine "$build/tests/unit/unit_tests.exe" --gtest_list_tests </dev/null >/dev/null 2>&1
wine "$build/tests/probe/probe_tests.exe" --gtest_filter='TestarServidor.IgnoresOtherKeys' \
  </dev/null >/dev/null 2>&1

cd "$build"
dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}
dpi 96
status=0
# A connection to a listener that never accepts wedges Wine's socket service
# now and then (3 runs in 10 here), and the tests after it with it: that
# case runs on Linux, and is left to Windows itself.
wine_wedges='^HostileListener\.ThatNeverAcceptsIsATimeout$'
# Four at a time: with as many as the machine's processors, one wineserver
# for them all wedged now and then (2 runs in 3 on 15 processors), and the
# tests waiting on it with it; four held in every run tried.
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
ctest --output-on-failure --timeout 120 -j "${JOBS:-$jobs}" -E "$wine_wedges" "$@" || status=1
# The windows again at scale 2, unless the run was narrowed to other tests.
if [[ $# -eq 0 ]]; then
  dpi 192
  echo "At scale 2 (192 dots per inch):"
  ctest --output-on-failure --timeout 120 -R '^Win32Window\.' || status=1
  dpi 96
fi
exit "$status"
