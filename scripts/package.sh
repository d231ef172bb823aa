#!/usr/bin/env bash
# Builds the Debian package of the game: an optimised build of the program
# (no tests, no benchmarks), installed under /usr into the package by CPack,
# its dependencies read from the program (dpkg-shlibdeps). Installs what is
# missing. The package lands in the build folder, build/package unless
# TREAD_BUILD_DIR names another; install it with
#   sudo apt-get install ./build/package/tread_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TREAD_BUILD_DIR:-$root/build/package}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREAD_BENCH=OFF >/dev/null
# What the package holds and nothing more (CMAKE_BUILD_PARALLEL_LEVEL sets the jobs).
cmake --build "$build" --target tread tread_man
rm -f "$build"/tread_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tread_*.deb)
echo "wrote $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
