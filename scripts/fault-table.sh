#!/usr/bin/env bash
# Applies each fault below, on its own, to a scratch copy of the tree, runs
# the test suite (the fuzz targets aside) and prints which tests failed and
# how long the run took, as the rows of a Markdown table. Every fault must
# fail at least one test, and the one named for it; the last column says
# whether it did.
#   scripts/fault-table.sh [revision]   (default: the working tree as it is)
#   FAULTS="relay accelerators" scripts/fault-table.sh   (only these)
#   TESTS='^app\.(menu|refusals)$' scripts/fault-table.sh  (only the tests ctest -R picks)
#   SKIP='^app\.window_flood$' scripts/fault-table.sh      (not the tests this picks)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d /tmp/orvane-faults.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

if (($#)); then
  git -C "$root" archive "$1" | tar -x -C "$scratch"
else
  tar -C "$root" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . |
    tar -x -C "$scratch"
fi
# The tests' node modules are not in the repository.
for modules in inicio/tests/node_modules native/tests/app/node_modules; do
  [[ -d $scratch/$modules ]] || cp -a "$root/$modules" "$scratch/$modules"
done
# A fault may leave a name unused; warnings are not what is measured here.
cmake -S "$scratch/native" -B "$scratch/build" -G Ninja -DORVANE_WERROR=OFF >/dev/null
cmake --build "$scratch/build" -j6 >/dev/null

# One fault: its name, the file, a perl substitution on the whole file, and
# a pattern of the test names of which one must fail.
fault() {
  local name=$1 file=$2 substitution=$3 expected=$4
  if [[ -n ${FAULTS:-} && " $FAULTS " != *" $name "* ]]; then return; fi
  cp "$scratch/$file" "$scratch/original"
  perl -0pi -e "$substitution" "$scratch/$file"
  if cmp -s "$scratch/$file" "$scratch/original"; then
    echo "| $name | (the fault did not apply to $file) | no | - |"
    return
  fi
  local failed="(none)" seconds=-
  if ! cmake --build "$scratch/build" -j6 >"$scratch/build.log" 2>&1; then
    failed="(the build failed)"
  else
    local started=$SECONDS
    (cd "$scratch/build" && ctest -E "^fuzz${SKIP:+|$SKIP}" ${TESTS:+-R "$TESTS"} -j4 --timeout 300 \
      >"$scratch/ctest.log" 2>&1) || true
    seconds=$((SECONDS - started))
    local list
    # A test whose fixture failed is listed as not run.
    list=$(sed -n '/The following tests FAILED:/,$p' "$scratch/ctest.log" |
      sed -nE 's/^\s*[0-9]+ - (\S+) \(Not Run\).*/\1 (not run)/p; t; s/^\s*[0-9]+ - (\S+).*/\1/p' |
      sort -u | paste -sd',' | sed 's/,/, /g')
    [[ -n $list ]] && failed=$list
  fi
  local named=no
  grep -qE "$expected" <<<"$failed" && named=yes
  echo "| $name | $failed | $named | $seconds |"
  cp "$scratch/original" "$scratch/$file"
}

echo "| fault | tests that failed | named test failed | seconds |"
echo "|---|---|---|---|"
fault status-4xx native/src/http_get.cpp \
  's/status_ >= 400 && status_ <= 599/status_ >= 500 && status_ <= 599/' 'Probe|Hostile'
fault commands-anywhere native/shell/src/permissions.cpp \
  's/(\n  for \(const auto& entry : entries_\) \{)/\n  if (!is_page_operation(operation)) return Decision::allowed;$1/' \
  'Permissions\.ProgramCommands'
fault undeclared-commands native/shell/src/permissions.cpp \
  's/return local \? Decision::undeclared : Decision::refused;/return local ? Decision::allowed : Decision::refused;/' \
  'Permissions\.ANameNothingDeclares|CommandBridge\.AnswersEveryCall'
fault probe-ceiling native/src/http_get.cpp \
  's/\n\s*options\.set\(CURLOPT_TIMEOUT_MS,[^\n]*//' 'Hostile|ProbeOfServer|NameLookup'
fault unguarded-entry native/shell/gtk/gtk_timer.cpp \
  's/guarded\(\[&\] \{ action\(\); \}\);/action();/' 'GlibEventLoop'
fault relay native/shell/gtk/gtk_bridge.cpp \
  's/relay_script(\(\))?, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, world\.c_str\(\),\s*allow_list\)/relay_script$1, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, world.c_str(), nullptr)/;
   s/if \(!url \|\| ![^\n]*\) return;(\n\s*if \(window\.bridge_token)/if (!url) return;$1/' \
  'app\.refusals'
fault saving inicio/index.html \
  's/gravarLista\(\[\.\.\.lerLista\(\)\.filter\(\(r\) => r\.base !== registro\.base\), registro\]\)/gravarLista([registro])/' \
  'start_page'
fault label-punctuation native/src/window_label.cpp \
  "s/      characters \\+= '-';\\n//" 'WindowLabel'
fault asset-keys native/tools/embed_assets.cpp \
  's/Entry entry\{"\/" \+ fs::relative/Entry entry{fs::relative/' 'Asset|app\.local_origin'
fault accelerators native/shell/gtk/gtk_menu.cpp \
  's/return "win\.menu-item\("/return "app.menu-item("/' 'app\.menu'
fault watchdog-patience native/shell/include/shell/watchdog.hpp \
  's/patience = std::chrono::seconds\(15\)/patience = std::chrono::seconds(15) * 1000/' \
  'Watchdog\.'
fault restart-budget native/shell/src/retry.cpp \
  's/recent_\.size\(\) >= limit_/recent_.size() > limit_/' 'RestartBudget\.|Recovery\.Restarts'
fault backoff-kept native/shell/include/shell/retry.hpp \
  's/void reset\(\) \{ failures_ = 0; \}/void reset() {}/' 'Backoff\.|Recovery\.Pauses'
fault restart-address native/shell/src/recovery.cpp \
  's/page_shown_ \|\| page_loading_ \? std::string_view\(address_\) : current/current/' \
  'Recovery\.ARestartLoads'
fault storage-decision native/shell/src/storage_guard.cpp \
  's/measure\.stored > page_storage_limit/measure.stored <= page_storage_limit/' \
  'StorageGuard\.Clears'
fault load-bound native/shell/include/shell/load_bound.hpp \
  's/answer_bound = std::chrono::seconds\(20\)/answer_bound = std::chrono::seconds(20) * 1000/' \
  'LoadBound\.'
fault other-site-as-server native/shell/src/recovery.cpp \
  's/reason == RecoveryReason::unreachable && origin_of\(address\) != server_/false/' \
  'Recovery\.AnotherSite'
fault dialog-gap native/shell/src/takeover.cpp \
  's/return up_ \|\| \(closed_at_ && now - \*closed_at_ < dialog_loop_gap\);/return up_;/' \
  'ScriptDialogHold'
fault takeover-held native/shell/src/takeover.cpp \
  's/if \(held\) \{/if (false) {/' 'Takeover\.EndsAHeldPage'
fault takeover-deadline native/shell/src/takeover.cpp \
  's/return deadline_ && now >= \*deadline_;/return deadline_ && now == Clock::time_point::min();/' 'Takeover\.EndsAPage'
fault announced-size native/shell/src/download_policy.cpp \
  's/room_for\(request\.announced,/room_for(0,/' 'DownloadPolicy\.RefusesInItsOrder'
fault download-gesture native/shell/src/download_policy.cpp \
  's/< download_gesture_span/<= download_gesture_span/' 'DownloadPolicy\.RefusesInItsOrder'
fault download-count native/shell/src/download_policy.cpp \
  's/running_ >= max_running_downloads/running_ > max_running_downloads/' \
  'DownloadPolicy\.(RefusesInItsOrder|CountsRunning)'
fault one-question native/shell/src/download_policy.cpp \
  's/request\.window_to_ask_in && !request\.question_up/request.window_to_ask_in/' \
  'DownloadPolicy\.RefusesInItsOrder'
fault download-address native/shell/src/download_policy.cpp \
  's/if \(!may_download_from\(request\.source\)\) return DownloadStart::refuse_address;\n//' \
  'DownloadPolicy\.RefusesInItsOrder'
fault space-step native/shell/src/download_policy.cpp \
  's/received - checked_at_ < free_space_check_step/received < free_space_check_step/' \
  'FreeSpaceChecks'
fault window-cap native/shell/include/shell/window_limit.hpp \
  's/return open < max_open_windows;/return open <= max_open_windows;/' 'WindowLimit'
fault shown-schemes native/shell/src/shown_addresses.cpp \
  's/\{"http", "https",/{"http", "https", "file",/' 'ShownAddresses'
fault relay-pattern native/shell/src/page_pattern.cpp \
  's/Origin\{origin\.scheme, origin\.host, std::nullopt\}\.serialise\(\)/origin.serialise()/' \
  'PagesPattern'
fault program-navigation native/shell/src/program_navigation.cpp \
  's/  if \(!pending\(now\)\) \{/  if (!pending(now) || true) {/' 'ProgramNavigation|app\.menu_wins'
fault popup-schemes native/shell/gtk/gtk_window.cpp \
  's/  if \(!engine_may_show\(\*url\)\) \{/  if (false) {/' 'app\.local_files'
fault page-fight native/shell/src/program_navigation.cpp \
  's/  page_ended_ = true;\n  return true;/  return false;/' 'ProgramNavigation\.EndsAPage|app\.menu_wins'
