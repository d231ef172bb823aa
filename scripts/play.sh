#!/usr/bin/env bash
# Builds Tread and starts the game. Extra arguments go to the program
# (try --help); relative paths in them mean the folder this is run from.
# Installs what is missing. TREAD_BUILD_DIR picks another build folder.
set -euo pipefail
source "$(dirname "$0")/build-game.sh"
build_game tread
exec "$build/app/tread" "$@"
