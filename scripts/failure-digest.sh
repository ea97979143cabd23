#!/usr/bin/env bash
# What each test of a ctest tree's last run failed on, a few lines apiece, so
# that the tail of a long log says why and not only which.
# usage: scripts/failure-digest.sh build-folder [lines-per-test]
set -euo pipefail
tree=$1 lines=${2:-12}
failed=$tree/Testing/Temporary/LastTestsFailed.log
log=$tree/Testing/Temporary/LastTest.log
[[ -s $failed && -f $log ]] || exit 0
# ctest ends the list without a newline.
while IFS=: read -r _ name || [[ -n ${name:-} ]]; do
  echo "--- $name"
  awk -v name="$name" -v lines="$lines" '
    function keep(line) { if (kept < lines) print line; kept++ }
    # A test'"'"'s block: its "N/M Test: name" line, a header, the output
    # between a rule and "<end of output>", then its time and status.
    /^[0-9]+\/[0-9]+ Test: / { ours = substr($0, index($0, ": ") + 2) == name; part = ours; next }
    !ours { next }
    part == 1 && /^-+$/ { part = 2; next }
    part == 2 && /^<end of output>$/ { part = 3; next }
    part == 3 && /^Test time = / { took = $0 }
    part != 2 { next }
    # node --test (TAP): each "not ok" with its message, not its stack.
    /^ *not ok / { tap = 1; keep($0); next }
    tap && /^ *(duration_ms:|failureType:|---$|$)/ { next }
    tap && /^ *(stack: |\.\.\.$)/ { tap = 0; next }
    tap { keep($0); next }
    # GoogleTest: where an expectation failed, and what it saw.
    /: Failure$/ { gtest = 4 }
    gtest > 0 { keep($0); gtest--; next }
    { last[n++ % 6] = $0 }
    END {
      # Nothing recognised: the last lines it printed say most.
      if (!kept) for (i = (n > 6 ? n - 6 : 0); i < n; i++) print last[i % 6]
      else if (kept > lines) print "    (" kept - lines " more lines in " FILENAME ")"
      gsub(/  +/, " ", took)
      if (took != "") print "  " took
    }
  ' "$log"
done <"$failed"
