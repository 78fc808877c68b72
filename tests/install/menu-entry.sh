#!/usr/bin/env bash
# Starts the game in a window from the installed menu entry's command, as a desktop's
# launcher does, on the X server this runs under: the window must come up with the class
# the entry names (how a desktop matches a window to its entry and icon), the first start
# must seed the settings file in the player's data folder, and a polite end (SIGTERM, as a
# session's logout sends) must end the game cleanly.
#
#   menu-entry.sh INSTALLED_PREFIX_ROOT WORK_DIR APP_ID
set -eu
root=$1 work=$2 id=$3
fail() { echo "menu entry check: $*" >&2; exit 1; }
desktop=$root/share/applications/$id.desktop
[ -f "$desktop" ] || fail "$desktop is not installed"
key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
command=$(key Exec) class=$(key StartupWMClass)

rm -rf "$work" && mkdir -p "$work/home" "$work/data"
PATH="$root/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
  $command >"$work/output.txt" 2>&1 &
game=$!
window=
# Generous waits: the suite runs this beside sanitizer builds, where a start can take
# seconds; a quick start ends the wait at once.
for _ in $(seq 1 300); do
  window=$(xdotool search --classname "^$class\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 $game 2>/dev/null || { cat "$work/output.txt"; fail "'$command' ended before its window came up"; }
  sleep 0.1
done
[ -n "$window" ] || { kill $game; fail "no window of class $class within 30 seconds"; }
# The search ignores case; a desktop matching the entry to the window does not.
wm_class=$(xprop -id "$window" WM_CLASS)
case "$wm_class" in
  *"\"$class\""*) ;;
  *) kill $game; fail "the window's $wm_class is not $class" ;;
esac
seeded=
for _ in $(seq 1 200); do
  [ -s "$work/data/Velmora/velmora/tiv_velmora_v1.ini" ] && { seeded=1; break; }
  sleep 0.1
done
kill -TERM $game
status=0
wait $game || status=$?
[ -n "$seeded" ] || fail "the first start did not seed the settings file in the data folder"
[ $status -eq 0 ] || { cat "$work/output.txt"; fail "the game ended with status $status on SIGTERM"; }
echo "menu entry check: '$command' opened a window of class $class and ended cleanly"
