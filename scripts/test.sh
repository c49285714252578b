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
# The catalogue checks: every stage file loads, fails untouched and clears with its solution
# at every release moment.
# Physics is deterministic per build, and the stages are tuned on the optimised one; the
# sanitizer build plays stages in the suite above.
if [ "${TUMBLE_SANITIZE:-0}" != 1 ]; then ./stagecheck; fi
