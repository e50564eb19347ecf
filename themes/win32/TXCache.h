// The drawing utilities' cached objects: the small-caption font (from the system's non-client
// metrics) and the gradient ramps. The theme manager refreshes them on every system change and
// frees them, with the bound system functions, when the themes shut down.
#pragma once

#include <windows.h>

namespace mosaro {

// The small-caption font, made on first use (nil when the system gives none).
HFONT TXSmallCaptionFont();
// Makes the font anew and empties the ramp cache (after a change of system colours or metrics).
void RefreshTXCachedObjects();
// Frees the font, empties the ramp cache and frees the bound system functions.
void FreeTXCachedObjects();

}  // namespace mosaro
