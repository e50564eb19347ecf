// Showing a frame on a control where the platform has no canvas: there is nothing to draw on.
#ifndef _WIN32

#include "engine/SpriteDraw.h"

namespace mosaro {

void PresentFrame(TWinControl&, const TBitmap32&) {}

}  // namespace mosaro

#endif
