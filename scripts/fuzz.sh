#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (into build-fuzz/) and runs each for a
# bounded time: TUMBLE_FUZZ_SECONDS (default 50) apiece. A crash, a hang (10 s on one
# input), a leak or a failed check fails the run, with the input saved in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
seconds="${TUMBLE_FUZZ_SECONDS:-50}"

# run TARGET [FLAGS...] -- SEED_FOLDER...: new inputs go to build-fuzz/corpus/TARGET (kept
# between runs, and listed first so that libFuzzer writes there); the folders of kept inputs are only read.
run() {
  local target=$1 flags=()
  shift
  while [ "$1" != -- ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "build-fuzz/corpus/$target"
  local log="build-fuzz/$target.log"
  echo "fuzz: $target for $seconds s (log: $log)"
  if ! "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$target-" "${flags[@]}" "build-fuzz/corpus/$target" "$@" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: $target failed; the input that did it is saved as build-fuzz/$target-*" >&2
    return 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$log" || true
}

run stage_file_fuzz -max_len=65536 -- assets/stages fuzz/corpus/stage_file
run preferences_fuzz -- fuzz/corpus/preferences
