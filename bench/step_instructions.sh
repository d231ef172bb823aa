#!/usr/bin/env bash
# Our fixed step against the simulated world's own step, in instructions
# counted by valgrind (callgrind), the same on a busy machine as on an idle
# one: for each level, 11 races in one process from that level (seed 1, a
# fresh data folder), the instructions inside our whole fixed step
# (physics::Simulation::FixedStep) and inside Bullet's stepSimulation within
# it (the floor), their ratio, and both as shares of the whole run. About 30 s
# of valgrind per level.
#   bench/step_instructions.sh TREAD [LEVEL...]
set -euo pipefail
tread=${1:?usage: step_instructions.sh TREAD [LEVEL...]}
shift
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(2 8 5)

for level in "${levels[@]}"; do
  dir=$(mktemp -d)
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$tread" --headless --autoplay --races 11 --level "$level" --seed 1 --data-dir "$dir" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null |
    awk -v l="$level" '
      function n(s) { gsub(",", "", s); return s + 0 }
      /PROGRAM TOTALS/ { total = n($1) }
      /physics::Simulation::FixedStep\(float\)/ { ours = n($1) }
      /btDiscreteDynamicsWorld::stepSimulation\(/ { world = n($1) }
      END { printf "level %s: our step %.0f M, Bullet step %.0f M instructions, ratio %.3f (%.1f %% and %.1f %% of %.0f M)\n",
                   l, ours / 1e6, world / 1e6, ours / world, 100 * ours / total, 100 * world / total, total / 1e6 }'
  rm -rf "$dir" "$out"
done
