#!/usr/bin/env bash
# Runs every fuzz harness in fuzz/ under libFuzzer (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer) for SECONDS each
# (default 60). New inputs are kept in build/fuzz/corpus/<name>/, inputs that
# crash in build/fuzz/crashes/<name>/. Copy a crash input into
# fuzz/corpus/<name>/ with its fix: the test command replays that folder.
#   scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(text_forms format remote_config analytics store store_open utf8_layout font image)
fi
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, got '$seconds'" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh clang libclang-rt-14-dev

dir=build/fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Warnings are the normal build's business; clang's own extra ones must not
# stop a fuzz run.
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTREAD_FUZZ=ON -DTREAD_WERROR=OFF -DTREAD_BENCH=OFF "${launcher[@]}" >/dev/null
targets=()
for name in "${harnesses[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for name in "${harnesses[@]}"; do
  corpus="$dir/corpus/$name"
  crashes="$dir/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  seeds=(fuzz/corpus/"$name")
  # A real font gives the loader something to take apart.
  if [ "$name" = font ] && [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]; then
    mkdir -p "$dir/seeds/font"
    cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$dir/seeds/font/"
    seeds+=("$dir/seeds/font")
  fi
  echo "== $name: $seconds s =="
  if ! "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" 2>"$dir/$name.log"; then
    failed+=("$name")
    tail -n 40 "$dir/$name.log"
  else
    grep -E "^stat::number_of_executed_units|^Done" "$dir/$name.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: found problems in: ${failed[*]} (inputs in $dir/crashes/, logs in $dir/*.log)" >&2
  exit 1
fi
echo "fuzz.sh: nothing found in ${harnesses[*]}"
