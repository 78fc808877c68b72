#!/usr/bin/env bash
# Makes the Debian package from this build into a scratch folder and reads it back: its
# dependencies name every library the program loads, those it links and those it opens
# itself (SDL_mixer) or reads (the DejaVu fonts), and it holds the files of an install
# under /usr, nothing else.
#
#   check-package.sh BUILD_DIR WORK_DIR APP_ID
set -eu
build=$(cd "$1" && pwd) work=$2 id=$3
# A build made without the hardening flags (the sanitizers' own) is not checked for them.
hardened=${4:-ON}
fail() { echo "package check: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
work=$(cd "$work" && pwd)

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/velmora_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 fonts-dejavu-core; do
  case ", $depends," in
    *", $package"[,\ ]*) ;;
    *) fail "the package does not depend on $package: $depends" ;;
  esac
done
[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "the package is not named velmora"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
expected="./usr/bin/velmora
./usr/share/applications/$id.desktop"
for size in 128 16 22 24 256 32 48 512 64; do
  expected="$expected
./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected=$(printf '%s\n./usr/share/metainfo/%s.metainfo.xml\n' "$expected" "$id"
  printf '%s\n' ./usr/share/doc/velmora/copyright ./usr/share/doc/velmora/changelog.gz \
    ./usr/share/man/man6/velmora.6.gz ./usr/share/lintian/overrides/velmora)
expected=$(printf '%s\n' "$expected" | sort)
[ "$files" = "$expected" ] || fail "the package holds:
$files
expected:
$expected"
# What Debian's own checker finds: an error or a warning fails (a tag that does not apply is
# overridden in the package, with its reason), and what it only notes is shown.
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    { grep -v '^running with root' "$work/lintian.log" >&2; fail "lintian found faults"; }
  grep -v '^running with root' "$work/lintian.log" || true
else
  fail "lintian is missing: run tools/install-deps.sh"
fi

# The program is hardened as Debian hardens its packages: a stack protector, checked string
# and memory calls, and a relocation table made read-only at start.
bin=$work/unpacked
dpkg-deb -x "$deb" "$bin"
if [ "$hardened" = OFF ]; then
  echo "package check: $(basename "$deb") depends on: $depends (built without hardening)"
  exit 0
fi
dynamic=$(readelf -dW "$bin/usr/bin/velmora")
case "$dynamic" in *BIND_NOW*) ;; *) fail "the program is not linked with -z now" ;; esac
readelf -lW "$bin/usr/bin/velmora" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
symbols=$(readelf --dyn-syms -W "$bin/usr/bin/velmora")
case "$symbols" in *__stack_chk_fail*) ;; *) fail "the program has no stack protector" ;; esac
case "$symbols" in *_chk@*) ;; *) fail "the program calls no _FORTIFY_SOURCE checked function" ;; esac
echo "package check: $(basename "$deb") depends on: $depends"
