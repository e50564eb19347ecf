// Quarter turns of piece images. A turn is clockwise: at a quarter turn the top row of the source
// becomes the right column of the result. Src and Dst are two different bitmaps.
#pragma once

#include "imaging/Bitmap32.h"

namespace mosaro {

// Dst becomes Src.Height x Src.Width with Dst(Src.Height - 1 - y, x) = Src(x, y).
void Rotate90(const TBitmap32& Src, TBitmap32& Dst);
// Dst becomes Src's size with Dst(W - 1 - x, H - 1 - y) = Src(x, y).
void Rotate180(const TBitmap32& Src, TBitmap32& Dst);
// Dst becomes Src.Height x Src.Width with Dst(y, W - 1 - x) = Src(x, y).
void Rotate270(const TBitmap32& Src, TBitmap32& Dst);
// Turns Src by Rotation (0..3) quarter turns into Dst; rotation 0 copies the pixels.
void RotateQuarters(const TBitmap32& Src, TBitmap32& Dst, int Rotation);

}  // namespace mosaro
