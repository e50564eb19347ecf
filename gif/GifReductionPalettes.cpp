/*
 * Builds the colour tables that colour reduction maps pixels to. The fixed tables are generated in
 * code. The system and halftone tables come from the installed screen (GifScreen), with built-in
 * fallbacks when it has none. Octree tables come from a TColorQuantizer fed with the picture's
 * pixels, and ReductionPalette dispatches on the method number to one of these builders.
 */
#include "gif/GifReductionPalettes.h"

#include <algorithm>

#include "gif/GifOctreeQuantizer.h"
#include "gif/GifScreen.h"

namespace mosaro {

TGIFPalette WebSafePalette() {
    TGIFPalette palette;
    palette.reserve(216);
    // An entry's index is r*36 + g*6 + b, and each channel steps by 51, so channel values run 0,
    // 51, ..., 255. Index 215 is (255, 255, 255).
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
    return palette;
}

namespace {

TGIFPalette StaticSystemColors() {
    return {{0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80},
            {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0},
            {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00},
            {0xFF, 0xFF, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
}

}  // namespace

TGIFPalette SystemPalette20() {
    TGIFPalette palette = GifScreen().SystemPalette20();
    // Any answer other than exactly 20 colours, including the headless screen's empty one, falls
    // back to the static table, so callers always get 20 entries.
    if (palette.size() == 20) return palette;
    return StaticSystemColors();
}

TGIFPalette HalftonePalette() {
    TGIFPalette halftone = GifScreen().HalftonePalette();
    if (!halftone.empty()) return halftone;
    // The fallback layout is the first 10 system colours, then the 216-colour cube, then the last
    // 10 system colours, 236 entries in all.
    const TGIFPalette system = SystemPalette20();
    TGIFPalette palette(system.begin(), system.begin() + 10);
    const TGIFPalette cube = WebSafePalette();
    palette.insert(palette.end(), cube.begin(), cube.end());
    palette.insert(palette.end(), system.begin() + 10, system.end());
    return palette;
}

TGIFPalette Gray4Palette() { return {{0x00, 0x00, 0x00}, {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xFF, 0xFF, 0xFF}}; }

TGIFPalette BlackWhitePalette() { return {{0, 0, 0}, {255, 255, 255}}; }

TGIFPalette Gray256Palette() {
    TGIFPalette palette(256);
    for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    return palette;
}

TGIFPalette OctreePalette(std::span<const uint32_t> pixels, int colors, int colorBits, bool keepSystemColors) {
    if (!keepSystemColors) {
        TColorQuantizer quantizer(colors, colorBits);
        quantizer.AddPixels(pixels);
        return quantizer.Palette();
    }
    // 236 quantized colours plus 20 system colours fill exactly 256 entries. The colors argument
    // is not used in this branch.
    TColorQuantizer quantizer(236, colorBits);
    quantizer.AddPixels(pixels);
    const TGIFPalette system = SystemPalette20();
    // Slots from 10 to 245 that the quantizer leaves unfilled keep the default black entry.
    TGIFPalette palette(256);
    std::copy(system.begin(), system.begin() + 10, palette.begin());
    std::copy(system.begin() + 10, system.end(), palette.begin() + 246);
    const TGIFPalette reduced = quantizer.Palette();
    // The copy is capped at 236 entries so it cannot overwrite the system colours at 246..255.
    std::copy(reduced.begin(), reduced.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(reduced.size(), 236)),
              palette.begin() + 10);
    return palette;
}

TGIFPalette ReductionPalette(int method, std::span<const uint32_t> pixels, int reductionBits,
                             const TGIFPalette* givenPalette) {
    switch (method) {
        case crSystem20: return SystemPalette20();
        case crHalftone256: return HalftonePalette();
        case crGray4: return Gray4Palette();
        case crBlackWhite: return BlackWhitePalette();
        case crGray256: return Gray256Palette();
        case crWebSafe: return WebSafePalette();
        // The bit count is clamped to 1..8, so the colour limit is 2 to 256. For example,
        // reductionBits 5 gives 1 << 5 = 32, and 0 is raised to 1, which gives 2.
        case crOctree: return OctreePalette(pixels, 1 << std::clamp(reductionBits, 1, 8), 8, false);
        case crOctreeSystem: return OctreePalette(pixels, 236, 8, true);
        case crGivenPalette:
            if (!givenPalette || givenPalette->empty()) throw GIFException(kMsgBadPalette);
            // A given palette longer than 256 colours is cut to its first 256.
            return TGIFPalette(givenPalette->begin(),
                               givenPalette->begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(givenPalette->size(), 256)));
        default: return {};
    }
}

}  // namespace mosaro
