// Image-list drawing effects: the area of R the image covers (at most the image's size) is copied
// twice, the image is blended into the second copy, and each pixel the image changed is set in the
// first by the effect's rule (TXImageEffects.h) before it goes back to R. The copies are made per
// call at the covered size. Each returns false when it drew nothing (no such image, no colour).
#pragma once

#include <windows.h>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXImageEffects.h"

namespace mosaro {

class ITBImageList;

// Without Invert the image is drawn as it is; with it, by the disabled rule (dark pixels white,
// light ones black, all lightened), which keeps an image readable on a dark background.
bool DrawImageDisabled(HDC dc, const RECT& r, const ITBImageList& images, int index, bool invert);
bool DrawImageFaded(HDC dc, const RECT& r, const ITBImageList& images, int index, int alpha);
bool DrawImageTinted(HDC dc, const RECT& r, const ITBImageList& images, int index, int alpha, TColor color);
bool DrawImageShaded(HDC dc, const RECT& r, const ITBImageList& images, int index, int mode);
// The image's dark pixels painted in Color.
bool DrawImageSilhouette(HDC dc, const RECT& r, const ITBImageList& images, int index, TColor color);

// One step of a theme's image routine at Rect's top-left corner moved by the step's offset; the
// list's own drawing (idOwn) is given the item's Enabled, Hot and Checked.
void DrawImageStep(HDC dc, const TRect& rect, const ITBImageList& images, int index, const TTXImageStep& step,
                   bool enabled, bool hot, bool checked);

}  // namespace mosaro
