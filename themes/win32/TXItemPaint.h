// What the themed items offer other painters on Windows: an image drawn in the current theme's
// style, and a font handle adjusted by an item's font settings.
#pragma once

#include <windows.h>

#include <cstdint>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "classlib/win32/GdiHandle.h"
#include "themes/TXFontSettings.h"

namespace mosaro {

class TTBCanvas;
class ITBImageList;

// Image Index of Images drawn in R by the current theme. Flags: isfDisabled, isfHot, isfPushed,
// isfChecked, and the kind of view in bits 0x0F00 (0 a toolbar, 0x100 a view of type 0x4000,
// 0x200 the status bar).
void TXDrawItemImage(TTBCanvas& canvas, const TRect& r, const ITBImageList* images, int index, uint32_t flags);

// A new font made from Font with Settings applied (empty when Font cannot be read); Color gets the
// colour the settings set, clNone when they leave it alone.
TGdiFont TXAdjustedFont(HFONT font, const TFontSettings& settings, TColor& color);

}  // namespace mosaro
