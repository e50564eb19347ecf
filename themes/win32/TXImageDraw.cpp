#include "themes/win32/TXImageDraw.h"

#include <algorithm>
#include <span>

#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXImageEffects.h"

namespace mosaro {

namespace {

// The part of R the image covers, at most the image's size.
bool CoveredSize(const RECT& r, HIMAGELIST images, int index, int& w, int& h) {
    int iw = 0, ih = 0;
    if (!images || index < 0 || index >= ImageList_GetImageCount(images) || !ImageList_GetIconSize(images, &iw, &ih))
        return false;
    w = std::min<int>(r.right - r.left, iw);
    h = std::min<int>(r.bottom - r.top, ih);
    return w > 0 && h > 0;
}

template <class Rule>
bool DrawWithEffect(HDC dc, const RECT& r, HIMAGELIST images, int index, Rule rule) {
    int w = 0, h = 0;
    if (!CoveredSize(r, images, index, w, h)) return false;
    TDibSection target, drawn;
    if (target.Create(w, h) != TDibSection::Made || drawn.Create(w, h) != TDibSection::Made) return false;
    BitBlt(target.DC(), 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
    BitBlt(drawn.DC(), 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
    ImageList_Draw(images, index, drawn.DC(), 0, 0, ILD_NORMAL);
    GdiFlush();
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    ApplyImageEffect(std::span<uint32_t>(target.Bits(), n), std::span<const uint32_t>(drawn.Bits(), n), rule);
    return BitBlt(dc, r.left, r.top, w, h, target.DC(), 0, 0, SRCCOPY) != FALSE;
}

uint32_t PixelOf(TColor color) { return SwapRedBlue(color) & 0xFFFFFF; }

}  // namespace

bool DrawImageDisabled(HDC dc, const RECT& r, HIMAGELIST images, int index, bool enabled) {
    if (enabled) return images && ImageList_Draw(images, index, dc, r.left, r.top, ILD_NORMAL) != FALSE;
    return DrawWithEffect(dc, r, images, index, [](uint32_t image, uint32_t) { return DisabledPixel(image); });
}

bool DrawImageFaded(HDC dc, const RECT& r, HIMAGELIST images, int index, int alpha) {
    return DrawWithEffect(dc, r, images, index,
                          [alpha](uint32_t image, uint32_t back) { return FadedPixel(image, back, alpha); });
}

bool DrawImageTinted(HDC dc, const RECT& r, HIMAGELIST images, int index, int alpha, TColor color) {
    if (color == clNone) return false;
    const uint32_t tint = PixelOf(color);
    return DrawWithEffect(dc, r, images, index,
                          [alpha, tint](uint32_t image, uint32_t) { return TintedPixel(image, tint, alpha); });
}

bool DrawImageShaded(HDC dc, const RECT& r, HIMAGELIST images, int index, int mode) {
    return DrawWithEffect(dc, r, images, index,
                          [mode](uint32_t image, uint32_t back) { return ShadedPixel(image, back, mode); });
}

bool DrawImageSilhouette(HDC dc, const RECT& r, HIMAGELIST images, int index, TColor color) {
    if (color == clNone) return false;
    int w = 0, h = 0;
    if (!CoveredSize(r, images, index, w, h)) return false;
    TDibSection target, onWhite;
    if (target.Create(w, h) != TDibSection::Made || onWhite.Create(w, h) != TDibSection::Made) return false;
    BitBlt(target.DC(), 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
    PatBlt(onWhite.DC(), 0, 0, w, h, WHITENESS);
    ImageList_Draw(images, index, onWhite.DC(), 0, 0, ILD_NORMAL);
    GdiFlush();
    const uint32_t paint = PixelOf(color);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < n; ++i)
        if (SilhouetteBit(onWhite.Bits()[i])) target.Bits()[i] = paint;
    return BitBlt(dc, r.left, r.top, w, h, target.DC(), 0, 0, SRCCOPY) != FALSE;
}

}  // namespace mosaro
