// The palettes GIF colour reduction maps to: the fixed ones, the screen's, the octree palette of a
// picture, and the palette of each reduction method.
#pragma once

#include <cstdint>
#include <span>

#include "gif/GifTypes.h"

namespace mosaro {

enum TColorReduction : int {
    crNone = 0,
    crSystem20 = 1,
    crHalftone256 = 2,
    crGray4 = 3,
    crBlackWhite = 4,
    crGray256 = 5,
    crWebSafe = 6,
    crOctree = 7,
    crOctreeSystem = 8,
    crGivenPalette = 9,
};

inline constexpr const char* kMsgBadPalette = "Missing, invalid or empty palette";

// The 216-colour web-safe cube, red slowest, blue fastest.
TGIFPalette WebSafePalette();
// The system's 20 static colours (10 first, 10 last entries of its default palette).
TGIFPalette SystemPalette20();
// The screen's halftone palette. Without a screen, the 20 static colours around the web-safe cube.
TGIFPalette HalftonePalette();
TGIFPalette Gray4Palette();
TGIFPalette BlackWhitePalette();
TGIFPalette Gray256Palette();
// Octree palette of the pixels: at most Colors entries (fewer when the picture has fewer
// colours); with KeepSystemColors 256 entries with the static colours at 0..9 and 246..255 and
// the quantizer's 236 colours from index 10.
TGIFPalette OctreePalette(std::span<const uint32_t> pixels, int colors, int colorBits, bool keepSystemColors);

// The palette a reduction method uses (GivenPalette for crGivenPalette, which raises
// GIFException "Missing, invalid or empty palette" when it is missing or empty). Empty for
// crNone and methods out of range.
TGIFPalette ReductionPalette(int method, std::span<const uint32_t> pixels, int reductionBits,
                             const TGIFPalette* givenPalette);

}  // namespace mosaro
