// Placing a background picture on a bitmap: centred, tiled or stretched.
#pragma once

#include "imaging/Bitmap32.h"

namespace mosaro {

// Src drawn at ((Dst.Width - Src.Width) div 2, (Dst.Height - Src.Height) div 2); a larger Src
// lands at negative offsets and is cut.
void DrawCentered(TBitmap32& Dst, const TBitmap32& Src);
// Src repeated from the top-left corner until Dst is covered. Nothing for an empty Src.
void DrawTiled(TBitmap32& Dst, const TBitmap32& Src);
// Src stretched over the whole of Dst by its stretch filter.
void DrawStretched(TBitmap32& Dst, const TBitmap32& Src);

}  // namespace mosaro
