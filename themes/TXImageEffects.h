// The per-pixel rules of the image effects (disabled, faded, tinted, shaded, silhouette) on
// 32-bit pixel values 0x00RRGGBB. The Windows side draws an image over a copy of the background
// and changes only the pixels the image changed, by these rules. Luma here is
// R x 76 + G x 150 + B x 29.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "classlib/Graphics.h"
#include "classlib/Types.h"

namespace mosaro {

int EffectLuma(uint32_t pixel);

// Dark pixels (luma below 25600) become white, light ones (from 64769) black, others keep their
// colour; then each channel is lightened by 32, saturating at 255.
uint32_t DisabledPixel(uint32_t image);
// Image x Alpha + Background x (255 - Alpha), / 256 per channel (Alpha 0..255).
uint32_t FadedPixel(uint32_t image, uint32_t background, int alpha);
// Image x Alpha + Color x (255 - Alpha), / 256 per channel; Color is a pixel value too.
uint32_t TintedPixel(uint32_t image, uint32_t color, int alpha);
// The background scaled by (luma / 256 / D + O) / 256 with (D, O) = (3, 170), (8, 224),
// (20, 243) for modes 0, 1, 2 (a mode of 3 or more counts as 2).
uint32_t ShadedPixel(uint32_t image, uint32_t background, int mode);
// Of an image drawn on white: whether the pixel belongs to the silhouette (not white, and luma
// below 46081).
bool SilhouetteBit(uint32_t imageOnWhite);

// Applies Rule to every pixel of Target whose Drawn pixel differs from it (the image covered
// it); the spans are of one size.
template <class Rule>
void ApplyImageEffect(std::span<uint32_t> target, std::span<const uint32_t> drawn, Rule rule) {
    const std::size_t n = target.size() < drawn.size() ? target.size() : drawn.size();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t before = target[i] & 0xFFFFFF, after = drawn[i] & 0xFFFFFF;
        if (before != after) target[i] = rule(after, before);
    }
}

// How one step of a theme's image routine draws the image.
enum TTXImageDrawing : uint8_t {
    idOwn,         // the list's own drawing: its images for the state, embossed when disabled
    idDisabled,    // DrawImageDisabled; Param 1 applies the rule, 0 draws the image as it is
    idFaded,       // DrawImageFaded at Param over the background
    idTinted,      // DrawImageTinted at Param toward Color
    idShaded,      // DrawImageShaded in mode Param
    idSilhouette,  // DrawImageSilhouette in Color
};
struct TTXImageStep {
    TTXImageDrawing Drawing = idOwn;
    TPoint Offset;  // from the image rectangle's top-left corner
    int Param = 0;
    TColor Color = clNone;
    friend bool operator==(const TTXImageStep&, const TTXImageStep&) = default;
};
using TTXImageSteps = std::vector<TTXImageStep>;

}  // namespace mosaro
