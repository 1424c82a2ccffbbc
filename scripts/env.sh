# Shared by ./test and ./run: installs what is missing, then prepares a
# throw-away Wine prefix and, when asked, an Xvfb display.
# shellcheck shell=bash

STW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# wine64 alone brings neither the wine/wineboot commands (package wine) nor
# Wine's own fonts, which the drawn-text tests measure against. The CJK and
# symbol fonts give Greek, Japanese and emoji glyphs through font linking.
STW_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libbenchmark-dev nlohmann-json3-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 fonts-wine fonts-liberation fonts-wqy-microhei fonts-symbola
  xvfb xclip xdotool imagemagick x11-utils python3 python3-tk
  wixl msitools syncthing
)
# Every command the scripts, tests and benchmarks call, with its package.
STW_COMMANDS=(
  cmake:cmake ninja:ninja-build ctest:cmake g++:g++ clang++:clang
  x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix
  i686-w64-mingw32-g++-posix:g++-mingw-w64-i686-posix
  wine:wine wineboot:wine wineserver:wine64 Xvfb:xvfb xclip:xclip
  xdotool:xdotool import:imagemagick convert:imagemagick
  xdpyinfo:x11-utils python3:python3
  wixl:wixl msiinfo:msitools msidump:msitools syncthing:syncthing
)

stw_install_packages() {
  stw_install_missing_packages
  stw_check_commands
}

stw_install_missing_packages() {
  local missing=()
  for p in "${STW_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Stops with one line naming the first command that is still missing.
stw_check_commands() {
  local entry
  for entry in "${STW_COMMANDS[@]}"; do
    command -v "${entry%%:*}" >/dev/null 2>&1 && continue
    echo "Missing command '${entry%%:*}' (Debian package ${entry#*:})." >&2
    return 1
  done
}

# Wine must never pick a 32-bit loader here: only wine64 is installed.
stw_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  # Under a UTF-8 C locale Wine's ANSI code page is 1252, the program's own.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

stw_new_wineprefix() {
  rm -rf "$1"
  mkdir -p "$(dirname "$1")"
  stw_wine_env "$1"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # One server for the whole run: each Wine process then starts in a fraction of a second.
  wineserver -p </dev/null >/dev/null 2>&1
  stw_link_fonts
  # WORKAROUND: Wine's helper processes (services, explorer) start with the
  # first program and inherit its output pipe; started here, they keep
  # /dev/null and a test's output ends when the test does.
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# The program's fonts stay as they are; a character they lack is drawn from
# the linked fonts (CJK first, then emoji and other symbols), as Windows links
# its own fonts to its CJK fonts. WORKAROUND: this Wine finds none of its own
# fonts and draws "Tahoma" with Liberation Sans; a link on "Tahoma" itself
# would make Wine draw all of it, Latin too, with the first linked font, so the
# link goes on the face that really draws it, and Latin text keeps its pixels.
stw_link_fonts() {
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  local face
  for face in "Liberation Sans" "MS Sans Serif" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /f \
      /d 'wqy-microhei.ttc,WenQuanYi Micro Hei\0Symbola_hint.ttf,Symbola' </dev/null >/dev/null 2>&1
  done
}

stw_start_xvfb() {
  local n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  STW_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

stw_stop_session() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${STW_XVFB_PID:-}" ] && kill "$STW_XVFB_PID" 2>/dev/null
  return 0
}
