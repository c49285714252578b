#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with TUMBLE_SANITIZE=1).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${TUMBLE_SANITIZE:-0}" = 1 ]; then
  dir=build-sanitize
  flags=(-DTUMBLE_SANITIZE=ON -DTUMBLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
else
  dir=build
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
if [ "${CI:-}" = true ]; then flags+=(-DTUMBLE_WERROR=ON); fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
