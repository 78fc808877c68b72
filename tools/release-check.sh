#!/usr/bin/env bash
# Builds the program the way a packager does, Release, in a folder of its own, with
# warnings as errors, and plays every headless script of the tests on it: the -O3 build
# must build and play the same games as the developers' build.
#
#   tools/release-check.sh [BUILD_DIR] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-release}
jobs=${2:-$(nproc)}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
log="$build/release-check.log"
if ! cmake --build "$build" -j "$jobs" --target velmora >"$log" 2>&1; then
  cat "$log"
  echo "release check: the Release build failed" >&2
  exit 1
fi

failed=0
for script in tests/scripts/*.vscript; do
  name=$(basename "$script" .vscript)
  work="$PWD/$build/release-check/$name"
  mkdir -p "$work"
  if ! cmake -Wno-dev -DBIN="$PWD/$build/velmora" -DSCRIPT="$PWD/$script" -DWORK="$work" \
      -P tests/run_script.cmake >"$work.log" 2>&1; then
    cat "$work.log"
    echo "release check: $name failed on the Release build" >&2
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "release check: the Release build plays every test script"
exit $failed
