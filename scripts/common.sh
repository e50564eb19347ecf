# Shared settings of the project's scripts (sourced).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE_ROOT="${MOSARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mosaro}"
export MOSARO_DEPS_ROOT="$CACHE_ROOT/deps"
export CCACHE_DIR="$CACHE_ROOT/ccache"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache
export CMAKE_CXX_COMPILER_LAUNCHER=ccache
export WINEPREFIX="$CACHE_ROOT/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
TRIPLES=(x86_64-w64-mingw32 i686-w64-mingw32)
