// TBitmap32's bitmap-to-bitmap drawing: block and stretch transfers with the source's settings.
#include "imaging/Bitmap32.h"
#include "imaging/Transfers.h"

namespace mosaro {

void TBitmap32::Draw(int32_t DstX, int32_t DstY, const TBitmap32* Src) {
    if (Src == nullptr) return;
    // The copy is cut to this bitmap's ClipRect and blended by the operation derived from Src's
    // settings.
    BlockTransfer(this, DstX, DstY, ClipRect(), Src, Src->GetBoundsRect(), CombineOpOf(*Src));
    Changed();
}

void TBitmap32::DrawTo(TBitmap32& Dst, int32_t DstX, int32_t DstY) const {
    if (Empty() || Dst.Empty()) return;
    BlockTransfer(&Dst, DstX, DstY, Dst.ClipRect(), this, GetBoundsRect(), CombineOpOf(*this));
    Dst.Changed();
}

void TBitmap32::Draw(const TRect& DstRect, const TRect& SrcRect, const TBitmap32* Src) {
    if (Src == nullptr) return;
    // Stretching goes through the source's DrawTo, so both directions share one path.
    Src->DrawTo(*this, DstRect, SrcRect);
}

void TBitmap32::DrawTo(TBitmap32& Dst, const TRect& DstRect, const TRect& SrcRect) const {
    // The filter and combine operation come from the source bitmap, not the destination.
    StretchTransfer(&Dst, DstRect, Dst.ClipRect(), this, SrcRect, StretchFilter(), CombineOpOf(*this));
    Dst.Changed();
}

}  // namespace mosaro
