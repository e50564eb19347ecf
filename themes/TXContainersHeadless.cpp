// The themed containers without a window system: no frames to paint and no window messages beyond
// the themes' own.
#ifndef _WIN32

#include "themes/TXDock.h"
#include "themes/TXFloatingWindow.h"
#include "themes/TXToolWindow.h"
#include "themes/TXToolbar.h"

namespace mosaro {

// Without a window system the themed dock adds no handling of its own: each message goes straight
// to TTBDock's procedure, whose return value says whether the message was taken.
bool TTXDock::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TTBDock::WndProc(Msg, WParam, LParam, Result);
}

void TTXDock::DrawBackground(void* dc, const TRect& drawRect) { TTBDock::DrawBackground(dc, drawRect); }

// Invalidates the dock, then each toolbar on it by index from 0 to GetToolbarCount() - 1. This is
// the same repaint the headless seam's RedrawDock gives.
void TTXDock::RedrawAll() {
    Invalidate();
    for (int i = 0; i < GetToolbarCount(); ++i) GetToolbars(i)->Invalidate();
}

bool TTXToolbar::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TTBCustomToolbar::WndProc(Msg, WParam, LParam, Result);
}

// There is no themed frame here, so there is nothing to work out again.
void TTXToolbar::RefreshThemedFrame() {}

bool TTXToolWindow::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TTBToolWindow::WndProc(Msg, WParam, LParam, Result);
}

void TTXToolWindow::RefreshThemedFrame() {}

bool TTXFloatingWindowParent::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
}

// Only records the state; nothing is repainted, since no close button is drawn here.
void TTXFloatingWindowParent::SetCloseHot(bool hot) { closeHot_ = hot; }

}  // namespace mosaro

#endif
