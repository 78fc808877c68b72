#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf over FreeType, zlib) for WebAssembly, from Debian's own source packages of the versions this machine's
# desktop build links, and prints the folder they are installed in.
#
# The folder lives in the user's cache, outside every build folder, named after what went
# into it (the versions, the compiler, this recipe): a second run finds it and returns at
# once, and a new version of any of them builds a new folder beside the old one.
#
# Sources come through apt, which checks every file against the archive's signed indexes
# before anything of it is compiled.
#
#   tools/web/libs.sh [JOBS]
set -euo pipefail

recipe="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
jobs=${1:-${JOBS:-6}}
cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/velmora
# Debian's node does not look in Debian's own folder of node modules (acorn, for emcc).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { echo "web libraries: $*" >&2; }
fail() { say "$*"; exit 1; }

command -v emcc >/dev/null || fail "emcc is missing (Debian's emscripten; make deps installs it)"
command -v dpkg-source >/dev/null || fail "dpkg-source is missing (dpkg-dev; make deps)"

# Each library: its source package, and the binary package whose version the desktop links.
libraries=(
  "zlib zlib1g"
  "freetype libfreetype6"
  "libsdl2 libsdl2-2.0-0"
  "libsdl2-ttf libsdl2-ttf-2.0-0"
  "libsdl2-mixer libsdl2-mixer-2.0-0"
)
declare -A version
for entry in "${libraries[@]}"; do
  read -r source binary <<<"$entry"
  v=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null) ||
    fail "$binary is not installed, so the desktop's version of $source is unknown (make deps)"
  version[$source]=$v
done

# Read to its end: a reader that stops at the first line breaks emcc's pipe.
compiler=$(emcc --version | sed -n 1p)
# The flags every library is compiled with; saved configure answers are only good for these.
common_flags="-Oz"
manifest=$(
  for entry in "${libraries[@]}"; do
    read -r source _ <<<"$entry"
    echo "$source ${version[$source]}"
  done
  echo "$compiler"
  echo "$common_flags"
  sha256sum "$recipe" | cut -d' ' -f1
)
key=$(printf '%s\n' "$manifest" | sha256sum | cut -c1-16)
prefix="$cache/wasm/$key"

