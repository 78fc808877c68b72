#!/bin/sh
# Builds the web site and runs the browser test on it in one engine, once what it needs is
# known to be there; what is missing is named in one line and fails the test, so a machine
# without a browser or without Emscripten never passes it by skipping.
#
#   run-browser-test.sh SOURCE_DIR NATIVE_BUILD WEB_BUILD WORK_DIR ENGINE [--screenshot FILE]
#
# ENGINE is chromium (browser-test.mjs: the whole Chromium test, its pictures held against
# the headless game's, then engine-test.mjs), firefox or webkit (engine-test.mjs). The site
# is built by tools/web/build.sh, as make web builds it (up to date, that takes a few
# seconds); the headless game of NATIVE_BUILD paints the reference pictures.
set -u
src=$1 native=$2 web=$3 work=$4 engine=$5
shift 5
missing() {
  echo "browser test failed: $1"
  exit 1
}
command -v emcc >/dev/null 2>&1 || missing "Emscripten is missing: install Debian's emscripten (tools/install-deps.sh)"
case $engine in
  chromium)
    if [ -n "${VELMORA_CHROMIUM:-}" ]; then
      [ -x "$VELMORA_CHROMIUM" ] || missing "Chromium is missing: VELMORA_CHROMIUM names $VELMORA_CHROMIUM, which is not a program"
    else
      command -v chromium >/dev/null 2>&1 || command -v chromium-browser >/dev/null 2>&1 ||
        missing "Chromium is missing: install Debian's chromium (make deps) or set VELMORA_CHROMIUM"
    fi
    ;;
  firefox)
    command -v firefox-esr >/dev/null 2>&1 || [ -x "${VELMORA_FIREFOX:-/nonexistent}" ] ||
      missing "Firefox is missing: install Debian's firefox-esr (make deps) or set VELMORA_FIREFOX"
    ;;
  webkit)
    command -v WebKitWebDriver >/dev/null 2>&1 ||
      missing "WebKitWebDriver is missing: install Debian's webkit2gtk-driver (make deps)"
    [ -x /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser ] ||
      missing "MiniBrowser is missing: install Debian's libwebkit2gtk-4.1-0 (make deps)"
    [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null 2>&1 ||
      missing "xvfb-run is missing: WebKitGTK needs a display (install Debian's xvfb, make deps)"
    ;;
  *) missing "no browser engine named $engine (chromium, firefox or webkit)" ;;
esac
command -v node >/dev/null 2>&1 || missing "Node is missing: install Debian's nodejs (tools/install-deps.sh)"
[ -f "$src/tests/web/node_modules/puppeteer-core/package.json" ] ||
  missing "puppeteer-core is missing from tests/web/node_modules: run tools/install-deps.sh"
mkdir -p "$work"
if ! bash "$src/tools/web/build.sh" "${JOBS:-4}" "$native" "$web" >"$work/site-build.log" 2>&1; then
  missing "the web site did not build (make web); its last line: $(tail -n 1 "$work/site-build.log")"
fi
# VELMORA_WEB_TEST names another script of tests/web to play in Chromium (storage-test.mjs).
case $engine in
  chromium)
    if [ -n "${VELMORA_WEB_TEST:-}" ]; then
      exec node "$src/tests/web/$VELMORA_WEB_TEST" --site "$web/site" --work "$work" "$@"
    fi
    # The Chromium test, then the play every engine plays (with its kept game).
    node "$src/tests/web/browser-test.mjs" --site "$web/site" --velmora "$native/velmora" --work "$work" "$@" || exit 1
    [ $# -eq 0 ] || exit 0
    exec node "$src/tests/web/engine-test.mjs" --engine chromium --site "$web/site" --work "$work" ;;
  webkit)
    # A desktop engine: a display of its own unless one is given.
    if [ -z "${DISPLAY:-}" ]; then
      exec xvfb-run -a -s "-screen 0 1280x800x24" node "$src/tests/web/engine-test.mjs" --engine webkit --site "$web/site" --work "$work"
    fi
    exec node "$src/tests/web/engine-test.mjs" --engine webkit --site "$web/site" --work "$work" ;;
  *)
    exec node "$src/tests/web/engine-test.mjs" --engine "$engine" --site "$web/site" --work "$work" ;;
esac
