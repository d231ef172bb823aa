#!/usr/bin/env bash
# Installs the Debian packages Tread builds and tests with, and any extra
# packages named as arguments (scripts/fuzz.sh asks for clang). Idempotent:
# does nothing when every package is already there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbullet-dev
  libsdl2-dev libgl-dev libgles-dev libegl-dev mesa-utils libgl1-mesa-dri
  libsqlite3-dev
  nlohmann-json3-dev
  libcli11-dev
  libfmt-dev libfast-float-dev
  libstb-dev libfreetype-dev fonts-dejavu-core
  xvfb xauth
  desktop-file-utils appstream help2man dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
