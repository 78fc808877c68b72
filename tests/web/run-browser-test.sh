#!/bin/sh
# Runs the browser test (browser-test.mjs) once what it needs is known to be there; what is
# missing is named in one line and fails the test, so a machine without a browser or
# without Emscripten never passes it by skipping.
#
#   run-browser-test.sh SOURCE_DIR VELMORA_BIN SITE_DIR WORK_DIR [--screenshot FILE]
set -u
src=$1 velmora=$2 site=$3 work=$4
shift 4
missing() {
  echo "browser test failed: $1"
  exit 1
}
command -v emcc >/dev/null 2>&1 || missing "Emscripten is missing: install Debian's emscripten (tools/install-deps.sh)"
if [ -n "${VELMORA_CHROMIUM:-}" ]; then
  [ -x "$VELMORA_CHROMIUM" ] || missing "Chromium is missing: VELMORA_CHROMIUM names $VELMORA_CHROMIUM, which is not a program"
else
  command -v chromium >/dev/null 2>&1 || command -v chromium-browser >/dev/null 2>&1 ||
    missing "Chromium is missing: install Debian's chromium (tools/install-deps.sh) or set VELMORA_CHROMIUM"
fi
command -v node >/dev/null 2>&1 || missing "Node is missing: install Debian's nodejs (tools/install-deps.sh)"
[ -f "$src/tests/web/node_modules/puppeteer-core/package.json" ] ||
  missing "puppeteer-core is missing from tests/web/node_modules: run tools/install-deps.sh"
[ -f "$site/index.html" ] || missing "the web site is missing: no $site/index.html (make web builds it)"
exec node "$src/tests/web/browser-test.mjs" --site "$site" --velmora "$velmora" --work "$work" "$@"
