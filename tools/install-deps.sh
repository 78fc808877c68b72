#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested.
# Only what is missing is installed, so a second run is quick and offline.
set -eu
packages=(
  cmake make g++ pkg-config clang
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev python3
  libsimpleini-dev libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  fonts-dejavu-core xvfb xauth xdotool libx11-dev libxtst-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
