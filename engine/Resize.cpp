/*
 * Turns class-library bitmaps into 32-bit bitmaps, optionally keying one colour to fully
 * transparent, and stretches pictures with a filter chosen by a quality number. ResizeBitmap takes
 * the general route: convert, stretch through the 32-bit bitmap's Draw, then copy the rows back
 * into a 24-bit bitmap. ResizeOpaqueNearest skips the conversion and fills the destination rows
 * straight from source rows through precomputed nearest indices, split into bands on a thread
 * pool.
 */
#include "engine/Resize.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "classlib/ThreadPool.h"
#include "imaging/Transfers.h"

namespace mosaro {

namespace {

// Swaps the first and third bytes, turning 0x00BBGGRR into 0x00RRGGBB to match the pixels read
// from ScanLine; 0x000000FF becomes 0x00FF0000.
TColor32 ColorToRGB(TColor c) {
    const auto v = static_cast<uint32_t>(c);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

TStretchFilter FilterOfQuality(int32_t quality) {
    switch (quality) {
        case 1:
        case 2: return sfLinear;
        case 3: return sfSpline;
        default: return sfNearest;
    }
}

}  // namespace

void BitmapToBitmap32Keyed(const TBitmap& Src, TBitmap32& Dst, bool UseKey, TColor Key) {
    const int32_t w = Src.Width(), h = Src.Height();
    Dst.SetSize(w, h);
    // Dst is sized before this return, so an empty Src leaves an empty Dst.
    if (Src.Empty()) return;
    Src.Flush();
    const TColor32 key = ColorToRGB(Key);
    if (UseKey) Dst.SetDrawMode(dmBlend);
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* s = Src.ScanLine(y);
        TColor32* d = Dst.GetScanLine(y);
        for (int32_t x = 0; x < w; ++x) {
            // The fourth byte is dropped before comparing with the key, so only the colour
            // decides.
            const TColor32 rgb = s[x] & 0x00FFFFFF;
            d[x] = UseKey && rgb == key ? 0 : (rgb | 0xFF000000);
        }
    }
}

void ResizeBitmap(const TBitmap& Src, TBitmap& Dst, int32_t NewWidth, int32_t NewHeight, int32_t Quality) {
    const TStretchFilter filter = FilterOfQuality(Quality);
    TBitmap32 source;
    source.SetStretchFilter(filter);
    BitmapToBitmap32Keyed(Src, source, Src.Transparent(), Src.TransparentColor());
    TBitmap32 resized;
    resized.SetStretchFilter(filter);
    // Without a valid size or source, resized stays empty and Dst ends up 0 by 0.
    if (NewWidth > 0 && NewHeight > 0 && !source.Empty()) {
        resized.SetSize(NewWidth, NewHeight);
        resized.Draw(resized.GetBoundsRect(), source.GetBoundsRect(), source);
    }
    Dst.SetPixelFormat(pf24bit);
    Dst.SetSize(resized.Width(), resized.Height());
    for (int32_t y = 0; y < resized.Height(); ++y) {
        const TColor32* s = resized.GetScanLine(y);
        uint32_t* d = Dst.ScanLine(y);
        // Whole 32-bit words are copied, the fourth byte included.
        for (int32_t x = 0; x < resized.Width(); ++x) d[x] = s[x];
    }
    Dst.SetTransparentColor(Src.TransparentColor());
    Dst.SetTransparent(Src.Transparent());
}

void ResizeOpaqueNearest(const TBitmap& Src, TBitmap& Dst, int32_t NewWidth, int32_t NewHeight, unsigned Threads,
                         const std::function<void(uint32_t* row, int32_t width)>& Finish) {
    const bool sized = NewWidth > 0 && NewHeight > 0 && !Src.Empty();
    Dst.SetPixelFormat(pf24bit);
    Dst.SetSize(sized ? NewWidth : 0, sized ? NewHeight : 0);
    Dst.SetTransparentColor(Src.TransparentColor());
    Dst.SetTransparent(Src.Transparent());
    if (!sized) return;
    Src.Flush();
    Dst.Flush();
    const std::vector<int32_t> xmap = NearestIndices(NewWidth, Src.Width());
    const std::vector<int32_t> ymap = NearestIndices(NewHeight, Src.Height());
    // A pool made for this call lives in own until the function returns; with Threads 0 the shared
    // pool is borrowed.
    std::optional<TThreadPool> own;
    TThreadPool& pool = Threads == 0 ? TThreadPool::Shared() : own.emplace(Threads);
    // A few bands per thread even out threads that the machine slows down.
    const int32_t bands = std::min<int32_t>(NewHeight, static_cast<int32_t>(pool.ThreadCount()) * 4);
    pool.RunOrdered(
        static_cast<std::size_t>(bands),
        [&](std::size_t band, unsigned) {
            const auto b = static_cast<int64_t>(band);
            // Band edges are b * NewHeight / bands in 64-bit arithmetic, so the bands are
            // contiguous and cover every row. With 10 rows in 4 bands the edges are 0, 2, 5, 7 and
            // 10.
            const auto top = static_cast<int32_t>(b * NewHeight / bands);
            const auto bottom = static_cast<int32_t>((b + 1) * NewHeight / bands);
            for (int32_t y = top; y < bottom; ++y) {
                const uint32_t* s = Src.ScanLine(ymap[static_cast<std::size_t>(y)]);
                uint32_t* d = Dst.ScanLine(y);
                // Every pixel is forced opaque.
                for (int32_t x = 0; x < NewWidth; ++x) d[x] = s[xmap[static_cast<std::size_t>(x)]] | 0xFF000000;
                if (Finish) Finish(d, NewWidth);
            }
        },
        [](std::size_t) {});
}

}  // namespace mosaro
