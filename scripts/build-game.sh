# Sourced by the scripts that run the game: installs what is missing and
# builds a target of it in $build (TREAD_BUILD_DIR, default build/release),
# configured once; later builds re-run CMake themselves when a CMakeLists
# changes. Quiet when there is nothing to do; a real build shows its progress.
#   source scripts/build-game.sh; build_game TARGET
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREAD_BUILD_DIR:-$root/build/release}"

build_game() {
  bash "$root/scripts/install-deps.sh"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREAD_BENCH=OFF >/dev/null
  fi
  if ! cmake --build "$build" -j "$(nproc)" --target "$1" 2>&1 |
      { grep -v -e '^\[[0-9]*/[0-9]*\] Re-checking globbed directories' -e '^ninja: no work to do\.$' || true; }; then
    exit 1
  fi
}
