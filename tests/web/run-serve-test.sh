#!/bin/sh
# Builds the web site (as make web does; up to date it takes seconds) and runs
# serve-test.mjs on it with tools/web/serve.py. What is missing is named in one line.
#
#   run-serve-test.sh SOURCE_DIR NATIVE_BUILD WEB_BUILD WORK_DIR
set -u
src=$1 native=$2 web=$3 work=$4
missing() {
  echo "serve test failed: $1"
  exit 1
}
command -v emcc >/dev/null 2>&1 || missing "Emscripten is missing: install Debian's emscripten (tools/install-deps.sh)"
command -v node >/dev/null 2>&1 || missing "Node is missing: install Debian's nodejs (tools/install-deps.sh)"
command -v python3 >/dev/null 2>&1 || missing "Python is missing: install Debian's python3 (tools/install-deps.sh)"
[ -f "$src/tests/web/node_modules/puppeteer-core/package.json" ] ||
  missing "puppeteer-core is missing from tests/web/node_modules: run tools/install-deps.sh"
mkdir -p "$work"
if ! bash "$src/tools/web/build.sh" "${JOBS:-4}" "$native" "$web" >"$work/site-build.log" 2>&1; then
  missing "the web site did not build (make web); its last line: $(tail -n 1 "$work/site-build.log")"
fi
exec node "$src/tests/web/serve-test.mjs" --site "$web/site" --serve "$src/tools/web/serve.py"
