// The drawing utilities' cached objects: the small-caption font (from the system's non-client
// metrics), the device that maps colours to the display's nearest (an 8 x 8 bitmap of the
// screen's format) and the gradient ramps. The theme manager makes them anew on every system
// change (colours, metrics, display depth) and frees them, with the bound system functions, when
// the themes shut down.
#pragma once

#include <windows.h>

#include <cstdint>

namespace mosaro {

// The small-caption font, made on first use (nil when the system gives none).
HFONT TXSmallCaptionFont();
// The colour (0x00BBGGRR) the display shows for Rgb, through the nearest-colour device.
uint32_t TXNearestColor(uint32_t rgb);
// The nearest-colour device, made like the screen's on first use (nil when none can be made).
HDC TXNearestColorDC();
// Makes the font and the nearest-colour device anew and empties the ramp cache (after a change of
// system colours, metrics or the display's depth).
void RefreshTXCachedObjects();
// Frees the font and the nearest-colour device, empties the ramp cache and frees the bound system functions.
void FreeTXCachedObjects();

}  // namespace mosaro
