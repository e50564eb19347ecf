// A page's text on GDI, measured and drawn alike. The font is the page's face with its em Pixels
// high and its styles. Bold text in a face whose bold face carries only the regular glyphs
// (Wine's Tahoma: its bold file spaces regular letters wider) is thickened instead: the regular
// glyphs, each struck again up to a fourteenth of the em (at least one pixel) to the right and
// advanced by as much.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Types.h"
#include "classlib/win32/Canvas.h"

namespace mosaro {

// Sets the canvas's font for the text; the pixels each glyph is thickened by (0: the font's own
// glyphs as they are).
int SetPageFont(TCanvas& Canvas, const std::string& Face, int Pixels, uint8_t Style);

// The extent of Text in the page font.
TSize PageTextExtent(TCanvas& Canvas, const std::string& Face, int Pixels, uint8_t Style, const std::string& Text);

// Text in the page font at (X, Y), transparent, each character where the measure puts it.
void DrawPageText(TCanvas& Canvas, int X, int Y, const std::string& Face, int Pixels, uint8_t Style,
                  const std::string& Text, TColor Colour);

}  // namespace mosaro
