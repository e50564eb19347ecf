// Nearest-neighbour stretching: every destination pixel takes the source pixel its position maps to.
#include <vector>

#include "classlib/Numbers.h"
#include "imaging/TransferPaths.h"

namespace mosaro::transfer_detail {

namespace {

// The source index of each destination index ClipLo..ClipHi-1 of the span DstLo..DstHi: the
// position scaled by SrcW / DstW (single precision) and truncated; a span one pixel long takes the
// middle source pixel. Float rounding at extreme sizes can reach SrcHi, so indices are kept inside.
std::vector<int32_t> NearestMap(int32_t DstLo, int32_t DstHi, int32_t ClipLo, int32_t ClipHi, int32_t SrcLo,
                                int32_t SrcHi) {
    std::vector<int32_t> map(static_cast<std::size_t>(ClipHi - ClipLo));
    const int64_t dstW = static_cast<int64_t>(DstHi) - DstLo;
    if (dstW < 2) {
        const int32_t middle = static_cast<int32_t>((static_cast<int64_t>(SrcLo) + SrcHi - 1) / 2);
        for (auto& i : map) i = middle;
        return map;
    }
    const float scale = static_cast<float>(SrcHi - SrcLo) / static_cast<float>(dstW);
    for (int32_t k = ClipLo; k < ClipHi; ++k) {
        const int64_t s = Trunc(static_cast<double>(k - static_cast<int64_t>(DstLo)) * scale + SrcLo);
        map[static_cast<std::size_t>(k - ClipLo)] =
            static_cast<int32_t>(s < SrcLo ? SrcLo : s >= SrcHi ? SrcHi - 1 : s);
    }
    return map;
}

// Source pixels of one row gathered through the column map.
void Gather(const TColor32* srcRow, const int32_t* map, TColor32* out, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const TColor32 a = srcRow[map[i]], b = srcRow[map[i + 1]], c = srcRow[map[i + 2]], d = srcRow[map[i + 3]];
        out[i] = a;
        out[i + 1] = b;
        out[i + 2] = c;
        out[i + 3] = d;
    }
    for (; i < count; ++i) out[i] = srcRow[map[i]];
}

}  // namespace

void StretchNearest(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
                    const TRect& SrcRect, const TCombineOp& op) {
    if (SrcRect.Left < 0 || SrcRect.Top < 0 || SrcRect.Right > Src.Width() || SrcRect.Bottom > Src.Height())
        throw ETransformError("Invalid SrcRect");

    const std::vector<int32_t> xmap =
        NearestMap(DstRect.Left, DstRect.Right, DstClip.Left, DstClip.Right, SrcRect.Left, SrcRect.Right);
    const std::vector<int32_t> ymap =
        NearestMap(DstRect.Top, DstRect.Bottom, DstClip.Top, DstClip.Bottom, SrcRect.Top, SrcRect.Bottom);
    const int count = DstClip.Width();

    if (op.DrawMode == dmOpaque) {
        // Rows that repeat the previous source row are copies of the destination row above.
        int32_t previous = -1;
        for (int32_t y = DstClip.Top; y < DstClip.Bottom; ++y) {
            const int32_t sy = ymap[static_cast<std::size_t>(y - DstClip.Top)];
            TColor32* dstRow = Dst.GetPixelPtr(DstClip.Left, y);
            if (sy != previous)
                Gather(Src.GetScanLine(sy), xmap.data(), dstRow, count);
            else
                MoveLongword(dstRow - Dst.Width(), dstRow, count);
            previous = sy;
        }
        return;
    }

    // Blend and custom modes put a row buffer, refilled when the source row changes, onto each row.
    std::vector<TColor32> buffer(static_cast<std::size_t>(count));
    int32_t previous = -1;
    for (int32_t y = DstClip.Top; y < DstClip.Bottom; ++y) {
        const int32_t sy = ymap[static_cast<std::size_t>(y - DstClip.Top)];
        if (sy != previous) Gather(Src.GetScanLine(sy), xmap.data(), buffer.data(), count);
        previous = sy;
        WriteRun(op, buffer.data(), Dst.GetPixelPtr(DstClip.Left, y), count);
    }
}

}  // namespace mosaro::transfer_detail

namespace mosaro {

std::vector<int32_t> NearestIndices(int32_t DstLength, int32_t SrcLength) {
    if (DstLength <= 0 || SrcLength <= 0) return {};
    return transfer_detail::NearestMap(0, DstLength, 0, DstLength, 0, SrcLength);
}

}  // namespace mosaro
