#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh --build-only) and runs its tests in Debian's
# headless chromium, driven by puppeteer-core (pinned in tests/web/package-lock.json,
# installed into build-web/npm). When the web tools cannot be installed here, says so and
# skips without failing; a build or a test that fails, fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
skip() {
  echo "web-test: SKIPPED, the browser tests did not run: $*"
  exit 0
}

scripts/setup.sh web || skip "the web build's Debian packages (emscripten, chromium...) cannot be installed"
npm_dir=build-web/npm
mkdir -p "$npm_dir"
if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
  # No install scripts: puppeteer-core drives the chromium we have and downloads nothing.
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
    skip "puppeteer-core could not be installed from the npm registry"
fi

scripts/web.sh --build-only
# The tests run from beside their node_modules.
cp tests/web/*.mjs "$npm_dir/"
TUMBLE_ROOT="$root" node --test --test-reporter=tap "$npm_dir/browser_test.mjs"
