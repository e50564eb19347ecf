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
WINE=${MOSARO_WINE:-/usr/lib/wine/wine64}
WINESERVER=${MOSARO_WINESERVER:-/usr/lib/wine/wineserver}
TRIPLES=(x86_64-w64-mingw32 i686-w64-mingw32)

# The developer tool as the demo scripts use it: its Windows build, under Wine in the current
# prefix, so that playing needs the game's preset only (the native build is the tests'). A Wine
# started without a display keeps its desktop without one: before the game starts on a display,
# `"$WINESERVER" -w` lets the tool's Wine end.
mosaro_dev() {
  "$WINE" "$ROOT/build/win64/tools/mosaro-dev/mosaro-dev.exe" "$@"
}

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

# Set-up steps say what they are doing and never end silently: `step WHAT COMMAND...` prints
# "SCRIPT: WHAT", runs COMMAND with its output in a log and, when it fails, prints the command, its
# exit code and the last lines of its output. `report_failures` makes any other failing command
# of a `set -e` script print the same before the script ends.
SCRIPT_NAME=${0##*/}
step() {  # WHAT COMMAND...
  local what=$1 rc=0 log
  shift
  echo "$SCRIPT_NAME: $what"
  mkdir -p "$CACHE_ROOT/logs"
  log=$(mktemp "$CACHE_ROOT/logs/$SCRIPT_NAME.XXXXXX")
  "$@" >"$log" 2>&1 </dev/null || rc=$?
  if ((rc == 0)); then
    rm -f "$log"
    return 0
  fi
  {
    echo "$SCRIPT_NAME: FAILED: $what"
    echo "  command:   $*"
    echo "  exit code: $rc"
    echo "  last lines of its output (all of it: $log):"
    tail -n 25 "$log" | sed 's/^/    /'
  } >&2
  MOSARO_STEP_REPORTED=1
  return "$rc"
}

report_failures() {
  set -E
  trap 'rc=$?; if [[ -z ${MOSARO_STEP_REPORTED:-} ]]; then
    echo "$SCRIPT_NAME: FAILED (exit code $rc) at line $LINENO: $BASH_COMMAND" >&2; fi
    MOSARO_STEP_REPORTED=1' ERR
}
