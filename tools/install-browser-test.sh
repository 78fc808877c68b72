#!/usr/bin/env bash
# The browser test's node packages: puppeteer-core at the version that tests/web's lock
# file pins, installed with its browser download off (it drives Debian's Chromium, which
# install-deps.sh installs with Node and npm). A second run changes nothing and needs no
# network.
set -eu
web="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
stamp="$web/node_modules/.velmora-lock"
if ! cmp -s "$web/package-lock.json" "$stamp"; then
  echo "Installing the browser test's node packages (tests/web/package-lock.json)"
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$stamp"
fi
