#!/usr/bin/env bash
# Whole races, one per process, start-up included: for each level, the game
# time of `tread --headless --autoplay --races 1` over the process's wall time
# (and over its CPU time, user + system), median of RUNS runs with seeds
# 1..RUNS, each on a fresh data folder.
#   bench/race_process.sh TREAD [RUNS] [LEVEL...]
set -euo pipefail
tread=${1:?usage: race_process.sh TREAD [RUNS] [LEVEL...]}
runs=${2:-9}
shift 2 || shift $#
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(2 8 5)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for level in "${levels[@]}"; do
  walls=() cpus=()
  for seed in $(seq 1 "$runs"); do
    dir=$(mktemp -d)
    out=$( { TIMEFORMAT='TIME %3R %3U %3S'; time "$tread" --headless --autoplay --races 1 --level "$level" \
             --seed "$seed" --data-dir "$dir"; } 2>&1 )
    rm -rf "$dir"
    # The summary's in-process speedup times its wall gives the game seconds.
    game=$(awk '/^summary/ { for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
                             print f["wall"] * f["speedup"] }' <<<"$out")
    read -r wall user sys < <(awk '/^TIME/ { print $2, $3, $4 }' <<<"$out")
    walls+=("$(awk -v g="$game" -v w="$wall" 'BEGIN { print (w > 0 ? g / w : 0) }')")
    cpus+=("$(awk -v g="$game" -v u="$user" -v s="$sys" 'BEGIN { print (u + s > 0 ? g / (u + s) : 0) }')")
  done
  printf 'level %s: %.0fx real time (wall), %.0fx (CPU), median of %s\n' "$level" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${cpus[@]}" | median)" "$runs"
done