[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

mkdir -p "$cache/wasm" "$cache/sources" "$cache/wasm/checks"
# Builds on one machine share the cache: one builds, the others wait and then reuse it.
exec 9>"$cache/wasm/.lock"
if ! flock -n 9; then
  say "another build is making them; waiting"
  flock 9
fi
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

# What a build that was killed left behind; no other build runs while the lock is held.
rm -rf "$cache/wasm"/work.*
work=$(mktemp -d "$cache/wasm/work.XXXXXX")
stage="$work/prefix"
mkdir -p "$stage/include/SDL2" "$stage/lib"
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# Downloads a source package once into the cache. When the archive no longer serves the
# version asked for (a security update replaced it), another version it lists is taken.
fetch() {
  local source=$1 wanted=$2
  local dir="$cache/sources/${source}_${wanted//:/_}"
  if [ ! -f "$dir/.complete" ]; then
    local tmp="$dir.tmp.$$" v
    rm -rf "$tmp" && mkdir -p "$tmp"
    for v in "$wanted" $(apt-cache showsrc "$source" 2>/dev/null |
      awk '/^Version:/ { print $2 }' | grep -vxF "$wanted"); do
      if (cd "$tmp" && apt-get source -qq --download-only "$source=$v") >"$tmp/log" 2>&1; then
        echo "$v" >"$tmp/version"
        [ "$v" = "$wanted" ] || say "$source $wanted is not served; took $v"
        touch "$tmp/.complete"
        rm -rf "$dir" && mv "$tmp" "$dir"
        break
      fi
      rm -f "$tmp"/*.dsc "$tmp"/*.tar.* 2>/dev/null || true
    done
    [ -f "$dir/.complete" ] || {
      cat "$tmp/log" >&2
      fail "cannot download the source of $source (is there a deb-src entry? make deps adds one)"
    }
  fi
  echo "$dir"
}

# Unpacks a downloaded source package with Debian's patches applied; prints its folder.
unpack() {
  local source=$1 dir
  dir=$(fetch "$source" "${version[$source]}")
  echo "$source $(cat "$dir/version")" >>"$work/versions"
  dpkg-source -x "$dir"/*.dsc "$work/src/$source" >"$work/$source.log" 2>&1 ||
    { cat "$work/$source.log" >&2; fail "cannot unpack $source"; }
  echo "$work/src/$source"
}

# A CMake build; its configure answers are saved for the next build with the same library
# and compiler, which then skips the checks (each one a whole compile and link with emcc).
# With SEED naming a file of answers and no saved ones, those are tried first: the build
# then returns non-zero instead of failing, and VERIFY, when set, must pass too.
cmake_library() {
  local name=$1 src=$2 threads=$3
  shift 3
  local build="$work/build-$name"
  local checks="$cache/wasm/checks/$name-${version[$name]//:/_}-$(printf '%s %s' "$compiler" \
    "$common_flags" | sha256sum | cut -c1-12).cmake"
  local args=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_C_FLAGS=$common_flags"
    "-DCMAKE_CXX_FLAGS=$common_flags" "-DCMAKE_INSTALL_PREFIX=$stage" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage")
  local seed=""
  if [ -f "$checks" ]; then
    args+=(-C "$checks")
  elif [ -n "${SEED:-}" ]; then
    seed=$SEED
    args+=(-C "$seed")
  fi
  if ! {
    emcmake cmake -S "$src" -B "$build" "${args[@]}" "$@" &&
      cmake --build "$build" -j "$threads" &&
      cmake --install "$build"
  } >"$work/build-$name.log" 2>&1; then
    [ -n "$seed" ] && return 1
    tail -n 40 "$work/build-$name.log" >&2
    fail "$name did not build"
  fi
  if [ -n "$seed" ] && [ -n "${VERIFY:-}" ] && ! "$VERIFY"; then return 1; fi
  [ -f "$checks" ] || save_checks "$build/CMakeCache.txt" "$checks" "$seed"
}

# The results of CMake's check_* and try_compile calls, as a script for cmake -C, after the
# answers the build was seeded with, if any.
save_checks() {
  {
    [ -n "${3:-}" ] && cat "$3"
    awk '
    /^\/\/(Have |Test |Result of TRY_)/ { wanted = 1; next }
    wanted && /^[A-Za-z0-9_]+:INTERNAL=/ {
      split($0, kv, ":INTERNAL=")
      gsub(/"/, "\\\"", kv[2])
      printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", kv[1], kv[2]
    }
    { wanted = 0 }' "$1"
  } >"$2.tmp.$$" && mv "$2.tmp.$$" "$2"
}

build_zlib() {
  local src
  src=$(unpack zlib)
  (cd "$src" && CFLAGS="$common_flags" emconfigure ./configure --static --prefix="$stage" &&
    emmake make -j "$1" libz.a && make install) >"$work/build-zlib.log" 2>&1 ||
    { tail -n 40 "$work/build-zlib.log" >&2; fail "zlib did not build"; }
}

build_freetype() {
  local src
  src=$(unpack freetype)
  cmake_library freetype "$src" "$1" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$stage/include" -DZLIB_LIBRARY="$stage/lib/libz.a"
}

# Only what the page uses: video with WebGL, audio, events, timers. No threads (the page
# runs on one), no joystick or haptics, no loading of shared objects (there are none: the
# game's sound falls back to its own mixer).
sdl_options=(
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_LOADSO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF
  -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
)

# Every object of SDL2 linked, none dropped: a function that SDL was told the compiler has
# and that it lacks fails this link.
sdl_links_whole() {
  local dir="$work/sdl-whole"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && emar x "$stage/lib/libSDL2.a" && printf 'int main(void) { return 0; }\n' >main.c &&
    emcc main.c ./*.o -Wl,--no-gc-sections -o whole.js) >"$dir.log" 2>&1
}

# Most of SDL2's configure checks (about 160, one after the other) ask what its own header
# for this platform already says: SDL's yes answers from include/SDL_config_emscripten.h are
# given to the first build, and only the rest are checked. A yes that does not hold cannot
# pass unseen (SDL is then linked whole, see above); the build then checks everything.
build_sdl2() {
  local src
  src=$(unpack libsdl2)
  local answers="$work/sdl-answers.cmake"
  sed -n 's/^#define \(HAVE_[A-Z0-9_]*\) 1$/set(\1 "1" CACHE INTERNAL "")/p' \
    "$src/include/SDL_config_emscripten.h" >"$answers"
  if ! SEED=$answers VERIFY=sdl_links_whole cmake_library libsdl2 "$src" "$1" "${sdl_options[@]}"; then
    say "SDL2's own answers did not hold here; checking each"
    rm -rf "$work/build-libsdl2"
    cmake_library libsdl2 "$src" "$1" "${sdl_options[@]}"
  fi
}

# SDL2_ttf is one C file, built directly. Without HarfBuzz: the game's texts (Portuguese,
# and the names a player types in Latin, Greek or Cyrillic) need no shaping, FreeType
# places their glyphs as the frames compare, and the program is some 150 KB lighter.
build_sdl2_ttf() {
  local src
  src=$(unpack libsdl2-ttf)
  (cd "$src" && emcc $common_flags -DNDEBUG -DTTF_USE_HARFBUZZ=0 -I"$stage/include/SDL2" \
    -I"$stage/include/freetype2" -c SDL_ttf.c -o SDL_ttf.o &&
    emar rcs "$stage/lib/libSDL2_ttf.a" SDL_ttf.o && cp SDL_ttf.h "$stage/include/SDL2/") \
    >"$work/build-ttf.log" 2>&1 || { cat "$work/build-ttf.log" >&2; fail "SDL2_ttf did not build"; }
}

# The game's sound code is written against SDL_mixer's types, and falls back to its own
# mixer where the library cannot be opened, as in the page: the header is all it takes.
install_mixer_header() {
  local src
  src=$(unpack libsdl2-mixer)
  cp "$src/include/SDL_mixer.h" "$stage/include/SDL2/"
}

mkdir -p "$work/src"
say "building for WebAssembly into $prefix (once; later builds reuse it)"
half=$(((jobs + 1) / 2))
# SDL2 on its own, beside the chain of the font libraries, each depending on the one before.
build_sdl2 "$half" &
sdl_job=$!
build_zlib "$half"
build_freetype "$half"
wait "$sdl_job" || fail "SDL2 did not build"
build_sdl2_ttf
install_mixer_header

rm -rf "$stage/share" "$stage/bin" "$stage/lib/pkgconfig" "$stage/lib/cmake"
{
  printf '%s\n' "$manifest"
  sort "$work/versions"
} >"$stage/manifest.txt"
touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
say "done in $((SECONDS - started)) s"
echo "$prefix"
