# Shared settings of the project's scripts (sourced).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE_ROOT="${MOSARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mosaro}"
export MOSARO_DEPS_ROOT="$CACHE_ROOT/deps"
export CCACHE_DIR="$CACHE_ROOT/ccache"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache
export CMAKE_CXX_COMPILER_LAUNCHER=ccache
# MOSARO_WINEPREFIX gives a run its own prefix (and wineserver) when several runs share a machine.
export WINEPREFIX="${MOSARO_WINEPREFIX:-$CACHE_ROOT/wineprefix}"
# The player's prefix of scripts/run on a desktop (scripts/wine-prefix player).
PLAYER_WINEPREFIX="${MOSARO_PLAYER_WINEPREFIX:-$CACHE_ROOT/wineprefix-player}"
# Wine in the tests' prefix plays sound to ALSA's null device, through a configuration of its own;
# the one the caller had is kept for the player's prefix (use_system_audio).
if [[ -z ${MOSARO_SYSTEM_ALSA_CONFIG_PATH+set} ]]; then
  export MOSARO_SYSTEM_ALSA_CONFIG_PATH="${ALSA_CONFIG_PATH:-}"
fi
export ALSA_CONFIG_PATH="$ROOT/scripts/wine-alsa.conf"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
TRIPLES=(x86_64-w64-mingw32 i686-w64-mingw32)

# Starts a private Xvfb and points DISPLAY at it (MOSARO_XVFB_PID holds its pid).
start_private_display() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  MOSARO_XVFB_PID=$!
  local num
  read -r num <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$num"
}

stop_private_display() {
  kill "$MOSARO_XVFB_PID" 2>/dev/null
  wait "$MOSARO_XVFB_PID" 2>/dev/null
  unset DISPLAY
}

# Points Wine at the player's prefix and the machine's own sound set-up.
use_system_audio() {
  export WINEPREFIX="$PLAYER_WINEPREFIX"
  if [[ -n $MOSARO_SYSTEM_ALSA_CONFIG_PATH ]]; then
    export ALSA_CONFIG_PATH="$MOSARO_SYSTEM_ALSA_CONFIG_PATH"
  else
    unset ALSA_CONFIG_PATH
  fi
}
