// Colour arithmetic of the themes on TColor values: 0x00BBGGRR for an RGB colour, a negative
// value for a system colour (its low byte is the index, resolved through imaging's ISystemColors),
// clNone for no colour. Every function resolves system colours first and returns RGB values.
#pragma once

#include <cstdint>

#include "classlib/Graphics.h"

namespace mosaro {

// The RGB value of Color (a system colour resolved through imaging's ISystemColors).
TColor ResolveColor(TColor color);

// The platform's version is Major.Minor or later.
bool IsWindowsVersionAtLeast(int major, int minor);

// Per channel (C1 x W + C2 x (255 - W)) / 256; W must lie in 0..255.
TColor BlendColors(TColor c1, TColor c2, int w);
// Delta added to each channel, clamped to 0..255.
TColor AdjustBrightness(TColor color, int delta);
// BlendColors mapped to the nearest colour the display shows.
TColor NearestBlend(TColor c1, TColor c2, int w);
// (R x 76 + G x 150 + B x 30) / 256.
int ColorLuma(TColor color);
// Threshold x 256 > R x 76 + G x 150 + B x 30.
bool IsDarkColor(TColor color, int threshold);
// Percent of C1 mixed into C2: per cent below 100, tenths of a per cent from 100 up (so 100 is
// 10 %, 165 is 16.5 %). Percent must lie in 0..1000.
TColor MixByPercent(TColor c1, TColor c2, int percent);

// The perceived distance of two colours: Euclidean in the space whose channels are weighted
// red 0.764706, green 1.52941, blue 0.254902 (white lies about 441 from black).
double ColorDistance(TColor c1, TColor c2);
// Moves Color just far enough from Background to lie at least Threshold away (more on dark
// backgrounds); leaves it alone when it already does.
void EnsureContrast(TColor& color, TColor background, int threshold);

// Red and blue exchanged and the top byte set: a COLORREF as a 32-bit pixel value.
uint32_t SwapRedBlue(TColor color);

}  // namespace mosaro
