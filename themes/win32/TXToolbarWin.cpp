// The themed toolbar's window: its docked frame and its background through the theme, its frame
// worked out again after a theme change, and the chevron painted by the theme.
#include <windows.h>

#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXTheme.h"
#include "themes/TXToolbar.h"
#include "themes/win32/TXContainerPaint.h"
#include "themes/win32/TXPainterWin.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// Makes the window work out its frame again and repaints it whole.
void RefreshFrameOf(TWinControl& control) {
    if (!control.HandleAllocated()) return;
    HWND wnd = ControlHandle(control);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

void TTXToolbar::RefreshThemedFrame() {
    if (Floating() && FloatParent()) RefreshFrameOf(*FloatParent());
    RefreshFrameOf(*this);
}

bool TTXToolbar::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    if (!Peer() || !HandleAllocated()) return TTBCustomToolbar::WndProc(Msg, WParam, LParam, Result);
    HWND wnd = ControlHandle(*this);
    switch (Msg) {
        case WM_NCPAINT: {
            if (!Docked() || !ContainerTheme()) break;
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (!dc) return true;
            TTXToolbarInfo info;
            GetToolbarInfo(info);
            PaintThemedDockedFrame(*this, dc.Get(), info);
            Result = 0;
            return true;
        }
        case WM_PRINT:
            // The themed frame and the content into another DC.
            if (!Docked() || !ContainerTheme()) break;
            Result = HandleWMPrint(wnd, WParam, LParam, [this](HWND, HDC dc) {
                TTXToolbarInfo info;
                GetToolbarInfo(info);
                PaintThemedDockedFrame(*this, dc, info);
            });
            return true;
        case WM_ERASEBKGND:
            PaintThemedClientBackground(*this, reinterpret_cast<HDC>(WParam), EffectiveColor(), ViewType());
            Result = 1;
            return true;
        default: break;
    }
    return TTBCustomToolbar::WndProc(Msg, WParam, LParam, Result);
}

void TWindowsTXPainter::PaintChevron(TTXChevronItemViewer& viewer, TTBCanvas& canvas, const TRect& r,
                                     bool isSelected, bool isPushed) {
    TTXTheme* theme = ContainerTheme();
    if (!theme) {
        viewer.TTBChevronItemViewer::Paint(canvas, r, isSelected, isPushed, false);
        return;
    }
    TTXItemInfo info{};
    info.ViewType = GetViewType(&viewer.View());
    info.ItemOptions = ioToolbarStyle;
    info.Enabled = viewer.Item().Enabled();
    info.Pushed = isPushed;
    info.HoverKind = isSelected ? hkMouse : hkNone;
    info.IsVertical = viewer.View().Orientation() == voVertical;
    theme->PaintChevron(canvas, r, info);
}

}  // namespace mosaro
