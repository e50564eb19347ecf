/*
 * Decodes JPEG bytes into bitmaps and scales bitmaps by nearest-pixel sampling. The thumbnail
 * maker fills its square, then stretches the picture into a centred rectangle that keeps its
 * proportions.
 */
#include "shell/DialogImages.h"

#include <algorithm>

#include "classlib/Jpeg.h"
#include "classlib/Numbers.h"
#include "classlib/Streams.h"
#include "classlib/SystemColors.h"
#include "imaging/ColorConvert.h"

namespace mosaro {

void LoadJpegBitmap(std::span<const uint8_t> bytes, TBitmap& target) {
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    target.Assign(jpeg.Bitmap());
}

void StretchBitmap(const TBitmap& source, TBitmap& target, const TRect& rect) {
    if (source.Empty() || target.Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
    source.Flush();
    target.Flush();
    const int64_t w = rect.Width(), h = rect.Height();
    // Clipping leaves source positions measured from the unclipped rectangle, so a rectangle
    // partly off the target shows the matching part of the source.
    const int top = std::max(0, rect.Top), bottom = std::min(target.Height(), rect.Bottom);
    const int left = std::max(0, rect.Left), right = std::min(target.Width(), rect.Right);
    for (int y = top; y < bottom; ++y) {
        // 64-bit products keep offset times source size from overflowing; a 100-wide rectangle
        // over a 400-wide source reads column 40 for its column 10.
        const auto sy = static_cast<int32_t>((y - rect.Top) * int64_t{source.Height()} / h);
        const uint32_t* from = source.ScanLine(sy);
        uint32_t* to = target.ScanLine(y);
        for (int x = left; x < right; ++x) to[x] = from[(x - rect.Left) * int64_t{source.Width()} / w];
    }
}

void MakeThumbnail(const TBitmap& source, TBitmap& target, int cell) {
    target.SetPixelFormat(pf24bit);
    target.SetSize(cell, cell);
    const uint32_t pixel = Color32(clBtnFace);
    for (int y = 0; y < cell; ++y) std::fill_n(target.ScanLine(y), cell, pixel);
    if (source.Empty()) return;
    // The longer side fills the cell.
    int w = cell, h = cell;
    // A 200 by 100 source in a 64 cell gives h = 32 and the rectangle {0, 16, 64, 48}; the minimum
    // of 1 keeps a very thin picture one pixel wide.
    if (source.Width() >= source.Height()) h = std::max<int>(1, Round(double(cell) * source.Height() / source.Width()));
    else w = std::max<int>(1, Round(double(cell) * source.Width() / source.Height()));
    const int x = (cell - w) / 2, y = (cell - h) / 2;
    StretchBitmap(source, target, {x, y, x + w, y + h});
}

}  // namespace mosaro
