// Block and stretch transfer: moving pixels from a source TBitmap32 onto a destination TBitmap32.
//
// BlockTransfer copies a rectangle at an offset, StretchTransfer copies it into a rectangle of
// another size, resampled by a stretch filter. Both follow the source's draw settings: opaque copy,
// alpha blend by the blend or merge family with a master alpha, or a per-pixel callback.
// TBitmap32::Draw and DrawTo are the usual entry points.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Exceptions.h"
#include "classlib/Types.h"
#include "imaging/Bitmap32.h"
#include "imaging/Color32.h"

namespace mosaro {

MOSARO_EXCEPTION(ETransformError, Exception);

// How source pixels are put onto the destination.
struct TCombineOp {
    TDrawMode DrawMode = dmOpaque;
    TCombineMode CombineMode = cmBlend;
    uint32_t MasterAlpha = 255;
    // Used by dmCustom; a dmCustom transfer without a callback copies opaquely.
    const TPixelCombineEvent* OnPixelCombine = nullptr;
};

// The draw settings of a source bitmap (it must outlive the transfer).
TCombineOp CombineOpOf(const TBitmap32& Src);

// Raises "Destination bitmap is nil or empty" when Dst is null or empty, else "Source bitmap is
// nil or empty" when Src is.
void CheckBitmaps(const TBitmap32* Dst, const TBitmap32* Src);
// False for an empty SrcRect; raises "Source rectangle is invalid" when SrcRect leaves Src.
bool CheckSrcRect(const TBitmap32& Src, const TRect& SrcRect);

// Copies SrcRect of Src so that its top-left pixel lands on (DstX, DstY), cut to DstClip and to
// both bitmaps. Nothing when Src is null or empty. Src may be Dst (the source is copied first).
void BlockTransfer(TBitmap32* Dst, int32_t DstX, int32_t DstY, TRect DstClip, const TBitmap32* Src,
                   TRect SrcRect, const TCombineOp& CombineOp);

// Copies SrcRect of Src onto DstRect of Dst, resampled by StretchFilter, writing only pixels inside
// DstClip and Dst. A clipped transfer writes exactly the pixels the unclipped one would write
// there. Nothing when Src is null or empty or SrcRect is empty. Src may be Dst.
void StretchTransfer(TBitmap32* Dst, TRect DstRect, TRect DstClip, const TBitmap32* Src, TRect SrcRect,
                     TStretchFilter StretchFilter, const TCombineOp& CombineOp);

// The source column (row) each of DstLength destination columns (rows) takes when SrcLength
// columns (rows) are stretched over them by the nearest-neighbour filter.
std::vector<int32_t> NearestIndices(int32_t DstLength, int32_t SrcLength);

}  // namespace mosaro
