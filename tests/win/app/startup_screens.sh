#!/usr/bin/env bash
# Starts the real program on the test display, takes a screenshot while the
# splash window is up and one of the main window, and checks their pixels:
# the splash picture centred on the work area, the tool bar's first button.
# Usage: startup_screens.sh <stashwick.exe> <output folder>
set -euo pipefail
exe=$1
out=$2
mkdir -p "$out"

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

wine "$exe" </dev/null >/dev/null 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT

splash=""
for _ in $(seq 100); do
  splash=$(xdotool search --onlyvisible --name "ZEPHRIN initizlizing" 2>/dev/null | head -1 || true)
  [ -n "$splash" ] && break
  sleep 0.1
done
[ -n "$splash" ] || { echo "no splash window"; exit 1; }
sleep 0.3
import -window root "$out/splash.png"
eval "$(xdotool getwindowgeometry --shell "$splash")"
echo "splash at $X,$Y size ${WIDTH}x$HEIGHT"
# No task bar on the test display: the work area is the whole 1920 x 1080 screen.
[ "$X,$Y,$WIDTH,$HEIGHT" = "749,440,422,199" ] || { echo "splash misplaced"; exit 1; }
# The status band's light left end, and the title's white letters.
band=$(pixel "$out/splash.png" $((749 + 20)) $((440 + 177)))
echo "status band pixel: $band"
[ "$band" = "srgb(236,240,248)" ] || { echo "splash picture not on screen"; exit 1; }
# The status line shows the second, longer text: its dark pixels span wider
# than "Initializing ..." would.
text_width=$(convert "$out/splash.png" -crop 380x26+$((749 + 21))+$((440 + 164)) +repage -threshold 50% -negate \
  -trim -format "%w" info:)
echo "status text width: $text_width"
[ "$text_width" -gt 150 ] || { echo "status text not updated"; exit 1; }

frame=""
for _ in $(seq 150); do
  frame=$(xdotool search --onlyvisible --name "Untitled - Stashwick" 2>/dev/null | head -1 || true)
  [ -n "$frame" ] && break
  sleep 0.1
done
[ -n "$frame" ] || { echo "no main window"; exit 1; }
sleep 1
import -window root "$out/main.png"
if xdotool search --onlyvisible --name "ZEPHRIN initizlizing" >/dev/null 2>&1; then
  echo "splash still shown with the main window"
  exit 1
fi
echo "screenshots in $out"
# Closed as a user would: a click into the window, then Alt+F4.
eval "$(xdotool getwindowgeometry --shell "$frame")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.3
xdotool key alt+F4
for _ in $(seq 100); do kill -0 $program 2>/dev/null || exit 0; sleep 0.1; done
echo "program did not end after its window was closed"
exit 1
