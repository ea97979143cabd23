#!/usr/bin/env bash
# Lists the C and C++ files that differ from what clang-format makes of them
# under the repository's .clang-format, and fails if there is any. With file
# arguments, checks only those.
#   scripts/check-format.sh [file...]
set -euo pipefail
cd "$(dirname "$0")/.."
# Without it every file would look unformatted.
command -v clang-format >/dev/null || { echo "$0: clang-format is not installed (scripts/install-deps.sh)" >&2; exit 1; }
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.c' '*.h' '*.cpp' '*.hpp')
fi
differing=()
for file in "${files[@]}"; do
  [[ -f $file ]] || continue
  clang-format --style=file "$file" | cmp -s - "$file" || differing+=("$file")
done
if ((${#differing[@]})); then
  printf 'differs from .clang-format: %s\n' "${differing[@]}"
  echo "clang-format -i FILE rewrites one; ${#differing[@]} of ${#files[@]} files differ"
  exit 1
fi
echo "all ${#files[@]} files as .clang-format has them"
