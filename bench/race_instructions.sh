#!/usr/bin/env bash
# Instructions a race costs, counted by valgrind (cachegrind without its cache
# model): the same on a busy machine as on an idle one, so two builds compare
# exactly where wall and CPU times move by tens of percent. For each level:
# one race in its own process (start-up included) and a warm race (the
# difference between 11 races and 1 in one process, over 10), seed 1, fresh
# data folders. About 3 s of valgrind per race.
#   bench/race_instructions.sh TREAD [LEVEL...]
set -euo pipefail
tread=${1:?usage: race_instructions.sh TREAD [LEVEL...]}
shift
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(2 8 5)

count() {  # count RACES LEVEL: instructions of one process
  local dir
  dir=$(mktemp -d)
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$tread" --headless --autoplay --races "$1" --level "$2" --seed 1 --data-dir "$dir" 2>&1 >/dev/null |
    awk '/I *refs:/ { gsub(",", "", $NF); print $NF }'
  rm -rf "$dir"
}

for level in "${levels[@]}"; do
  one=$(count 1 "$level")
  eleven=$(count 11 "$level")
  awk -v l="$level" -v a="$one" -v b="$eleven" \
    'BEGIN { printf "level %s: %.0f M instructions one race per process, %.0f M a warm race\n", l, a / 1e6, (b - a) / 10 / 1e6 }'
done
