// Palette handles of GIF pictures for palette displays.
#pragma once

#include <windows.h>

#include "gif/GifColorReduction.h"

namespace mosaro {

// A new logical palette (version 0x300) of the colours; entries flagged PC_NOCOLLAPSE unless
// NoCollapse is false (the octree and web-safe palettes). nullptr for an empty list. The caller
// deletes it.
HPALETTE CreateGIFPalette(const TGIFPalette& colors, bool noCollapse = true);
// The colours of a palette handle.
TGIFPalette GIFPaletteColors(HPALETTE palette);

}  // namespace mosaro
