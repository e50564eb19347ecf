// The themed toolbar's and tool window's windows: their docked frames and their backgrounds through
// the theme, their frames worked out again after a theme change; and the chevron painted by the
// theme.
#include <windows.h>

#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXTheme.h"
#include "themes/TXToolWindow.h"
#include "themes/TXToolbar.h"
#include "themes/win32/TXContainerPaint.h"
#include "themes/win32/TXContainerWindowsWin.h"
#include "themes/win32/TXPainterWin.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// What a themed toolbar and a themed tool window answer alike: while docked under a theme, their
// frame through the theme (in the window, and into another device context for WM_PRINT); always,
// their client background. False for any other message, and while the window has no window.
template <typename TThemedWindow>
bool DockableWindowMessage(TThemedWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                           intptr_t& result) {
    if (!window.Peer() || !window.HandleAllocated()) return false;
    HWND wnd = ControlHandle(window);
    switch (msg) {
        case WM_NCPAINT: {
            if (!window.Docked() || !ContainerTheme()) return false;
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (!dc) return true;
            TTXToolbarInfo info;
            window.GetToolbarInfo(info);
            PaintThemedDockedFrame(window, dc.Get(), info);
            result = 0;
            return true;
        }
        case WM_PRINT:
            if (!window.Docked() || !ContainerTheme()) return false;
            result = HandleWMPrint(wnd, wParam, lParam, [&window](HWND, HDC dc) {
                TTXToolbarInfo info;
                window.GetToolbarInfo(info);
                PaintThemedDockedFrame(window, dc, info);
            });
            return true;
        case WM_ERASEBKGND:
            PaintThemedClientBackground(window, reinterpret_cast<HDC>(wParam), window.EffectiveColor(),
                                        window.ViewType());
            result = 1;
            return true;
        default: return false;
    }
}

}  // namespace

void TWindowsTXContainerWindows::RefreshFrame(TWinControl& window) {
    if (!window.HandleAllocated()) return;
    HWND wnd = ControlHandle(window);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TWindowsTXContainerWindows::ToolbarMessage(TTXToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                                intptr_t& result) {
    return DockableWindowMessage(toolbar, msg, wParam, lParam, result);
}

bool TWindowsTXContainerWindows::ToolWindowMessage(TTXToolWindow& window, uint32_t msg, uintptr_t wParam,
                                                   intptr_t lParam, intptr_t& result) {
    return DockableWindowMessage(window, msg, wParam, lParam, result);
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
