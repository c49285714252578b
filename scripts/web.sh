#!/usr/bin/env bash
# Builds the browser build into build-web/ (the page in build-web/site) and serves it on
# loopback for trying: open the address it prints.
#   scripts/web.sh [--build-only] [--port N]
# The first run builds SDL2, Bullet and SQLite from Debian's source packages into
# build-web/deps (scripts/web-deps.sh, several minutes); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
serve=1
port=8016
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="${2:?--port expects a number}"; shift ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown argument '$1'; try --build-only or --port N" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh web
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
scripts/web-deps.sh "$root/build-web/deps"

flags=(-DCMAKE_BUILD_TYPE=Release -DTUMBLE_WEB_DEPS="$root/build-web/deps/prefix")
if [ "${CI:-}" = true ]; then flags+=(-DTUMBLE_WERROR=ON); fi
emcmake cmake -S . -B build-web -G Ninja "${flags[@]}" >/dev/null
cmake --build build-web --target tumble

site=build-web/site
cp web/index.html web/manifest.webmanifest web/icon.svg "$site/"
# The service worker's cache is named after this build, so a new build replaces the old one.
build_id="$(cat "$site/index.html" "$site/tumble.js" "$site/tumble.wasm" "$site/tumble.data" | sha1sum | cut -c1-12)"
sed "s/@BUILD@/$build_id/" web/sw.js >"$site/sw.js"

# The download a phone makes on its first visit, compressed as a server would send it.
total=0
for f in index.html tumble.js tumble.wasm tumble.data manifest.webmanifest icon.svg sw.js; do
  total=$((total + $(gzip -9c "$site/$f" | wc -c)))
done
echo "web: built $site (build $build_id); download $((total / 1024)) KiB compressed"
budget=$((8 * 1024 * 1024))
if [ "$total" -gt "$budget" ]; then
  echo "web: the download is over its 8 MiB budget" >&2
  exit 1
fi

if [ "$serve" = 1 ]; then
  echo "web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec node tests/web/serve.mjs "$site" "$port"
fi
