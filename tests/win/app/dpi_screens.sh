#!/usr/bin/env bash
# Starts the real program at 96 and at 144 DPI (Wine's LogPixels in the test
# prefix) with its settings wiped, and takes a screenshot of the splash and
# of the main window at each, to be looked at: the splash picture and the
# fresh window are drawn 1.5 times as large at 144 DPI.
# Usage: dpi_screens.sh <stashwick.exe> <output folder>
set -euo pipefail
exe=$1
out=$2
mkdir -p "$out"
desktop='HKCU\Control Panel\Desktop'
trap 'wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true' EXIT

window_of() {
  local found=""
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# Usage: shoot DPI SPLASH_SIZE; leaves the main window's size in frame_size.
shoot() {
  wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg delete 'HKCU\Software\Varnholt' /f >/dev/null 2>&1 || true
  wine "$exe" </dev/null >/dev/null 2>&1 &
  local program=$!
  local splash frame
  splash=$(window_of "ZEPHRIN initizlizing")
  [ -n "$splash" ] || { echo "$1 DPI: no splash window"; kill $program; exit 1; }
  sleep 0.3
  import -window root "$out/splash-$1dpi.png"
  eval "$(xdotool getwindowgeometry --shell "$splash")"
  echo "$1 DPI: splash ${WIDTH}x$HEIGHT"
  [ "${WIDTH}x$HEIGHT" = "$2" ] || { echo "$1 DPI: splash should be $2"; kill $program; exit 1; }
  frame=$(window_of "Untitled - Stashwick")
  [ -n "$frame" ] || { echo "$1 DPI: no main window"; kill $program; exit 1; }
  sleep 1
  import -window root "$out/main-$1dpi.png"
  eval "$(xdotool getwindowgeometry --shell "$frame")"
  echo "$1 DPI: main window ${WIDTH}x$HEIGHT"
  frame_size=("$WIDTH" "$HEIGHT")
  kill $program
  wait $program 2>/dev/null || true
}

shoot 96 422x199
normal=("${frame_size[@]}")
shoot 144 633x299
# The frame's own size grows 1.5 times; the border and caption Wine draws
# around it need not.
for i in 0 1; do
  [ $((frame_size[i] * 10)) -ge $((normal[i] * 14)) ] || { echo "main window not scaled"; exit 1; }
done
echo "screenshots in $out"
