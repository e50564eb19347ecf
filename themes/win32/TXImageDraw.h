// Image-list drawing effects: the area of R the image covers is copied twice, the image is drawn
// into the second copy, and each pixel the image changed is set in the first by the effect's rule
// (TXImageEffects.h) before it goes back to R. The copies are made per call at the image's size.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "classlib/Graphics.h"

namespace mosaro {

// When Enabled, the image is drawn as it is.
bool DrawImageDisabled(HDC dc, const RECT& r, HIMAGELIST images, int index, bool enabled);
bool DrawImageFaded(HDC dc, const RECT& r, HIMAGELIST images, int index, int alpha);
bool DrawImageTinted(HDC dc, const RECT& r, HIMAGELIST images, int index, int alpha, TColor color);
bool DrawImageShaded(HDC dc, const RECT& r, HIMAGELIST images, int index, int mode);
// The image's dark pixels painted in Color.
bool DrawImageSilhouette(HDC dc, const RECT& r, HIMAGELIST images, int index, TColor color);

}  // namespace mosaro
