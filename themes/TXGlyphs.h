// Small one-colour glyphs the themes paint from bit rows: chevrons, close crosses. A row is a
// number whose bit RowBits - 1 is the leftmost pixel; a set bit is painted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "classlib/Types.h"

namespace mosaro {

struct TTXGlyph {
    int Width = 0, Height = 0;
    int RowBits = 8;  // bits of a row in its notation (8: one byte per row, whatever the width)
    std::array<uint16_t, 16> Rows{};
};

// Whether pixel (X, Y) of the glyph is painted (false outside it).
constexpr bool GlyphBit(const TTXGlyph& glyph, int x, int y) {
    if (x < 0 || y < 0 || x >= glyph.Width || y >= glyph.Height) return false;
    return ((glyph.Rows[static_cast<size_t>(y)] >> (glyph.RowBits - 1 - x)) & 1) != 0;
}

// The top-left corner of the glyph centred in R: ((Left + Right + 1 - width) div 2, likewise).
constexpr TPoint GlyphOrigin(const TRect& r, const TTXGlyph& glyph) {
    return {(r.Left + r.Right + 1 - glyph.Width) / 2, (r.Top + r.Bottom + 1 - glyph.Height) / 2};
}

// The chevron of a horizontal toolbar (8 by 5) and of a vertical one (5 by 8).
inline constexpr TTXGlyph kChevronHorzGlyph{8, 5, 8, {0xCC, 0x66, 0x33, 0x66, 0xCC}};
inline constexpr TTXGlyph kChevronVertGlyph{5, 8, 8, {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20}};
// The close cross of a docked toolbar's close button (7 by 7).
inline constexpr TTXGlyph kToolbarCloseGlyph{7, 7, 8, {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00}};
// The smaller close cross of captioned frames and of the striped look (7 by 6).
inline constexpr TTXGlyph kSmallCloseGlyph{7, 6, 8, {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6}};

}  // namespace mosaro
