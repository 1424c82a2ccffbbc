# For working by hand: `source scripts/dev-env.sh` gives this checkout its own
# Xvfb display and Wine prefix (kept between shells in build/dev-session), so
# that `ctest --preset win64` and `wine` work at once. ./test does not use it.
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
stw_dev_state="$STW_ROOT/build/dev-session"
mkdir -p "$STW_ROOT/build"
stw_wine_env "$STW_ROOT/build/dev-wineprefix"
if [ -f "$stw_dev_state" ] && source "$stw_dev_state" && kill -0 "${STW_XVFB_PID:-0}" 2>/dev/null; then
  export DISPLAY
else
  stw_start_xvfb
  disown "$STW_XVFB_PID" 2>/dev/null || true
  printf 'DISPLAY=%s\nSTW_XVFB_PID=%s\n' "$DISPLAY" "$STW_XVFB_PID" >"$stw_dev_state"
  [ -d "$WINEPREFIX" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; stw_link_fonts; }
fi
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1
