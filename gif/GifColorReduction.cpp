/*
 * Maps 32-bit pixels to palette indices. A palette is built for the method and a colour lookup is
 * chosen for it, then a ditherer walks each row and asks the lookup for one index per pixel.
 * ReduceColors wraps this for a bitmap and turns the indexed result back into an 8-bit bitmap
 * whose pixels hold their opaque palette colours.
 */
#include "gif/GifColorReduction.h"

#include <algorithm>
#include <cstdlib>

#include "classlib/Bitmap.h"

namespace mosaro {

TGIFIndexedPicture ReduceColorsIndexed(std::span<const uint32_t> pixels, int width, int height, int method,
                                       int ditherMode, int reductionBits, const TGIFPalette* givenPalette,
                                       const std::function<void(int row)>& onRow) {
    TGIFIndexedPicture result;
    // A method or dither mode out of range gives an empty picture rather than an error, while bad
    // dimensions or too few pixels throw.
    if (method <= crNone || method > crGivenPalette) return result;
    if (ditherMode < dtNearest || ditherMode > dtBurkes) return result;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw GIFException(kMsgInvalidDimensions);
    TGIFPalette palette = ReductionPalette(method, pixels, reductionBits, givenPalette);
    std::unique_ptr<TColorLookup> lookup;
    // The black-and-white, grey and web-safe methods answer from fixed arithmetic lookups, and
    // every other method searches the built palette.
    switch (method) {
        case crBlackWhite: lookup = std::make_unique<TMonochromeLookup>(); break;
        case crGray256: lookup = std::make_unique<TGrayScaleLookup>(); break;
        case crWebSafe: lookup = std::make_unique<TNetscapeColorLookup>(); break;
        default: lookup = std::make_unique<TFastColorLookup>(palette); break;
    }
    // An empty palette leaves the fast lookup nothing to choose from, so the result is returned
    // empty here.
    if (lookup->Colors() == 0) return result;
    std::unique_ptr<TDitherEngine> ditherer = CreateDitherer(ditherMode, width, *lookup);
    result.Width = width;
    result.Height = height;
    result.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        if (onRow) onRow(y);
        const uint32_t* src = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        uint8_t* dst = result.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // The ditherer, not the loop, chooses the column. Rows alternate between left-to-right and
        // right-to-left, and a row ends when its column leaves 0..width-1.
        for (int x = ditherer->Column(); x >= 0 && x < width; x = ditherer->Column()) {
            const uint32_t p = src[x];
            int r, g, b;
            // Red, green and blue come from bits 16-23, 8-15 and 0-7. The chosen colour returned
            // in r, g, b is not needed here.
            dst[x] = static_cast<uint8_t>(ditherer->Dither(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                                           static_cast<int>(p & 0xFF), r, g, b));
        }
        ditherer->NextLine();
    }
    result.Palette = std::move(palette);
    return result;
}

std::unique_ptr<TBitmap> ReduceColors(const TBitmap& bitmap, int method, int ditherMode, int reductionBits,
                                      const TGIFPalette* givenPalette) {
    auto result = std::make_unique<TBitmap>();
    bitmap.Flush();
    if (method == crNone) {
        result->Assign(bitmap);
        result->SetPixelFormat(pf24bit);
        return result;
    }
    if (bitmap.Empty()) return result;
    const int w = bitmap.Width(), h = bitmap.Height();
    const TGIFIndexedPicture indexed = ReduceColorsIndexed(
        std::span<const uint32_t>(bitmap.Bits(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h)), w, h, method,
        ditherMode, reductionBits, givenPalette);
    // An empty palette means ReduceColorsIndexed refused the method or mode, so the new bitmap is
    // returned unsized.
    if (indexed.Palette.empty()) return result;
    result->SetSize(w, h);
    std::vector<uint32_t> palette;
    palette.reserve(indexed.Palette.size());
    for (const TGIFColor& c : indexed.Palette)
        palette.push_back((uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue);
    uint32_t* out = result->Bits();
    // Each pixel stores its palette colour with the alpha byte forced to 0xFF.
    for (std::size_t i = 0; i < indexed.Pixels.size(); ++i) out[i] = 0xFF000000u | palette[indexed.Pixels[i]];
    result->SetPixelFormat(pf8bit);
    result->SetPalette(std::move(palette));
    return result;
}

}  // namespace mosaro
