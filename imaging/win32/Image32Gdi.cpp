// The Windows side of the image control: the copy of the buffer to the window and the focus
// frames of the design-time stages.
#include <windows.h>

#include "classlib/win32/Canvas.h"
#include "imaging/Image32.h"

namespace mosaro {

void TCustomPaintBox32::BlitBuffer() {
    TCanvas* canvas = Canvas();
    HDC source = buffer_->DC();
    if (!canvas || !canvas->Handle() || !source) return;
    const TRect r = GetViewportRect();
    BitBlt(canvas->Handle(), r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, SRCCOPY);
}

void TCustomImage32::ExecControlFrame(TBitmap32& Dest, int) {
    if (!Dest.DC()) return;
    const RECT r{0, 0, Width(), Height()};
    DrawFocusRect(Dest.DC(), &r);
}

void TCustomImage32::ExecBitmapFrame(TBitmap32& Dest, int) {
    if (!Dest.DC()) return;
    const TRect& c = CachedBitmapRect();
    const RECT r{c.Left, c.Top, c.Right, c.Bottom};
    DrawFocusRect(Dest.DC(), &r);
}

}  // namespace mosaro
