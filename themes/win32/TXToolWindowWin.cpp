// The themed tool window's window: its docked frame and its background through the theme.
#include <windows.h>

#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXTheme.h"
#include "themes/TXToolWindow.h"
#include "themes/win32/TXContainerPaint.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

// Applies to both the float parent and the window itself. SWP_FRAMECHANGED makes the system
// recompute each non-client area without moving, sizing, reordering or activating it. The redraw
// then repaints frame, client and children.
void TTXToolWindow::RefreshThemedFrame() {
    // FloatParent may be null; that entry and any control without a window yet are skipped.
    for (TWinControl* c : {static_cast<TWinControl*>(FloatParent()), static_cast<TWinControl*>(this)}) {
        if (!c || !c->HandleAllocated()) continue;
        HWND wnd = ControlHandle(*c);
        SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

bool TTXToolWindow::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    // Without a peer or a window, every message goes straight to the base procedure.
    if (!Peer() || !HandleAllocated()) return TTBToolWindow::WndProc(Msg, WParam, LParam, Result);
    HWND wnd = ControlHandle(*this);
    switch (Msg) {
        case WM_NCPAINT: {
            // Breaking here lets the base procedure draw the ordinary frame when the window is
            // floating or no theme is set.
            if (!Docked() || !ContainerTheme()) break;
            TWindowDC dc(wnd, GetWindowDC(wnd));
            // If no window DC is obtained, the message is still reported handled, so nothing draws
            // the frame.
            if (!dc) return true;
            TTXToolbarInfo info;
            GetToolbarInfo(info);
            PaintThemedDockedFrame(*this, dc.Get(), info);
            Result = 0;
            return true;
        }
        case WM_PRINT:
            if (!Docked() || !ContainerTheme()) break;
            // The callback paints the same themed frame into the device context that WM_PRINT
            // supplies; HandleWMPrint's answer becomes Result.
            Result = HandleWMPrint(wnd, WParam, LParam, [this](HWND, HDC dc) {
                TTXToolbarInfo info;
                GetToolbarInfo(info);
                PaintThemedDockedFrame(*this, dc, info);
            });
            return true;
        case WM_ERASEBKGND:
            // For WM_ERASEBKGND, WParam carries the HDC. This runs docked or floating, and Result
            // 1 tells the system the background is erased.
            PaintThemedClientBackground(*this, reinterpret_cast<HDC>(WParam), EffectiveColor(), ViewType());
            Result = 1;
            return true;
        default: break;
    }
    return TTBToolWindow::WndProc(Msg, WParam, LParam, Result);
}

}  // namespace mosaro
