#!/usr/bin/env bash
# Time from launching `tread` in a window to its first finished frame on the
# screen (the first buffer swap), measured from outside: a preloaded shim
# (first_frame_shim.c) notes the time of the first swap and ends the run.
# Each run starts on a fresh data folder. Prints every run's milliseconds,
# then the median and the slowest.
#   DISPLAY=:N bench/first_frame.sh TREAD[,TREAD2...] [RUNS] [-- TREAD_OPTIONS...]
# With several programs (comma-separated) the runs take turns, one of each
# in every round, so a shared machine's load changes reach all of them alike;
# one result line per program, in the order given.
set -euo pipefail
list=${1:?usage: first_frame.sh TREAD[,TREAD2...] [RUNS] [-- OPTIONS...]}
runs=${2:-20}
shift $(( $# >= 2 ? 2 : 1 ))
[ "${1:-}" = "--" ] && shift
: "${DISPLAY:?first_frame.sh needs an X display (Xvfb :N &, then DISPLAY=:N)}"
IFS=, read -r -a programs <<< "$list"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/shim.so" "$(dirname "$0")/first_frame_shim.c" -ldl

declare -A times
for _ in $(seq 1 "$runs"); do
  for i in "${!programs[@]}"; do
    rm -rf "$work/data" "$work/out"
    start=$(date +%s%N)
    TREAD_FIRST_FRAME_OUT="$work/out" LD_PRELOAD="$work/shim.so" \
      "${programs[$i]}" --data-dir "$work/data" "$@" >/dev/null 2>&1 || true
    [ -s "$work/out" ] || { echo "no frame came (is DISPLAY a running X server?)" >&2; exit 1; }
    times[$i]+="$(awk -v a="$start" -v b="$(cat "$work/out")" 'BEGIN { printf "%.1f", (b - a) / 1e6 }') "
  done
done
for i in "${!programs[@]}"; do
  [ "${#programs[@]}" -gt 1 ] && printf '%s: ' "${programs[$i]}"
  echo "${times[$i]}"
  printf '%s\n' ${times[$i]} | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "first frame: median %.1f ms, slowest %.1f ms, of %d runs\n", m, v[NR], NR }'
done
