#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test on that build. Any report ends the run that made it, so the test fails.
#
#   tools/sanitize-test.sh [BUILD_DIR] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${2:-$(nproc)}

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Without _FORTIFY_SOURCE: its checked calls are ones the sanitizer does not look into.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_REQUIRE_TESTS=ON \
  -DVELMORA_HARDENING=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"

# Leaks count as faults too. The tests' scratch folders go under the build folder so that
# this run never shares them with a plain test run on the same machine.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TMPDIR="$PWD/$build/tmp"
mkdir -p "$TMPDIR"
status=0
# The browser test plays the WebAssembly build, which no sanitizer instruments; the plain
# suite runs it.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^(window|web|gpu)\.' || status=$?

# The window and GPU tests run the game on an X server, whose GL drivers are loaded and
# unloaded by the system libraries and leave allocations behind at exit that cannot even be
# named (the leak checker's own walk of them crashes). Every other sanitizer check stays on.
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -R '^(window|gpu)\.' || status=$?
exit $status
