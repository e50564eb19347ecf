// The themed dock's window: its background (the theme's, its parent's, or its effective colour)
// and its frame in the effective colour with the bound lines.
#include <windows.h>

#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXDock.h"
#include "themes/TXTheme.h"
#include "themes/win32/TXContainerPaint.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// The frame beside the client area in the dock's effective colour, then the bound lines.
void DrawThemedFrame(HWND wnd, HDC dc, TColor color, TTBDockBoundLines lines) {
    RECT r;
    GetWindowRect(wnd, &r);
    OffsetRect(&r, -r.left, -r.top);
    const int left = (lines & blLeft) ? 1 : 0, top = (lines & blTop) ? 1 : 0;
    const int right = (lines & blRight) ? 1 : 0, bottom = (lines & blBottom) ? 1 : 0;
    if (!(left | top | right | bottom)) return;
    const int saved = SaveDC(dc);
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
    if (top) line(COLOR_BTNSHADOW, 0, 0, r.right, 0);
    if (left) line(COLOR_BTNSHADOW, 0, 0, 0, r.bottom);
    if (bottom) line(COLOR_BTNHIGHLIGHT, 0, r.bottom - 1, r.right, r.bottom - 1);
    if (right) line(COLOR_BTNHIGHLIGHT, r.right - 1, 0, r.right - 1, r.bottom);
}

}  // namespace

void TTXDock::DrawBackground(void* dc, const TRect& drawRect) {
    HDC hdc = static_cast<HDC>(dc);
    if (useParentBackground_) {
        DrawParentBackground(*this, hdc, drawRect);
        return;
    }
    TTXTheme* theme = ContainerTheme();
    if (theme && ThemedBackground()) {
        const TRect client{0, 0, ClientWidth(), ClientHeight()};
        TTBCanvas canvas(hdc);
        theme->PaintDock(canvas, client, client, ThemeDockType());
        return;
    }
    TTBDock::DrawBackground(dc, drawRect);
}

void TTXDock::RedrawAll() {
    if (!HandleAllocated()) return;
    RedrawWindow(ControlHandle(*this), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TTXDock::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    if (!HandleAllocated()) return TTBDock::WndProc(Msg, WParam, LParam, Result);
    HWND wnd = ControlHandle(*this);
    switch (Msg) {
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(WParam);
            RECT r;
            GetClientRect(wnd, &r);
            if (UsingBackground()) {
                DrawBackground(dc, ToTRect(r));
            } else {
                TGdiBrush brush(CreateSolidBrush(TXColorRef(EffectiveColor())));
                FillRect(dc, &r, brush.Get());
            }
            Result = 1;
            return true;
        }
        case WM_NCPAINT: {
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (dc) DrawThemedFrame(wnd, dc.Get(), EffectiveColor(), BoundLines());
            Result = 0;
            return true;
        }
        case WM_PRINT:
            Result = HandleWMPrint(wnd, WParam, LParam, [this](HWND w, HDC dc) {
                DrawThemedFrame(w, dc, EffectiveColor(), BoundLines());
            });
            return true;
        default: return TTBDock::WndProc(Msg, WParam, LParam, Result);
    }
}

}  // namespace mosaro
