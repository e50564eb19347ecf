// The monochrome glyphs of the "OfficeXP" theme: the chevrons and close cross it draws itself, and
// the glyph strip of its caption buttons ("TXGLYPHS": four 16 x 16 cells side by side, close,
// maximize, minimize and restore). A set bit is painted; everything else is left as it is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classlib/Types.h"
#include "themes/TXGlyphs.h"

namespace mosaro {

// The chevrons are the shared ones of TXGlyphs.h. The close cross of toolbars and captioned
// frames (8 by 7):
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

}  // namespace mosaro
