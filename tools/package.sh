#!/usr/bin/env bash
# Makes the Debian package: the Release build of tools/release-check.sh (which must play
# every test script first), the icons and the documents, then CPack. Prints the
# package's path.
#
#   tools/package.sh [BUILD_DIR] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-release}
jobs=${2:-$(nproc)}

bash tools/release-check.sh "$build" "$jobs"
cmake --build "$build" -j "$jobs" --target velmora_icons velmora_docs >"$build/package.log" 2>&1 ||
  { cat "$build/package.log"; exit 1; }
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB >>package.log 2>&1) || { cat "$build/package.log"; exit 1; }
ls "$PWD/$build"/velmora_*.deb
