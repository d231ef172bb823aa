#!/usr/bin/env bash
# Plays RACES races (default 1000) headless in one process with the autopilot
# and prints, every 100 races, the process's memory (RSS), its open files and
# the size of each file in its data folder, then what the next launch finds
# there. A long run shows what grows. DATA_DIR (default: a fresh temporary
# folder, removed afterwards) puts the run on a small or nearly full disk.
# Not part of the tests: a soak takes minutes. Builds like scripts/play.sh
# (TREAD_BUILD_DIR picks another build folder); SOAK_SEED picks the seed.
#   scripts/soak.sh [RACES] [DATA_DIR]
set -euo pipefail
source "$(dirname "$0")/build-game.sh"
races=${1:-1000}
data=${2:-}
seed=${SOAK_SEED:-1}
case "$races" in
  ''|*[!0-9]*|0) echo "soak.sh: RACES must be a whole number from 1, got '$races'" >&2; exit 2 ;;
esac

build_game tread
tread="$build/app/tread"

work=$(mktemp -d "${TMPDIR:-/tmp}/tread-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -z "$data" ]; then data="$work/data"; fi
mkdir -p "$data"

# One line of what the running process holds and what its folder takes.
report() {
  local race=$1 pid=$2 rss files sizes="" f
  rss=$(awk '/^VmRSS:/ {print $2 " " $3}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] || rss="(exited)"
  files=$( (find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null || true) | wc -l)
  for f in "$data"/*; do
    [ -f "$f" ] && sizes+=" $(basename "$f")=$(stat -c %s "$f")"
  done
  echo "soak race $race: rss $rss, open files $files, data${sizes:- (empty)}"
}

mkfifo "$work/races"
"$tread" --headless --autoplay --races "$races" --seed "$seed" --data-dir "$data" >"$work/races" &
pid=$!
won=0
while IFS= read -r line; do
  case "$line" in
    race\ *)
      n=${line#race }
      n=${n%% *}
      [[ "$line" == *" result=won "* ]] && won=$((won + 1))
      if (( n % 100 == 0 )); then report "$n" "$pid"; fi
      ;;
    summary*) echo "soak $line" ;;
  esac
done <"$work/races"
rc=0
wait "$pid" || rc=$?
echo "soak: tread exited with $rc after $won won race(s) (level $((won + 1)) when the folder started fresh); the next launch finds:"
"$tread" --headless --frames 1 --scene Main --data-dir "$data" 2>&1 | grep -E '^scene|error' || true
exit "$rc"
