#!/usr/bin/env bash
# Builds Tread and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-includes.sh

jobs=$(nproc)

run_variant() {
  local name=$1; shift
  local dir="build/test-$name"
  echo "== $name build =="
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

# The audio mixer's thread, under ThreadSanitizer (first, so the run ends on
# the whole suite's summary).
echo "== thread sanitizer (audio) =="
cmake -S . -B build/test-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTREAD_TSAN=ON -DTREAD_BENCH=OFF -DTREAD_WERROR=ON >/dev/null
cmake --build build/test-tsan -j "$jobs" --target test_engine_audio
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}" build/test-tsan/tests/test_engine_audio

# The browser build: its unit tests under Node.js, the same tracks and races
# as the desktop, and a phone's session in Chromium (after the release build,
# whose program it compares with).
web_stage() {
  echo "== web (browser build) =="
  bash scripts/web-test.sh
}

# Warnings are errors here (CI runs this), not in a user's own build. The
# normal variant is the optimised build a packager makes, so -O3's warnings
# are met here first.
run_variant release -DCMAKE_BUILD_TYPE=Release -DTREAD_WERROR=ON
web_stage
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  run_variant sanitize -DCMAKE_BUILD_TYPE=Debug -DTREAD_SANITIZE=ON -DTREAD_BENCH=OFF -DTREAD_WERROR=ON
