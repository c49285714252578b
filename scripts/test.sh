#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
dir=build
if [ "${TUMBLE_SANITIZE:-0}" = 1 ]; then dir=build-sanitize; fi
cd "$dir"
ctest --output-on-failure -j "$(nproc)" "$@"
# The catalogue checks: every stage file loads, fails untouched and clears with its solution.
./stagecheck
