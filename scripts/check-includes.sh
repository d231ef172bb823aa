#!/usr/bin/env bash
# Arrows point one way: app -> content -> game -> util -> engine. Fails when a
# lower layer includes a header of a layer above it, or code outside the
# engine includes an engine internal header. Inside the engine, text (UTF-8,
# markup) stands on math alone, so the log and drawing can both use it.
set -uo pipefail
cd "$(dirname "$0")/.."

status=0
check() {
  local layer=$1 forbidden=$2
  local found
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($forbidden)/" "$layer" \
            --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' || true)
  if [[ -n "$found" ]]; then
    echo "$layer/ must not include from $forbidden:" >&2
    echo "$found" >&2
    status=1
  fi
}

check engine 'util|game|content|app'
check util 'game|content|app'
check game 'content|app'
check content 'app'
check engine/text 'engine/(core|time|input|log|app|render|ui|physics|storage|services|audio)'

# Engine internals (engine/<subsystem>/internal/) are for the engine itself.
for layer in util game content app; do
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]engine/[a-z0-9_/]*internal/" "$layer" \
            --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' || true)
  if [[ -n "$found" ]]; then
    echo "$layer/ must not include engine internals:" >&2
    echo "$found" >&2
    status=1
  fi
done

if [[ $status -eq 0 ]]; then echo "include layers: ok"; fi
exit $status
