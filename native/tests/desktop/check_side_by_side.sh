#!/usr/bin/env bash
# Installs each product of the build into a prefix of its own and checks that
# no file is installed by two of them, so their packages install side by side.
# Usage: check_side_by_side.sh BUILD_DIR KEY...
set -euo pipefail
build=$1
shift
(($# >= 2)) || { echo "one product only: nothing to compare"; exit 0; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for key in "$@"; do
  cmake --install "$build" --component "$key" --prefix "$scratch/$key" >/dev/null
  (cd "$scratch/$key" && find . -type f) | sed "s|^|$key |" >>"$scratch/files"
done
shared=$(awk '{ owners[$2] = owners[$2] " " $1 } END { for (f in owners) if (split(owners[f], o, " ") > 1) print f ":" owners[f] }' "$scratch/files")
if [[ -n $shared ]]; then
  echo "FAIL: files installed by more than one product:"
  echo "$shared"
  exit 1
fi
echo "$(wc -l <"$scratch/files") files of $# products, none in two"
