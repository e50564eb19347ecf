/*
 * Holds the skinned look's rules in window-free functions. They decide which button commands fire
 * on the press, whether a play rectangle can be used, how stored 32-bit pixels become a button
 * picture, and how far a clock side may go.
 */
#include "shell/SkinLayout.h"

#include <algorithm>

#include "classlib/Bitmap.h"
#include "data/ActionCodes.h"
#include "data/ProjectData.h"

namespace mosaro {

bool RunsOnPress(int32_t Code) {
    return Code == acOpenSavedGame || Code == acSelectSkin || Code == acPlayPicture || Code == acNewGame ||
           Code == acDifficulty;
}

// The area is multiplied in 64 bits: 50000 × 50000 would overflow 32 bits even though each side is
// checked first.
bool PlayRectFits(const TPlayRect& Rect) {
    return Rect.Width > 0 && Rect.Height > 0 && Rect.Width <= TBitmap::kMaxSide && Rect.Height <= TBitmap::kMaxSide &&
           int64_t{Rect.Width} * Rect.Height <= TBitmap::kMaxPixels;
}

void ButtonPicture(const std::vector<uint8_t>& Pixels, uint32_t Width, uint32_t Height, TPicture& Picture) {
    // The picture is cleared first, so every early return leaves the button with no picture.
    Picture.SetGraphic(nullptr);
    if (Pixels.empty() || Width == 0 || Height == 0 || uint64_t{Width} * Height > TBitmap::kMaxPixels) return;
    TBitmap& bmp = Picture.Bitmap();
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(static_cast<int32_t>(Width), static_cast<int32_t>(Height));
    // Each pixel takes 4 stored bytes, the first as the lowest byte of the 32-bit value. Example:
    // a 10×10 button with 200 bytes copies 50 pixels, so the stored data never limits or overruns
    // the copy.
    const std::size_t count = std::min<std::size_t>(Pixels.size() / 4, std::size_t{Width} * Height);
    uint32_t* bits = bmp.Bits();
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* p = &Pixels[i * 4];
        bits[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
}

// Example: -5 gives 0 and 5000 gives 4096.
int32_t ClockSide(int32_t Stored) { return std::clamp(Stored, 0, kMaxClockSide); }

}  // namespace mosaro
