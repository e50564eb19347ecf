// Palette handles of GIF pictures for palette displays.
#pragma once

#include <windows.h>

#include "classlib/win32/GdiHandle.h"
#include "gif/GifColorReduction.h"

namespace mosaro {

// A new logical palette (version 0x300) of the colours; entries flagged PC_NOCOLLAPSE unless
// NoCollapse is false (the octree and web-safe palettes). Holds nothing for an empty list.
TGdiPalette CreateGIFPalette(const TGIFPalette& colors, bool noCollapse = true);
// The colours of a palette handle.
TGIFPalette GIFPaletteColors(HPALETTE palette);

}  // namespace mosaro
