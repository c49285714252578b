#!/usr/bin/env bash
# Sets up, builds and starts the game; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/tumble "$@"
