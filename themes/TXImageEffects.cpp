/*
 * Implements the per-pixel effect rules on 0x00RRGGBB values. R, G and B extract channels, and
 * Pixel packs them back, clamping each to 0..255 so the rules' arithmetic may overshoot.
 */
#include "themes/TXImageEffects.h"

#include <algorithm>
#include <cassert>

namespace mosaro {

namespace {

int R(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int G(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int B(uint32_t p) { return static_cast<int>(p & 0xFF); }

uint32_t Pixel(int r, int g, int b) {
    return static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16 | static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8 |
           static_cast<uint32_t>(std::clamp(b, 0, 255));
}

}  // namespace

// The weights sum to 255, so luma runs from 0 for black to 65025 for white.
int EffectLuma(uint32_t p) { return R(p) * 76 + G(p) * 150 + B(p) * 29; }

uint32_t DisabledPixel(uint32_t image) {
    const int luma = EffectLuma(image);
    uint32_t p = image & 0xFFFFFF;
    // Example: pure red has luma 255 x 76 = 19380, below 25600, so it turns white and stays
    // 0xFFFFFF after the +32 saturates.
    if (luma < 25600)
        p = 0xFFFFFF;
    else if (luma >= 64769)
        p = 0;
    return Pixel(R(p) + 32, G(p) + 32, B(p) + 32);
}

uint32_t FadedPixel(uint32_t image, uint32_t background, int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    return Pixel((R(image) * alpha + R(background) * (255 - alpha)) / 256,
                 (G(image) * alpha + G(background) * (255 - alpha)) / 256,
                 (B(image) * alpha + B(background) * (255 - alpha)) / 256);
}

uint32_t TintedPixel(uint32_t image, uint32_t color, int alpha) { return FadedPixel(image, color, alpha); }

uint32_t ShadedPixel(uint32_t image, uint32_t background, int mode) {
    assert(mode >= 0 && mode <= 2);
    static constexpr int kDiv[3] = {3, 8, 20}, kOffset[3] = {170, 224, 243};
    mode = std::clamp(mode, 0, 2);
    // Example: a white image in mode 0 gives 65025 / 256 = 254, / 3 = 84, + 170 = 254, scaling the
    // background by 254/256.
    const int factor = EffectLuma(image) / 256 / kDiv[mode] + kOffset[mode];
    return Pixel(R(background) * factor / 256, G(background) * factor / 256, B(background) * factor / 256);
}

bool SilhouetteBit(uint32_t imageOnWhite) {
    return (imageOnWhite & 0xFFFFFF) != 0xFFFFFF && EffectLuma(imageOnWhite) < 46081;
}

}  // namespace mosaro
