// Picture helpers of the dialog forms: a JPEG file's bytes loaded into a bitmap, a bitmap
// stretched into a rectangle of another, and a thumbnail fitted into a square cell.
#pragma once

#include <cstdint>
#include <span>

#include "classlib/Bitmap.h"
#include "classlib/Types.h"

namespace mosaro {

// Target := the picture of a JPEG file's bytes; raises the decoder's error on bad bytes.
void LoadJpegBitmap(std::span<const uint8_t> bytes, TBitmap& target);
// Stretches all of Source over Rect of Target (nearest pixel); parts outside Target are cut.
void StretchBitmap(const TBitmap& source, TBitmap& target, const TRect& rect);
// Source reduced (or enlarged) to fit a Cell by Cell square, centred on a clBtnFace ground.
void MakeThumbnail(const TBitmap& source, TBitmap& target, int cell);

}  // namespace mosaro
