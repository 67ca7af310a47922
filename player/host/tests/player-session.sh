#!/usr/bin/env bash
# The player's window under a window manager, driven as a person would:
# xdotool grows it and presses its maximise button; screenshots show the
# render area and the dashboard following.
#   player-session.sh <player program>
set -uo pipefail
player=$1
for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "player-session: $tool is missing (scripts/setup-deps)" >&2; exit 1; }
done
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "player-session: $*" >&2; exit 1; }

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$scratch/display")
export HOME=$scratch XDG_CONFIG_HOME=$scratch NIMBRA_REGISTRY=$scratch/registry NO_AT_BRIDGE=1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" JAVA_HOME=/nonexistent
openbox >/dev/null 2>&1 &
pids+=($!)
printf '#VRML V2.0 utf8\nBackground { skyColor 0 0 1 }\nShape { appearance Appearance { material Material { emissiveColor 1 1 1 } } geometry Box { size 1 1 1 } }\n' >"$scratch/box.wrl"
"$player" "$scratch/box.wrl" >"$scratch/player.log" 2>&1 &
pids+=($!)

window=
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Nimbra Player$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { cat "$scratch/player.log" >&2; fail "no player window"; }

# Answers "r,g,b" of the screen pixel at x y.
pixel() {
  import -window root "$scratch/screen.png" 2>/dev/null
  convert "$scratch/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# Waits until the pixel at x y is the colour (up to 10 s).
await() {
  for _ in $(seq 100); do [ "$(pixel "$1" "$2")" = "$3" ] && return 0; sleep 0.1; done
  return 1
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }

geometry
[ "$WIDTH" -lt 1000 ] || fail "the window starts at $WIDTH wide"
xdotool windowsize "$window" 1000 800
for _ in $(seq 100); do geometry; [ "$WIDTH" = 1000 ] && break; sleep 0.05; done
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 800 ] || fail "the window is ${WIDTH}x$HEIGHT, not 1000x800"
# The dashboard fills the width at the bottom; the Box is centred above it.
dashboard=$(( $(pixel $((X + WIDTH - 3)) $((Y + HEIGHT - 20)) | tr ',' '+') ))
await $((X + WIDTH / 2)) $((Y + (HEIGHT - 90) / 2)) 255,255,255 || fail "no Box at the centre"
await $((X + WIDTH / 2 + 60)) $((Y + (HEIGHT - 90) / 2)) 0,0,255 || fail "the Box is not centred"
[ "$(pixel $((X + WIDTH - 3)) $((Y + HEIGHT - 20)))" != 0,0,255 ] || fail "no dashboard at the right edge"
[ "$dashboard" -gt 0 ] || fail "no dashboard at the right edge"

# The title bar's maximise button, beside the close button.
xdotool mousemove $((X + WIDTH - 27)) $((Y - 30)) click 1
for _ in $(seq 100); do geometry; [ "$WIDTH" = 1280 ] && break; sleep 0.05; done
[ "$WIDTH" = 1280 ] || fail "maximised, the window is $WIDTH wide"
await $((X + WIDTH / 2)) $((Y + (HEIGHT - 90) / 2)) 255,255,255 || fail "no Box at the maximised centre"
echo "player-session: grown, centred and maximised"
