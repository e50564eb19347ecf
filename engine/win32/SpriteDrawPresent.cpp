// Showing the play area's frame straight on the host control's window.
#include "classlib/win32/Canvas.h"
#include "engine/SpriteDraw.h"

namespace mosaro {

void PresentFrame(TWinControl& Control, const TBitmap32& Frame) {
    if (!Control.HandleAllocated()) return;
    TCanvas* canvas = Control.Peer()->Canvas();
    if (canvas == nullptr || canvas->Handle() == nullptr) return;
    Frame.DrawTo(canvas->Handle(), 0, 0);
}

}  // namespace mosaro
