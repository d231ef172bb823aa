#!/usr/bin/env bash
# Builds Tread and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer; and the audio mixer's
# thread under ThreadSanitizer. Installs what is missing.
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

echo "== thread sanitizer (audio) build =="
cmake -S . -B build/test-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTREAD_TSAN=ON -DTREAD_BENCH=OFF -DTREAD_WERROR=ON >/dev/null
cmake --build build/test-tsan -j "$jobs" --target test_engine_audio
# Warnings are errors here (CI runs this), not in a user's own build. The
# normal variant is the optimised build a packager makes, so -O3's warnings
# are met here first.
build_variant release -DCMAKE_BUILD_TYPE=Release -DTREAD_WERROR=ON
build_variant sanitize -DCMAKE_BUILD_TYPE=Debug -DTREAD_SANITIZE=ON -DTREAD_BENCH=OFF -DTREAD_WERROR=ON

# The three runs go side by side: the person sessions (tests/play) take a
# person's time on the wall clock in each build, and run beside each other
# and the rest instead of one build's after the other's. Each run writes its
# own log, shown whole when all are done (the sanitizers' last, so the output
# ends on the whole suite's summary).
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "== tests: thread sanitizer (audio), release and sanitize, side by side =="
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}" build/test-tsan/tests/test_engine_audio >"$logs/tsan" 2>&1 &
tsan=$!
(cd build/test-release && ctest --output-on-failure -j "$jobs" --timeout 900) >"$logs/release" 2>&1 &
release=$!
(cd build/test-sanitize &&
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  ctest --output-on-failure -j "$jobs" --timeout 900) >"$logs/sanitize" 2>&1 &
sanitize=$!

status=0
failed=()
wait "$tsan" || { status=1; failed+=("thread sanitizer (audio)"); }
wait "$release" || { status=1; failed+=(release); }
wait "$sanitize" || { status=1; failed+=(sanitize); }
echo "== thread sanitizer (audio) tests =="
cat "$logs/tsan"
echo "== release tests =="
cat "$logs/release"
echo "== sanitize tests =="
cat "$logs/sanitize"
if [[ $status -ne 0 ]]; then
  echo "failed: ${failed[*]}" >&2
fi
exit $status
