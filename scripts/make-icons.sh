#!/usr/bin/env bash
# Draws the desktop icons again (packaging/icons/tread-<size>.png) with the
# game's own art; run it when the car or the dirt tile changes looks, and
# commit the pictures. Works on a server (SDL's offscreen driver).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TREAD_BUILD_DIR:-$root/build/release}"
bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREAD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target tread_icon
SDL_VIDEODRIVER=offscreen "$build/packaging/tread_icon" "$root/packaging/icons"
