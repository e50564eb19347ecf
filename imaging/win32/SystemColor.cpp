/*
 * Passes Index to GetSysColor and returns its COLORREF unchanged.
 */
#include <windows.h>

#include "imaging/ColorConvert.h"

namespace mosaro {

uint32_t SystemColorRef(int Index) { return GetSysColor(Index); }

}  // namespace mosaro
