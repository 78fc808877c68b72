#!/bin/sh
# Builds the web site and runs the browser test (browser-test.mjs) on it, once what it
# needs is known to be there; what is missing is named in one line and fails the test, so
# a machine without a browser or without Emscripten never passes it by skipping.
#
#   run-browser-test.sh SOURCE_DIR NATIVE_BUILD WEB_BUILD WORK_DIR [--screenshot FILE]
#
# The site is built by tools/web/build.sh, as make web builds it (up to date, that takes a
# few seconds); the headless game of NATIVE_BUILD paints the reference pictures.
set -u
src=$1 native=$2 web=$3 work=$4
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
mkdir -p "$work"
if ! bash "$src/tools/web/build.sh" "${JOBS:-4}" "$native" "$web" >"$work/site-build.log" 2>&1; then
  missing "the web site did not build (make web); its last line: $(tail -n 1 "$work/site-build.log")"
fi
exec node "$src/tests/web/browser-test.mjs" --site "$web/site" --velmora "$native/velmora" --work "$work" "$@"
