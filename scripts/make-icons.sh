#!/usr/bin/env bash
# Draws the desktop icons again (packaging/icons/tread-<size>.png) with the
# game's own art; run it when the car or the dirt tile changes looks, and
# commit the pictures. Works on a server (SDL's offscreen driver).
set -euo pipefail
source "$(dirname "$0")/build-game.sh"
build_game tread_icon
SDL_VIDEODRIVER=offscreen "$build/packaging/tread_icon" "$root/packaging/icons"
