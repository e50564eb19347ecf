// Block transfer, the checks shared by both transfers, and the stretch dispatcher.
#include "imaging/Transfers.h"

#include <cstring>
#include <optional>

#include "imaging/Geometry.h"
#include "imaging/TransferPaths.h"

namespace mosaro {

namespace transfer_detail {

// Normalises op in place before anything is flushed or written. A dmCustom op whose callback
// pointer is null, or points at an empty callback, becomes dmOpaque. The result is false only for
// dmBlend with master alpha 0, which lets both transfers return early.
bool ResolveCombineOp(TCombineOp& op) {
    if (op.DrawMode == dmCustom && (op.OnPixelCombine == nullptr || !*op.OnPixelCombine))
        op.DrawMode = dmOpaque;
    return !(op.DrawMode == dmBlend && op.MasterAlpha == 0);
}

// Writes one run of DstClip.Width() pixels per DstClip row, and every run starts at source column
// SrcX. Destination row DstClip.Top + k reads source row SrcY + k. For example, DstClip
// (10,5)-(14,8) with SrcX 2 and SrcY 0 copies source rows 0 to 2, columns 2 to 5. The caller keeps
// those source runs inside Src.
void CopyRows(TBitmap32& Dst, const TRect& DstClip, const TBitmap32& Src, int32_t SrcX, int32_t SrcY,
              const TCombineOp& op) {
    const int count = DstClip.Width();
    for (int32_t y = DstClip.Top; y < DstClip.Bottom; ++y)
        WriteRun(op, Src.GetScanLine(SrcY + (y - DstClip.Top)) + SrcX, Dst.GetPixelPtr(DstClip.Left, y), count);
}

}  // namespace transfer_detail

using namespace transfer_detail;

namespace {

// A transfer of a bitmap onto itself reads from a copy of it, so that the rows and pixels it
// writes never feed later reads.
class SourceGuard {
public:
    // Only a self-transfer pays for a copy; otherwise source_ points straight at src. The copy has
    // src's size and gets Width × Height × 4 bytes, one 32-bit pixel each.
    SourceGuard(const TBitmap32* dst, const TBitmap32* src) : source_(src) {
        if (dst != src) return;
        copy_.emplace();
        copy_->SetSize(src->Width(), src->Height());
        std::memcpy(copy_->Bits(), src->Bits(),
                    static_cast<std::size_t>(src->Width()) * static_cast<std::size_t>(src->Height()) * 4);
        source_ = &*copy_;
    }
    const TBitmap32& Source() const { return *source_; }

private:
    std::optional<TBitmap32> copy_;
    // Points either at the caller's source or at copy_, so reads through Source() are valid only
    // while the guard lives.
    const TBitmap32* source_;
};

}  // namespace

// The op points at Src's OnPixelCombine member rather than holding the callback, so a later change
// to that member shows in the op.
TCombineOp CombineOpOf(const TBitmap32& Src) {
    return {Src.DrawMode(), Src.CombineMode(), Src.MasterAlpha(), &Src.OnPixelCombine};
}

void CheckBitmaps(const TBitmap32* Dst, const TBitmap32* Src) {
    if (Dst == nullptr || Dst->Empty()) throw ETransformError("Destination bitmap is nil or empty");
    if (Src == nullptr || Src->Empty()) throw ETransformError("Source bitmap is nil or empty");
}

// Emptiness is tested first, so an empty SrcRect is ignored even when its coordinates lie outside
// Src. For example, SrcRect (0,0)-(Width+1,Height) raises.
bool CheckSrcRect(const TBitmap32& Src, const TRect& SrcRect) {
    if (IsRectEmpty(SrcRect)) return false;
    if (SrcRect.Left < 0 || SrcRect.Top < 0 || SrcRect.Right > Src.Width() || SrcRect.Bottom > Src.Height())
        throw ETransformError("Source rectangle is invalid");
    return true;
}

void BlockTransfer(TBitmap32* Dst, int32_t DstX, int32_t DstY, TRect DstClip, const TBitmap32* Src,
                   TRect SrcRect, const TCombineOp& CombineOp) {
    // A null or empty Src returns here without raising, so CheckBitmaps below can only raise for
    // Dst.
    if (Src == nullptr || Src->Empty()) return;
    CheckBitmaps(Dst, Src);

    // The source's top-left pixel lands on (DstX, DstY); the parts of SrcRect outside the source
    // are cut away without moving the rest.
    const int32_t srcX = SrcRect.Left;
    const int32_t srcY = SrcRect.Top;
    IntersectRects(DstClip, DstClip, Dst->GetBoundsRect());
    IntersectRects(SrcRect, SrcRect, Src->GetBoundsRect());
    // Worked case: SrcRect (-4,0)-(10,10) with DstX 20 gives srcX -4. The cut rect (0,0)-(10,10)
    // is moved by 24 to start at 24, which is where source column 0 would land unclipped.
    TranslateRect(SrcRect, DstX - srcX, DstY - srcY);
    TRect area;
    if (!IntersectRects(area, DstClip, SrcRect)) return;

    TCombineOp op = CombineOp;
    if (!ResolveCombineOp(op)) return;
    // Pending drawing reaches the pixels before the self-transfer copy reads them.
    Dst->Flush();
    Src->Flush();
    const SourceGuard guard(Dst, Src);
    // Maps area back to the source through the unclipped origin. In the case above, area.Left 24
    // gives source column -4 + 24 - 20 = 0.
    CopyRows(*Dst, area, guard.Source(), srcX + area.Left - DstX, srcY + area.Top - DstY, op);
    EMMS();
}

void StretchTransfer(TBitmap32* Dst, TRect DstRect, TRect DstClip, const TBitmap32* Src, TRect SrcRect,
                     TStretchFilter StretchFilter, const TCombineOp& CombineOp) {
    if (Src == nullptr || Src->Empty()) return;
    CheckBitmaps(Dst, Src);
    // SrcRect is checked before any clipping, so a bad SrcRect raises even when no part of Dst
    // would be written.
    if (!CheckSrcRect(*Src, SrcRect)) return;
    if (!IntersectRects(DstClip, DstClip, Dst->GetBoundsRect())) return;
    // Cutting DstClip to Dst and then to DstRect produces the non-empty clip that every stretch
    // path requires.
    if (!IntersectRects(DstClip, DstClip, DstRect)) return;
    TCombineOp op = CombineOp;
    if (!ResolveCombineOp(op)) return;

    Dst->Flush();
    Src->Flush();
    const SourceGuard guard(Dst, Src);
    const TBitmap32& src = guard.Source();

    const int32_t srcW = SrcRect.Width(), srcH = SrcRect.Height();
    const int32_t dstW = DstRect.Width(), dstH = DstRect.Height();
    // Equal sizes ignore the filter and copy plainly, offset by DstClip's place inside DstRect.
    if (dstW == srcW && dstH == srcH) {
        CopyRows(*Dst, DstClip, src, SrcRect.Left + DstClip.Left - DstRect.Left,
                 SrcRect.Top + DstClip.Top - DstRect.Top, op);
    } else {
        switch (StretchFilter) {
            case sfNearest: StretchNearest(*Dst, DstRect, DstClip, src, SrcRect, op); break;
            case sfDraft:
                // sfDraft box-averages only when shrinking or keeping size on both axes. Otherwise
                // it interpolates from a source of at least 2×2, and falls back to sfLinear
                // resampling for a 1-pixel-wide or 1-pixel-high source.
                if (srcW >= dstW && srcH >= dstH)
                    StretchBoxAverage(*Dst, DstRect, DstClip, src, SrcRect, op);
                else if (srcW >= 2 && srcH >= 2)
                    StretchLinear(*Dst, DstRect, DstClip, src, SrcRect, op);
                else
                    Resample(*Dst, DstRect, DstClip, src, SrcRect, sfLinear, op);
                break;
            case sfLinear:
                // StretchLinear runs only when enlarging on both axes from a source of at least
                // 2×2. For example, 100×50 onto 200×40 is resampled instead.
                if (dstW > srcW && dstH > srcH && srcW > 1 && srcH > 1)
                    StretchLinear(*Dst, DstRect, DstClip, src, SrcRect, op);
                else
                    Resample(*Dst, DstRect, DstClip, src, SrcRect, sfLinear, op);
                break;
            default: Resample(*Dst, DstRect, DstClip, src, SrcRect, StretchFilter, op); break;
        }
    }
    EMMS();
}

}  // namespace mosaro
