// The dock's window: its bound lines in the non-client area, its background, and the system
// commands it hands to the windows on it.
#include <windows.h>

#include <vector>

#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "toolbars/Dock.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/win32/DockWindowsWin.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

void TTBDockWindowsWin::RefreshDockFrame(TTBDock& dock) {
    if (!dock.HandleAllocated()) return;
    HWND wnd = ControlHandle(dock);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TTBDockWindowsWin::DrawDockFrame(TTBDock& dock, HDC dc) {
    HWND wnd = ControlHandle(dock);
    RECT r;
    GetWindowRect(wnd, &r);
    OffsetRect(&r, -r.left, -r.top);
    const TTBDockBoundLines lines = dock.BoundLines();
    const int left = (lines & blLeft) ? 1 : 0, top = (lines & blTop) ? 1 : 0;
    const int right = (lines & blRight) ? 1 : 0, bottom = (lines & blBottom) ? 1 : 0;
    auto line = [&](int color, int x1, int y1, int x2, int y2) {
        TGdiPen pen(CreatePen(PS_SOLID, 1, GetSysColor(color)));
        ScopedSelect select(dc, pen.Get());
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    // The frame beside the client area in the dock's colour, then the lines over it.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, left, top, r.right - right, r.bottom - bottom);
    TGdiBrush brush(CreateSolidBrush(ColorToRGB(dock.Color())));
    FillRect(dc, &r, brush.Get());
    RestoreDC(dc, saved);
    if (top) line(COLOR_BTNSHADOW, 0, 0, r.right, 0);
    if (left) line(COLOR_BTNSHADOW, 0, 0, 0, r.bottom);
    if (bottom) line(COLOR_BTNHIGHLIGHT, 0, r.bottom - 1, r.right, r.bottom - 1);
    if (right) line(COLOR_BTNHIGHLIGHT, r.right - 1, 0, r.right - 1, r.bottom);
}

void TTBDockWindowsWin::DockCreated(TTBDock& dock) {
    dock.TCustomControl::CreateWnd();
    RefreshDockFrame(dock);
}

bool TTBDockWindowsWin::DockMessage(TTBDock& dock, uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    // Nothing but the frame's size before the window's peer is in place (during its creation).
    if (!dock.HandleAllocated() && Msg != WM_NCCALCSIZE) return false;
    const TTBDockBoundLines lines = dock.BoundLines();
    switch (Msg) {
        case WM_NCCALCSIZE: {
            auto* rect = reinterpret_cast<RECT*>(LParam);  // the first rectangle of either form
            rect->left += (lines & blLeft) ? 1 : 0;
            rect->top += (lines & blTop) ? 1 : 0;
            rect->right -= (lines & blRight) ? 1 : 0;
            rect->bottom -= (lines & blBottom) ? 1 : 0;
            Result = 0;
            return true;
        }
        case WM_NCPAINT: {
            HWND wnd = ControlHandle(dock);
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (dc) DrawDockFrame(dock, dc.Get());
            Result = 0;
            return true;
        }
        case WM_RBUTTONUP:
            // The context menu follows the button's release (as the system's default does).
            PostMessageW(ControlHandle(dock), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ControlHandle(dock)),
                         static_cast<LPARAM>(GetMessagePos()));
            return false;
        case WM_CONTEXTMENU:
            if (!HandleContextMenu(&dock, ControlHandle(dock), LParam, dock.PopupMenu(), dock.OnContextPopup))
                return false;
            Result = 0;
            return true;
        case WM_PRINT:
            // Its frame and client area into another DC (a popup's or a shot's image).
            Result = HandleWMPrint(ControlHandle(dock), WParam, LParam,
                                   [&dock](HWND, HDC dc) { DrawDockFrame(dock, dc); });
            return true;
        case WM_PRINTCLIENT:
            PrintControlClient(dock, reinterpret_cast<HDC>(WParam));
            Result = 0;
            return true;
        case WM_ERASEBKGND: {
            if (!dock.UsingBackground()) return false;
            RECT r;
            GetClientRect(ControlHandle(dock), &r);
            dock.DrawBackground(reinterpret_cast<void*>(WParam), {r.left, r.top, r.right, r.bottom});
            Result = 1;
            return true;
        }
        case WM_MOVE:
            if (dock.UsingBackground()) dock.InvalidateBackgrounds();
            return false;
        case WM_SYSCOLORCHANGE:
            dock.SysColorChanged();
            return false;
        case WM_SYSCOMMAND:
            // Offered to the windows on the dock, in order, until one takes it.
            for (TTBCustomDockableWindow* w : std::vector(dock.DockList())) {
                intptr_t result = 0;
                if (w->WndProc(Msg, WParam, LParam, result) && result != 0) {
                    Result = result;
                    return true;
                }
            }
            return false;
        default: return false;
    }
}

}  // namespace mosaro
