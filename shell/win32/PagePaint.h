// The page view painted with GDI: the page's background colour and picture, then every box of
// the layout in order (backgrounds, background pictures and borders of blocks and inline
// elements, pictures, button faces, list bullets, and text in its font, size, styles and colour).
#pragma once

#include "classlib/win32/Canvas.h"
#include "shell/HtmlView.h"

namespace mosaro {

void PaintPageView(TCanvas& Canvas, THtmlView& View);

}  // namespace mosaro
