// Drawing a picture with transparent pixels through a monochrome mask.
#pragma once

#include <windows.h>

#include "classlib/Types.h"

namespace mosaro {

// Stretches the Width x Height picture in Src onto Dest of Dc, leaving the target as it was
// where Mask (a monochrome DC of the same size) has a 1: the mask clears the target's opaque
// pixels (SRCAND), then Src, whose masked pixels must be black, is painted over them (SRCPAINT).
// Dc's text and background colours are kept.
void StretchMaskedBlt(HDC dc, const TRect& dest, HDC src, HDC mask, int width, int height);

}  // namespace mosaro
