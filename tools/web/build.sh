#!/usr/bin/env bash
# Builds the game for the browser into a folder of static files (make web):
#
#   tools/web/build.sh JOBS NATIVE_BUILD WEB_BUILD
#
# The libraries come from the cache that tools/web/libs.sh fills (built once); the icons are
# painted by the game's own icon tool from the native build; the site is WEB_BUILD/site.
set -euo pipefail
jobs=${1:-6}
native=${2:-build}
out=${3:-build-web}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Debian's node does not look in Debian's own folder of node modules (acorn, for emcc).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

command -v emcmake >/dev/null || { echo "web: emcmake is missing (Debian's emscripten; make deps)" >&2; exit 1; }
libs=$(bash "$root/tools/web/libs.sh" "$jobs")

mkdir -p "$out/icons"
"$native/velmora_export_icon" 192 "$out/icons/icon-192.png" 512 "$out/icons/icon-512.png"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$out/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$out" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_WASM_LIBS="$libs" -DVELMORA_ICON_DIR="$(cd "$out/icons" && pwd)" >/dev/null
else
  # The libraries' folder changes with their versions or recipe.
  cmake "$out" -DVELMORA_WASM_LIBS="$libs" >/dev/null
fi
cmake --build "$out" -j "$jobs"
