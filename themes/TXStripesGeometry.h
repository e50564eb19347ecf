// The striped look's pure parts: the stripe colours and rows of a background, the rounded frame's
// outline, the 8x8 dot pattern and its direct dots, and the size grip's lines.
#pragma once

#include <array>
#include <vector>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXDefaultGeometry.h"

namespace mosaro {

// The light and dark stripe colours of a background Color (before mapping to the screen's nearest
// colours): with L its brightness, light is Color + 16 + (200 - L) div 20 per channel when L is
// below 200, else Color + 16; dark is Color - 16 (channels clamped).
struct TTXStripeColors {
    TColor Light = clNone, Dark = clNone;
};
TTXStripeColors StripeColors(TColor color);

// A stripe row: Y in the dark colour (Light false) or the light one.
struct TTXStripeRow {
    int Y = 0;
    bool Light = false;
};
// The stripe rows of Area to be painted within Clip: each 5-row period counted from Area's top
// has its first row dark and its second light; the first period taken is the one holding the
// clip's top, and rows run until Area's bottom. Only rows inside Clip are listed, so painting an
// area whole or piece by piece gives the same pixels.
std::vector<TTXStripeRow> StripeRows(const TRect& area, const TRect& clip);

// The closed outline of a rounded frame on R with corner cuts A (left corners) and B (right
// corners), for a polyline: the corner pixels themselves stay unpainted.
std::array<TPoint, 9> RoundedFramePoints(const TRect& r, int a, int b);

// The 8x8 dot pattern on Base (row-major): light pixels at (0, 0), (4, 0), (0, 4), (4, 4) and
// dark pixels one down-right of each.
std::array<TColor, 64> DotPattern(TColor base, TColor light, TColor dark);
// The area the direct dots cover inside R: each side trimmed to 4k + 2 pixels and centred. The dot
// pairs fill it exactly, every 4 pixels: a highlight at its top-left corner and every 4 pixels on
// from there, each with its shadow one pixel down-right.
TRect DirectDotArea(const TRect& r);

// The striped look's size grip on R in its Light and Dark colours.
std::vector<TTXGripLine> StripesSizeGripLines(const TRect& r, TColor light, TColor dark);

}  // namespace mosaro
