#!/usr/bin/env bash
# Builds Tread and starts the game. Extra arguments go to the program
# (try --help). Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREAD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target tread
exec build/release/app/tread "$@"
