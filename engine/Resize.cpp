#include "engine/Resize.h"

#include <cstddef>

namespace mosaro {

namespace {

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
    if (Src.Empty()) return;
    Src.Flush();
    const TColor32 key = ColorToRGB(Key);
    if (UseKey) Dst.SetDrawMode(dmBlend);
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* s = Src.ScanLine(y);
        TColor32* d = Dst.GetScanLine(y);
        for (int32_t x = 0; x < w; ++x) {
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
    if (NewWidth > 0 && NewHeight > 0 && !source.Empty()) {
        resized.SetSize(NewWidth, NewHeight);
        resized.Draw(resized.GetBoundsRect(), source.GetBoundsRect(), source);
    }
    Dst.SetPixelFormat(pf24bit);
    Dst.SetSize(resized.Width(), resized.Height());
    for (int32_t y = 0; y < resized.Height(); ++y) {
        const TColor32* s = resized.GetScanLine(y);
        uint32_t* d = Dst.ScanLine(y);
        for (int32_t x = 0; x < resized.Width(); ++x) d[x] = s[x];
    }
    Dst.SetTransparentColor(Src.TransparentColor());
    Dst.SetTransparent(Src.Transparent());
}

}  // namespace mosaro
