#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested, in a window and in
# the browser. Only what is missing is installed, so a second run is quick and offline.
#
#   tools/install-deps.sh             everything: the tests, the browser build, the package
#   tools/install-deps.sh --desktop   only what the desktop game needs to build and open
set -eu
desktop_only=false
[ "${1:-}" = "--desktop" ] && desktop_only=true

# What a first game in a window needs, and nothing more (make run).
desktop_packages=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsimpleini-dev libpng-dev
  fonts-dejavu-core
)
packages=(
  "${desktop_packages[@]}" clang clang-format python3
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libx11-dev libxtst-dev
  # The browser build: the compiler, the unpacker of Debian's source packages (the libraries
  # are built for WebAssembly from them), the font subsetter, and a browser to play it in.
  emscripten dpkg-dev ninja-build python3-fonttools chromium
  # The Brotli copies of the site's files, which make serve-web sends.
  brotli
  # The browser test's other two engines: Firefox ESR, and WebKitGTK's driver with the
  # MiniBrowser it drives (under Xvfb).
  firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
  # The desktop install and its package: the validators of the menu entry and the
  # description, the window lookup of the menu entry test, the library dependency
  # finder of the package (in dpkg-dev) and Debian's checker of packages.
  desktop-file-utils appstream x11-utils lintian
)
# Node may come from elsewhere than Debian; only a machine without it gets Debian's.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
$desktop_only && packages=("${desktop_packages[@]}")

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Several builds on one machine may install at once: wait for the package lock, do not fail.
apt_get=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)

# The browser build takes the libraries' sources from the same archive and suites as the
# machine's binary packages: a source entry is made from each binary entry, once.
has_source_entries() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/
}

add_source_entries() {
  local dir=/etc/apt/sources.list.d
  local deb822 oneline
  # deb822 files: each stanza whose types hold "deb" again, with the type deb-src.
  deb822=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[^\n]*(^|[[:space:]])deb([[:space:]]|\n|$)/ {
      out = ""
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] ~ /^#/) continue
        if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
        out = out lines[i] "\n"
      }
      printf "%s\n", out
    }' "$dir"/*.sources 2>/dev/null || true)
  # One-line files: every "deb" line again as "deb-src".
  oneline=$(cat /etc/apt/sources.list "$dir"/*.list 2>/dev/null |
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' || true)
  if [ -n "$deb822" ]; then
    printf '%s\n' "$deb822" | "${as_root[@]}" tee "$dir/velmora-sources.sources" >/dev/null
  fi
  if [ -n "$oneline" ]; then
    printf '%s\n' "$oneline" | "${as_root[@]}" tee "$dir/velmora-sources.list" >/dev/null
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

updated=false
if $desktop_only; then
  : # the desktop game builds from binary packages alone
elif ! has_source_entries; then
  echo "Adding source entries for the packages' own archive"
  add_source_entries
  "${apt_get[@]}" update -qq
  updated=true
elif ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  # Entries there, but their index never fetched.
  "${apt_get[@]}" update -qq
  updated=true
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $updated || "${apt_get[@]}" update -qq
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's puppeteer-core, at the version its lock file pins.
$desktop_only || bash "$(dirname "$0")/install-browser-test.sh"
