// Internal: the stretch paths StretchTransfer dispatches to, and the pixel writers they share.
//
// Every path takes a DstClip already cut to Dst and to DstRect (and not empty), a SrcRect inside
// Src, and a resolved combine operation (dmCustom has its callback; dmBlend has a master alpha
// above 0). Each writes exactly the destination pixels of DstClip, and each pixel depends only on
// its place in DstRect, never on DstClip.
#pragma once

#include <cstdint>

#include "classlib/Types.h"
#include "imaging/Blend.h"
#include "imaging/LowLevel.h"
#include "imaging/Transfers.h"

namespace mosaro::transfer_detail {

// Puts one source colour onto a destination pixel (dmBlend: BlendMemEx of the combine mode with
// the master alpha, also when it is 255).
inline void WritePixel(const TCombineOp& op, TColor32 C, TColor32& B) {
    switch (op.DrawMode) {
        case dmOpaque: B = C; break;
        case dmBlend: BlendSet.BlendMemExOf(op.CombineMode)(C, B, op.MasterAlpha); break;
        case dmCustom: (*op.OnPixelCombine)(C, B, op.MasterAlpha); break;
    }
}

// Puts a run of source colours onto a destination run (dmBlend: the line routine of the combine
// mode, with the master alpha when it is below 255; dmCustom: the callback left to right).
inline void WriteRun(const TCombineOp& op, const TColor32* Src, TColor32* Dst, int Count) {
    switch (op.DrawMode) {
        case dmOpaque: MoveLongword(Src, Dst, Count); break;
        case dmBlend:
            if (op.MasterAlpha < 255)
                BlendSet.BlendLineExOf(op.CombineMode)(Src, Dst, Count, op.MasterAlpha);
            else
                BlendSet.BlendLineOf(op.CombineMode)(Src, Dst, Count);
            break;
        case dmCustom:
            for (int i = 0; i < Count; ++i) (*op.OnPixelCombine)(Src[i], Dst[i], op.MasterAlpha);
            break;
    }
}

// dmCustom without a callback becomes dmOpaque. Returns false when the transfer draws nothing
// (dmBlend with master alpha 0).
bool ResolveCombineOp(TCombineOp& op);

// Rows of a same-size copy: DstClip receives the pixels of Src starting at (SrcX, SrcY).
void CopyRows(TBitmap32& Dst, const TRect& DstClip, const TBitmap32& Src, int32_t SrcX, int32_t SrcY,
              const TCombineOp& op);

// Nearest neighbour. Raises "Invalid SrcRect" when SrcRect leaves Src.
void StretchNearest(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
                    const TRect& SrcRect, const TCombineOp& op);
// Box average of the source block under each destination pixel (SrcRect at least as wide and as
// high as DstRect).
void StretchBoxAverage(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
                       const TRect& SrcRect, const TCombineOp& op);
// Two-by-two interpolation (SrcRect at least 2 wide and 2 high).
void StretchLinear(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
                   const TRect& SrcRect, const TCombineOp& op);
// Separable kernel resampling.
void Resample(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
              const TRect& SrcRect, TStretchFilter Filter, const TCombineOp& op);

}  // namespace mosaro::transfer_detail
