/*
 * Holds the strip glyphs as packed bit rows, each placed at an origin inside its own cell, and
 * turns them into monochrome bitmap bytes. TXGlyphStripBits lays every glyph side by side in one
 * strip, one byte row per pixel row. MonoBitmapBits packs a single glyph, padding each row to a
 * whole number of 16-bit words. Both set bits with 0x80 as the leftmost pixel of each byte.
 */
#include "themes/TXOfficeXPGlyphs.h"

#include <cstddef>

namespace mosaro {

namespace {

// Each glyph's painted box inside its 16 x 16 cell; a row's most significant bit (of the box
// width) is its leftmost pixel.
constexpr std::array<TTXGlyphBox, kTXGlyphCount> kStripBoxes = {{
    {{4, 5}, {8, 7, 8, {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3}}},
    {{3, 4}, {9, 9, 9, {0x1FF, 0x1FF, 0x101, 0x101, 0x101, 0x101, 0x101, 0x101, 0x1FF}}},
    {{4, 11}, {6, 2, 6, {0x3F, 0x3F}}},
    {{3, 4}, {9, 9, 9, {0x7F, 0x7F, 0x41, 0x1FD, 0x1FD, 0x107, 0x104, 0x104, 0x1FC}}},
}};

}  // namespace

// at() raises std::out_of_range for an index outside the table, including a negative one, which
// wraps when cast to size_t.
const TTXGlyphBox& TXStripGlyphBox(int index) {
    return kStripBoxes.at(static_cast<size_t>(index));
}

// Example: with 16-pixel cells, pixel x 2 of glyph 1 at origin X 3 lands at px 21, so it sets byte
// 2 of its row with bit 0x80 >> 5 = 0x04.
std::array<uint8_t, kTXGlyphStripWidth / 8 * kTXGlyphCell> TXGlyphStripBits() {
    constexpr int stride = kTXGlyphStripWidth / 8;
    std::array<uint8_t, stride * kTXGlyphCell> bits{};
    for (int i = 0; i < kTXGlyphCount; ++i) {
        const TTXGlyphBox& box = kStripBoxes[static_cast<size_t>(i)];
        for (int y = 0; y < box.Glyph.Height; ++y)
            for (int x = 0; x < box.Glyph.Width; ++x) {
                // Clear bits are skipped, leaving the zero-initialised bytes as they are.
                if (!GlyphBit(box.Glyph, x, y)) continue;
                const int px = i * kTXGlyphCell + box.Origin.X + x, py = box.Origin.Y + y;
                bits[static_cast<size_t>(py * stride + px / 8)] |= static_cast<uint8_t>(0x80 >> (px % 8));
            }
    }
    return bits;
}

std::vector<uint8_t> MonoBitmapBits(const TTXGlyph& glyph) {
    // Example: width 9 gives a stride of 2 bytes, and width 17 gives 4.
    const int stride = (glyph.Width + 15) / 16 * 2;
    std::vector<uint8_t> bits(static_cast<size_t>(stride * glyph.Height));
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (GlyphBit(glyph, x, y)) bits[static_cast<size_t>(y * stride + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return bits;
}

}  // namespace mosaro
