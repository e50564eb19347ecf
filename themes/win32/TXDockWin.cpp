// The themed dock's window: its background (the theme's, its parent's, or its effective colour)
// and its frame in the effective colour with the bound lines.
#include <windows.h>

#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXDock.h"
#include "themes/TXTheme.h"
#include "themes/win32/TXContainerPaint.h"
#include "themes/win32/TXContainerWindowsWin.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// The frame beside the client area in the dock's effective colour, then the bound lines.
void DrawThemedFrame(HWND wnd, HDC dc, TColor color, TTBDockBoundLines lines) {
    RECT r;
    // The window rect is moved to the origin, so the coordinates suit a window DC.
    GetWindowRect(wnd, &r);
    OffsetRect(&r, -r.left, -r.top);
    const int left = (lines & blLeft) ? 1 : 0, top = (lines & blTop) ? 1 : 0;
    const int right = (lines & blRight) ? 1 : 0, bottom = (lines & blBottom) ? 1 : 0;
    // A dock without bound lines gets no frame at all.
    if (!(left | top | right | bottom)) return;
    const int saved = SaveDC(dc);
    // With the inner area excluded, the fill covers only the one-pixel strips on the sides that
    // have lines; restoring the DC drops that clipping before the lines are drawn.
    ExcludeClipRect(dc, left, top, r.right - right, r.bottom - bottom);
    TGdiBrush brush(CreateSolidBrush(TXColorRef(color)));
    FillRect(dc, &r, brush.Get());
    RestoreDC(dc, saved);
    auto line = [&](int sysColor, int x1, int y1, int x2, int y2) {
        TGdiPen pen(CreatePen(PS_SOLID, 1, GetSysColor(sysColor)));
        ScopedSelect select(dc, pen.Get());
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    // Top and left lines use the button shadow and bottom and right the button highlight, giving a
    // sunken edge.
    if (top) line(COLOR_BTNSHADOW, 0, 0, r.right, 0);
    if (left) line(COLOR_BTNSHADOW, 0, 0, 0, r.bottom);
    if (bottom) line(COLOR_BTNHIGHLIGHT, 0, r.bottom - 1, r.right, r.bottom - 1);
    if (right) line(COLOR_BTNHIGHLIGHT, r.right - 1, 0, r.right - 1, r.bottom);
}

}  // namespace

bool TWindowsTXContainerWindows::DrawDockBackground(TTXDock& dock, void* dc, const TRect& drawRect) {
    HDC hdc = static_cast<HDC>(dc);
    // A parent background takes precedence over the theme's dock painting.
    if (dock.UseParentBackground()) {
        DrawParentBackground(dock, hdc, drawRect);
        return true;
    }
    TTXTheme* theme = ContainerTheme();
    // Without a theme or a themed background nothing is drawn, and false says so.
    if (theme && dock.ThemedBackground()) {
        const TRect client{0, 0, dock.ClientWidth(), dock.ClientHeight()};
        TTBCanvas canvas(hdc);
        theme->PaintDock(canvas, client, client, dock.ThemeDockType());
        return true;
    }
    return false;
}

void TWindowsTXContainerWindows::RedrawDock(TTXDock& dock) {
    if (!dock.HandleAllocated()) return;
    // RDW_FRAME makes the non-client frame repaint as well, and RDW_ALLCHILDREN makes the children
    // repaint too.
    RedrawWindow(ControlHandle(dock), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWindowsTXContainerWindows::RedrawKeeping(TWinControl& window, const std::vector<TRect>& keep) {
    if (!window.HandleAllocated()) return;
    HWND wnd = ControlHandle(window);
    // Everything is invalidated first and the kept rectangles are validated after, so those areas
    // are left out of the coming repaint.
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    for (const TRect& r : keep) {
        const RECT kept = ToRECT(r);
        ValidateRect(wnd, &kept);
    }
}

bool TWindowsTXContainerWindows::DockMessage(TTXDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                             intptr_t& result) {
    if (!dock.HandleAllocated()) return false;
    HWND wnd = ControlHandle(dock);
    switch (msg) {
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT r;
            GetClientRect(wnd, &r);
            // The dock's background or a fill in its effective colour erases the client area, and
            // result 1 reports it as erased.
            if (dock.UsingBackground()) {
                dock.DrawBackground(dc, ToTRect(r));
            } else {
                TGdiBrush brush(CreateSolidBrush(TXColorRef(dock.EffectiveColor())));
                FillRect(dc, &r, brush.Get());
            }
            result = 1;
            return true;
        }
        case WM_NCPAINT: {
            TWindowDC dc(wnd, GetWindowDC(wnd));
            // Returning true with result 0 marks the message as handled by the themed frame.
            if (dc) DrawThemedFrame(wnd, dc.Get(), dock.EffectiveColor(), dock.BoundLines());
            result = 0;
            return true;
        }
        case WM_PRINT:
            // Printing draws the same frame as WM_NCPAINT through HandleWMPrint.
            result = HandleWMPrint(wnd, wParam, lParam, [&dock](HWND w, HDC dc) {
                DrawThemedFrame(w, dc, dock.EffectiveColor(), dock.BoundLines());
            });
            return true;
        default: return false;
    }
}

}  // namespace mosaro
