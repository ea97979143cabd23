#!/usr/bin/env bash
# What `make bench` needs beyond building and testing: XTest for the key
# presses of the watcher, gnuplot for the soak's plot.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" libxtst-dev gnuplot-nox
