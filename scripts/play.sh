#!/usr/bin/env bash
# Builds Tread and starts the game. Extra arguments go to the program
# (try --help); relative paths in them mean the folder this is run from.
# Installs what is missing. TREAD_BUILD_DIR picks another build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TREAD_BUILD_DIR:-$root/build/release}"
bash "$root/scripts/install-deps.sh"
# Configured once; later the build itself re-runs CMake when a CMakeLists changes.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREAD_BENCH=OFF >/dev/null
fi
# Quiet when there is nothing to do; a real build shows its progress.
if ! cmake --build "$build" -j "$(nproc)" --target tread 2>&1 |
    { grep -v -e '^\[[0-9]*/[0-9]*\] Re-checking globbed directories' -e '^ninja: no work to do\.$' || true; }; then
  exit 1
fi
exec "$build/app/tread" "$@"
