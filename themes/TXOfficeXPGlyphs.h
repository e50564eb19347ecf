// The monochrome glyphs of the "OfficeXP" theme: the chevrons and close cross it draws itself, and
// the glyph strip of its caption buttons ("TXGLYPHS": four 16 x 16 cells side by side, close,
// maximize, minimize and restore). A set bit is painted; everything else is left as it is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classlib/Types.h"

namespace mosaro {

// Width x Height pixels; row Y is Rows[Y], whose bit (RowBits - 1 - X) is pixel X.
struct TTXGlyph {
    int Width = 0, Height = 0, RowBits = 8;
    std::array<uint16_t, 16> Rows{};

    constexpr bool Bit(int x, int y) const {
        return x >= 0 && x < Width && y >= 0 && y < Height && ((Rows[y] >> (RowBits - 1 - x)) & 1) != 0;
    }
};

// The chevron of horizontal toolbars (pointing right) and of vertical ones (pointing down).
inline constexpr TTXGlyph kXPChevronHorz{8, 5, 8, {0xCC, 0x66, 0x33, 0x66, 0xCC}};
inline constexpr TTXGlyph kXPChevronVert{5, 8, 8, {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20}};
// The close cross of toolbars and captioned frames.
inline constexpr TTXGlyph kXPCloseCross{8, 7, 8, {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3}};

// The glyph strip: its cells and their contents.
inline constexpr int kTXGlyphCell = 16;
inline constexpr int kTXGlyphCount = 4;
inline constexpr int kTXGlyphStripWidth = kTXGlyphCell * kTXGlyphCount;
enum TTXStripGlyph : int { sgClose, sgMaximize, sgMinimize, sgRestore };

// Where a glyph's painted box lies in its cell.
struct TTXGlyphBox {
    TPoint Origin;
    TTXGlyph Glyph;
};
const TTXGlyphBox& TXStripGlyphBox(int index);

// The strip as a 1-bit bitmap, 64 x 16, rows of 8 bytes top to bottom, the most significant bit
// of each byte its leftmost pixel, a set bit painted.
std::array<uint8_t, kTXGlyphStripWidth / 8 * kTXGlyphCell> TXGlyphStripBits();

// A glyph as a 1-bit bitmap in the platform's layout: rows top to bottom, each padded to a
// whole number of 16-bit words, the most significant bit of each byte its leftmost pixel.
std::vector<uint8_t> MonoBitmapBits(const TTXGlyph& glyph);

// Where a glyph of Width x Height goes to be centred in R.
constexpr TPoint CenteredGlyphOrigin(const TRect& r, int width, int height) {
    return {(r.Left + r.Right + 1 - width) / 2, (r.Top + r.Bottom + 1 - height) / 2};
}

}  // namespace mosaro
