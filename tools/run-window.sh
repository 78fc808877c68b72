#!/usr/bin/env bash
# Opens the game in a window, or says how to play without one.
set -eu
build=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: play headless instead with $build/velmora --headless SCRIPT (see README, 'Headless play')."
  exit 0
fi
exec "$build/velmora"
