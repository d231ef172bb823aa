#!/usr/bin/env bash
# Builds Tread and runs every test twice: a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer, side by side; the audio
# mixer's thread first, under ThreadSanitizer, and the browser build's tests
# before the desktop ones. Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-includes.sh

jobs=$(nproc)

build_variant() {
  local name=$1; shift
  local dir="build/test-$name"
  echo "== $name build =="
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The audio mixer's thread, under ThreadSanitizer, alone: its tests mix in
# real time, and the instrumented mixer falls behind on a crowded machine.
echo "== thread sanitizer (audio) =="
cmake -S . -B build/test-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTREAD_TSAN=ON -DTREAD_BENCH=OFF -DTREAD_WERROR=ON >/dev/null
cmake --build build/test-tsan -j "$jobs" --target test_engine_audio
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}" build/test-tsan/tests/test_engine_audio

# The browser build: its unit tests under Node.js, the same tracks and races
# as the desktop, and a phone's session in Chromium (after the release build,
# whose program it compares with, and before the desktop tests).
web_stage() {
  echo "== web (browser build) =="
  bash scripts/web-test.sh
}

# Warnings are errors here (CI runs this), not in a user's own build. The
# normal variant is the optimised build a packager makes, so -O3's warnings
# are met here first.
build_variant release -DCMAKE_BUILD_TYPE=Release -DTREAD_WERROR=ON
build_variant sanitize -DCMAKE_BUILD_TYPE=Debug -DTREAD_SANITIZE=ON -DTREAD_BENCH=OFF -DTREAD_WERROR=ON
# Alone, as the phone's session in the browser draws in real time.
web_stage

# The two builds' tests run side by side: the person sessions (tests/play)
# take a person's time on the wall clock in each, and so overlap instead of
# adding up. Each run writes its own log, shown whole when both are done
# (the sanitizers' last, so the output ends on the whole suite's summary).
# Between them the two runs have the machine for their other tests, a third
# for the quick release build and two thirds for the sanitizers' slow one,
# and each a slot more for each of its four sessions (they mostly wait, as a
# person does).
release_jobs=$((jobs / 3 + 4))
sanitize_jobs=$((jobs - jobs / 3 + 4))
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "== release and sanitize tests, side by side =="
(cd build/test-release && ctest --output-on-failure -j "$release_jobs" --timeout 900) >"$logs/release" 2>&1 &
release=$!
(cd build/test-sanitize &&
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  ctest --output-on-failure -j "$sanitize_jobs" --timeout 900) >"$logs/sanitize" 2>&1 &
sanitize=$!

failed=()
wait "$release" || failed+=(release)
wait "$sanitize" || failed+=(sanitize)
echo "== release tests =="
cat "$logs/release"
echo "== sanitize tests =="
cat "$logs/sanitize"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
