#!/usr/bin/env bash
# Installs the build into scratch DESTDIRs under two prefixes and checks what a desktop
# finds there: every file where the freedesktop conventions put it and nothing outside the
# prefix, a menu entry and a description that their validators pass, icons of the sizes
# their folders say, and the menu entry's command playing a first game headless.
#
#   check-install.sh BUILD_DIR SOURCE_DIR WORK_DIR APP_ID
set -eu
build=$1 src=$(cd "$2" && pwd) work=$3 id=$4
mkdir -p "$work" && work=$(cd "$work" && pwd)
sizes=(16 22 24 32 48 64 128 256 512)
fail() { echo "install check: $*" >&2; exit 1; }

# The width and height of a PNG file, from its header.
png_size() {
  local head
  head=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
  [ "${head:0:32}" = 89504e470d0a1a0a0000000d49484452 ] || fail "$1 is not a PNG file"
  echo "$((16#${head:32:8}))x$((16#${head:40:8}))"
}

# The value of a key of the [Desktop Entry] group.
desktop_key() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

check_prefix() {
  local prefix=$1 dest=$2
  rm -rf "$dest"
  DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" >/dev/null ||
    fail "cmake --install --prefix $prefix failed"
  local root=$dest$prefix
  local wanted=(bin/velmora "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    share/doc/velmora/copyright share/doc/velmora/changelog.gz share/man/man6/velmora.6.gz
    share/lintian/overrides/velmora)
  for size in "${sizes[@]}"; do wanted+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
  for f in "${wanted[@]}"; do [ -s "$root/$f" ] || fail "$prefix: $f is missing"; done
  [ -x "$root/bin/velmora" ] || fail "$prefix: bin/velmora is not executable"
  local stray
  stray=$(find "$dest" -type f ! -path "$root/*")
  [ -z "$stray" ] || fail "$prefix: installed outside the prefix: $stray"
  local count
  count=$(find "$dest" -type f | wc -l)
  [ "$count" -eq "${#wanted[@]}" ] || fail "$prefix: $count files installed, ${#wanted[@]} expected"
  for size in "${sizes[@]}"; do
    local got
    got=$(png_size "$root/share/icons/hicolor/${size}x$size/apps/$id.png")
    [ "$got" = "${size}x$size" ] || fail "$prefix: the ${size}x$size icon is $got"
  done
}

check_entry() {
  local root=$1 desktop=$1/share/applications/$id.desktop
  local metainfo=$root/share/metainfo/$id.metainfo.xml
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli refused $metainfo"; }
  [ "$(desktop_key "$desktop" Icon)" = "$id" ] || fail "the menu entry's icon is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the description does not launch $id.desktop"
  # Every screenshot is a picture of docs/, so a renamed picture cannot go unnoticed.
  local shots
  shots=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
  [ -n "$shots" ] || fail "the description has no screenshots"
  for shot in $shots; do [ -f "$src/docs/$shot" ] || fail "screenshot $shot is not in docs/"; done
}

# The menu's command, found on PATH as a launcher finds it, plays a first game.
check_command() {
  local root=$1 play=$work/play
  local command
  command=$(desktop_key "$root/share/applications/$id.desktop" Exec)
  rm -rf "$play" && mkdir -p "$play"
  (cd "$play" && PATH="$root/bin:$PATH" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    $command --headless "$src/tests/install/first-game.vscript" --data-dir "$play/data" \
    --platform desktop >"$play/output.jsonl" 2>"$play/errors.txt") ||
    { cat "$play/errors.txt"; fail "'$command --headless' failed"; }
  grep -q '"event":"screen","name":"responder"' "$play/output.jsonl" || fail "the spin never opened the board"
  grep -q '"gNome1":"Ana"' "$play/output.jsonl" || fail "the player's name was lost"
  [ -s "$play/data/tiv_velmora_v1.ini" ] || fail "the settings file was not seeded"
  [ "$(png_size "$play/board.png")" = 1280x720 ] || fail "the screenshot is not 1280 x 720"
}

mkdir -p "$work"
check_prefix /usr "$work/dest-usr"
check_prefix /opt/velmora "$work/dest-opt"
check_entry "$work/dest-usr/usr"
check_command "$work/dest-usr/usr"
check_command "$work/dest-opt/opt/velmora"
echo "install check: both prefixes hold the game, its menu entry, icons and description"
