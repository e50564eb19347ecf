/*
 * DrawWithEffect holds the shared path. Cover finds the image's pixels and covered size,
 * CopyBackground reads the DC under it into a DIB, BlendCovered paints the image into a copy,
 * ApplyImageEffect writes the result into the DIB, and the DIB goes back to the DC. Each effect
 * supplies only its pixel rule. The silhouette skips ApplyImageEffect and decides from a blend
 * over white.
 */
#include "themes/win32/TXImageDraw.h"

#include <algorithm>
#include <span>
#include <vector>

#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBPainterWin.h"

namespace mosaro {

namespace {

// The part of R the image covers: at most the image's size.
struct TCovered {
    // The whole image, row-major with ImageWidth pixels per row; W and H may be smaller.
    const uint32_t* Pixels = nullptr;
    int ImageWidth = 0;
    int W = 0, H = 0;
    // Multiplies in size_t so a large W*H cannot overflow int.
    std::size_t Count() const { return static_cast<std::size_t>(W) * static_cast<std::size_t>(H); }
};

// Fails for an index out of range, a missing pixel buffer, or an empty R. With R 10 wide and the
// image 16 wide, W is 10 and the image's right part is cut.
bool Cover(const RECT& r, const ITBImageList& images, int index, TCovered& c) {
    if (index < 0 || index >= images.Count()) return false;
    c.Pixels = images.Pixels(index);
    c.ImageWidth = images.Width();
    c.W = std::min<int>(r.right - r.left, images.Width());
    c.H = std::min<int>(r.bottom - r.top, images.Height());
    return c.Pixels && c.W > 0 && c.H > 0;
}

// Blends the covered part of the image over Dest (W x H, row by row).
void BlendCovered(const TCovered& c, uint32_t* dest) {
    // Destination rows are W pixels apart but source rows ImageWidth apart, so only each row's
    // first W pixels are blended.
    for (int y = 0; y < c.H; ++y)
        TBBlendImage(dest + static_cast<std::size_t>(y) * c.W, c.Pixels + static_cast<std::size_t>(y) * c.ImageWidth,
                     c.W);
}

// Copies what lies under the covered part of R into Target; false when no copy could be made.
bool CopyBackground(HDC dc, const RECT& r, const TCovered& c, TDibSection& target) {
    if (target.Create(c.W, c.H) != TDibSection::Made) return false;
    BitBlt(target.DC(), 0, 0, c.W, c.H, dc, r.left, r.top, SRCCOPY);
    // Finishes the BitBlt before the bits are read through the DIB's pointer.
    GdiFlush();
    return true;
}

template <class Rule>
bool DrawWithEffect(HDC dc, const RECT& r, const ITBImageList& images, int index, Rule rule) {
    TCovered c;
    TDibSection target;
    if (!Cover(r, images, index, c) || !CopyBackground(dc, r, c, target)) return false;
    // Out views the DIB's background and Drawn is a copy of it with the image blended in; the
    // effect rule sees both.
    std::span<uint32_t> out(target.Bits(), c.Count());
    std::vector<uint32_t> drawn(out.begin(), out.end());
    BlendCovered(c, drawn.data());
    ApplyImageEffect(out, drawn, rule);
    return BitBlt(dc, r.left, r.top, c.W, c.H, target.DC(), 0, 0, SRCCOPY) != FALSE;
}

// Swaps red and blue into the DIB's byte order and drops the top byte.
uint32_t PixelOf(TColor color) { return SwapRedBlue(color) & 0xFFFFFF; }

}  // namespace

bool DrawImageDisabled(HDC dc, const RECT& r, const ITBImageList& images, int index, bool invert) {
    if (!invert) return DrawWithEffect(dc, r, images, index, [](uint32_t image, uint32_t) { return image; });
    return DrawWithEffect(dc, r, images, index, [](uint32_t image, uint32_t) { return DisabledPixel(image); });
}

bool DrawImageFaded(HDC dc, const RECT& r, const ITBImageList& images, int index, int alpha) {
    return DrawWithEffect(dc, r, images, index,
                          [alpha](uint32_t image, uint32_t back) { return FadedPixel(image, back, alpha); });
}

bool DrawImageTinted(HDC dc, const RECT& r, const ITBImageList& images, int index, int alpha, TColor color) {
    // No colour draws nothing.
    if (color == clNone) return false;
    const uint32_t tint = PixelOf(color);
    return DrawWithEffect(dc, r, images, index,
                          [alpha, tint](uint32_t image, uint32_t) { return TintedPixel(image, tint, alpha); });
}

bool DrawImageShaded(HDC dc, const RECT& r, const ITBImageList& images, int index, int mode) {
    return DrawWithEffect(dc, r, images, index,
                          [mode](uint32_t image, uint32_t back) { return ShadedPixel(image, back, mode); });
}

bool DrawImageSilhouette(HDC dc, const RECT& r, const ITBImageList& images, int index, TColor color) {
    if (color == clNone) return false;
    TCovered c;
    TDibSection target;
    if (!Cover(r, images, index, c) || !CopyBackground(dc, r, c, target)) return false;
    // Blending over white makes the test independent of what lies under R. Pixels SilhouetteBit
    // rejects keep the copied background.
    std::vector<uint32_t> onWhite(c.Count(), 0xFFFFFF);
    BlendCovered(c, onWhite.data());
    const uint32_t paint = PixelOf(color);
    for (std::size_t i = 0; i < onWhite.size(); ++i)
        if (SilhouetteBit(onWhite[i])) target.Bits()[i] = paint;
    return BitBlt(dc, r.left, r.top, c.W, c.H, target.DC(), 0, 0, SRCCOPY) != FALSE;
}

void DrawImageStep(HDC dc, const TRect& rect, const ITBImageList& images, int index, const TTXImageStep& step,
                   bool enabled, bool hot, bool checked) {
    // The offset moves the whole rect, and the return values below are ignored.
    const RECT r{rect.Left + step.Offset.X, rect.Top + step.Offset.Y, rect.Right + step.Offset.X,
                 rect.Bottom + step.Offset.Y};
    switch (step.Drawing) {
        case idOwn: TBDrawImage(dc, images, index, r.left, r.top, enabled, hot, checked); break;
        case idDisabled: DrawImageDisabled(dc, r, images, index, step.Param != 0); break;
        case idFaded: DrawImageFaded(dc, r, images, index, step.Param); break;
        case idTinted: DrawImageTinted(dc, r, images, index, step.Param, step.Color); break;
        case idShaded: DrawImageShaded(dc, r, images, index, step.Param); break;
        case idSilhouette: DrawImageSilhouette(dc, r, images, index, step.Color); break;
    }
}

}  // namespace mosaro
