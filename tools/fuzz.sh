#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each of them.
#
#   tools/fuzz.sh            each target for FUZZ_SECONDS seconds (default 60)
#   tools/fuzz.sh --ci       each target for a fixed number of runs from a fixed seed
#
# FUZZ_TARGETS picks targets (default: all five); FUZZ_BUILD the build folder (build-fuzz);
# JOBS the compile jobs (default: every processor).
# New inputs that reach new code stay in FUZZ_BUILD/corpus/<target>, so a later run goes on
# from there; the committed seeds in fuzz/corpus/<target> are only read. An input that
# breaks a promise is kept in FUZZ_BUILD/findings/<target>/ and fails the run.
set -eu
cd "$(dirname "$0")/.."
mode=time
[ "${1:-}" = "--ci" ] && mode=ci
build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"settings scores text script kept"}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null

# Runs for CI: the settings target parses a whole seeded bank several times per input, so
# it gets fewer.
ci_runs() {
  case $1 in
    settings) echo 3000 ;;
    *) echo 20000 ;;
  esac
}
dict() {
  case $1 in
    script) echo fuzz/script.dict ;;
    kept) echo fuzz/kept.dict ;;
    *) echo fuzz/ini.dict ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
printf '%-10s %10s %9s %8s\n' target runs seconds corpus
failed=0
passed=0
for t in $targets; do
  work="$build/corpus/$t"
  [ "$mode" = ci ] && work="$build/ci-corpus/$t" && rm -rf "$work"
  findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  log="$build/fuzz_$t.log"
  if [ "$mode" = ci ]; then
    limit=(-runs="$(ci_runs "$t")" -seed=1)
  else
    limit=(-max_total_time="$seconds")
  fi
  status=0
  "$build/fuzz_$t" "${limit[@]}" -timeout=10 -dict="$(dict "$t")" \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 || true)
  runs=$(echo "$done_line" | awk '{print $2}')
  secs=$(echo "$done_line" | awk '{print $5}')
  printf '%-10s %10s %9s %8s\n' "$t" "${runs:--}" "${secs:--}" "$(ls "$work" | wc -l)"
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz_$t failed (status $status); its log: $log" >&2
    grep -E '^broken:|^  |ERROR|SUMMARY|artifact' "$log" | head -20 >&2 || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
