#!/usr/bin/env bash
# The desktop program and the browser build's program (under Node.js) print
# the same tracks and play the same races.
#   tests/web/parity.sh DESKTOP_TREAD NODE_TREAD_JS
set -euo pipefail
desktop=$1
web=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

same() {
  local what=$1; shift
  "$desktop" "$@" >"$work/desktop.txt" 2>"$work/desktop.err" || { echo "FAIL desktop: $what"; cat "$work/desktop.err"; failed=1; return; }
  node "$web" "$@" >"$work/web.txt" 2>"$work/web.err" || { echo "FAIL web: $what"; cat "$work/web.err"; failed=1; return; }
  # The summary's wall time and speed-up are the machine's, not the game's.
  sed -i 's/ wall=[^ ]* speedup=[^ ]*//' "$work/desktop.txt" "$work/web.txt"
  if ! cmp -s "$work/desktop.txt" "$work/web.txt"; then
    echo "FAIL $what differs (desktop, then web):"
    diff "$work/desktop.txt" "$work/web.txt" | head -20
    failed=1
    return
  fi
  echo "ok   $what ($(wc -l <"$work/web.txt") lines)"
}

for level in 1 2 3 4 5 6 7 8 9; do
  for seed in 1 2 3; do
    same "--print-track --level $level --seed $seed" --headless --print-track --level "$level" --seed "$seed"
  done
done
same "--autoplay --races 10 --seed 1" --headless --autoplay --races 10 --seed 1
same "--autoplay --races 10 --level 4 --seed 7 --anticipate 0.3" --headless --autoplay --races 10 --level 4 --seed 7 --anticipate 0.3

if [ "$failed" != 0 ]; then
  echo "parity: the browser build differs from the desktop"
  exit 1
fi
echo "parity: desktop and browser builds agree"
