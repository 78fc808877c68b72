#!/usr/bin/env bash
# Plays each script of tools/screenshots headless on a fresh data folder; the scripts write
# their pictures into docs/, so the README always shows the game as it is.
set -eu
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mkdir -p docs
for script in tools/screenshots/*.vscript; do
  data=$(mktemp -d)
  options=$(sed -n 's/^# options: *//p' "$script" | head -n 1)
  # shellcheck disable=SC2086
  if ! "$build/velmora" --headless "$script" --data-dir "$data" $options >/dev/null; then
    echo "screenshots: $script failed" >&2
    rm -rf "$data"
    exit 1
  fi
  rm -rf "$data"
  echo "screenshots: $(basename "$script" .vscript)"
done
