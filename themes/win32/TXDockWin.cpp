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

namespace mosaro {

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
            // The frame beside the client area in the effective colour, then the bound lines.
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (!dc) return true;
            RECT r;
            GetWindowRect(wnd, &r);
            OffsetRect(&r, -r.left, -r.top);
            const TTBDockBoundLines lines = BoundLines();
            const int left = (lines & blLeft) ? 1 : 0, top = (lines & blTop) ? 1 : 0;
            const int right = (lines & blRight) ? 1 : 0, bottom = (lines & blBottom) ? 1 : 0;
            if (!(left | top | right | bottom)) {
                Result = 0;
                return true;
            }
            const int saved = SaveDC(dc.Get());
            ExcludeClipRect(dc.Get(), left, top, r.right - right, r.bottom - bottom);
            TGdiBrush brush(CreateSolidBrush(TXColorRef(EffectiveColor())));
            FillRect(dc.Get(), &r, brush.Get());
            RestoreDC(dc.Get(), saved);
            auto line = [&](int color, int x1, int y1, int x2, int y2) {
                TGdiPen pen(CreatePen(PS_SOLID, 1, GetSysColor(color)));
                ScopedSelect select(dc.Get(), pen.Get());
                MoveToEx(dc.Get(), x1, y1, nullptr);
                LineTo(dc.Get(), x2, y2);
            };
            if (top) line(COLOR_BTNSHADOW, 0, 0, r.right, 0);
            if (left) line(COLOR_BTNSHADOW, 0, 0, 0, r.bottom);
            if (bottom) line(COLOR_BTNHIGHLIGHT, 0, r.bottom - 1, r.right, r.bottom - 1);
            if (right) line(COLOR_BTNHIGHLIGHT, r.right - 1, 0, r.right - 1, r.bottom);
            Result = 0;
            return true;
        }
        default: return TTBDock::WndProc(Msg, WParam, LParam, Result);
    }
}

}  // namespace mosaro
