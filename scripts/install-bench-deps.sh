#!/usr/bin/env bash
# What `make bench` needs beyond building and testing: XTest for the key
# presses of the watcher.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" libxtst-dev
