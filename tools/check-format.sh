#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the game differs from what clang-format makes of
# it with the repository's .clang-format. Mend with: clang-format -i FILE ...
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format check: clang-format is missing (make deps installs it)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests support bench fuzz soak tools -name '*.cpp' -o -name '*.h')
fi
differing=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differing+=("$f")
done
if [ ${#differing[@]} -gt 0 ]; then
  printf 'format check: %s differs from clang-format\n' "${differing[@]}"
  echo "format check: run clang-format -i on the files above"
  exit 1
fi
echo "format check: ${#files[@]} files as clang-format writes them"
