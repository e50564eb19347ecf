#include "themes/win32/TXContainerPaint.h"

#include <optional>

#include "classlib/Forms.h"
#include "classlib/SystemColors.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXContainer.h"
#include "themes/TXDock.h"
#include "themes/TXTheme.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXThemeDrawing.h"
#include "themes/win32/UxThemeCalls.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

void Fill(HDC dc, const TRect& r, TColor color) {
    TGdiBrush brush(CreateSolidBrush(TXColorRef(color)));
    const RECT rr = ToRECT(r);
    FillRect(dc, &rr, brush.Get());
}

// Paints Dock's background into DC, whose device origin lies at Origin of the dock's client area.
void PaintDockBackground(TTXDock& dock, HDC dc, TPoint origin, const TRect& deviceRect) {
    POINT old;
    SetWindowOrgEx(dc, origin.X, origin.Y, &old);
    dock.DrawBackground(dc, TXOffset(deviceRect, origin.X, origin.Y));
    SetWindowOrgEx(dc, old.x, old.y, nullptr);
}

// Where the client area (or, with Window, the window) of Control starts in Parent's client area.
TPoint OriginInParent(TControl& control, TWinControl& parent, bool window) {
    auto* win = dynamic_cast<TWinControl*>(&control);
    if (win && win->HandleAllocated() && parent.HandleAllocated()) {
        HWND wnd = ControlHandle(*win);
        POINT p{0, 0};
        if (window) {
            RECT wr;
            GetWindowRect(wnd, &wr);
            p = {wr.left, wr.top};
            ScreenToClient(ControlHandle(parent), &p);
        } else {
            MapWindowPoints(wnd, ControlHandle(parent), &p, 1);
        }
        return {p.x, p.y};
    }
    return {control.Left(), control.Top()};
}

}  // namespace

void DrawParentBackground(TControl& control, HDC dc, const TRect& r) {
    TWinControl* parent = control.Parent();
    if (!parent) {
        Fill(dc, r, clBtnFace);
        return;
    }
    auto* dock = dynamic_cast<TTXDock*>(parent);
    if (dock && dock->UsingBackground()) {
        PaintDockBackground(*dock, dc, OriginInParent(control, *parent, false), r);
        return;
    }
    // Under visual styles a parent that is not one of the library's forms may draw a background
    // of its own (a tab page's texture): it is asked to paint itself, lined up under R.
    auto* window = dynamic_cast<TWinControl*>(&control);
    if (ThemeSysParams().VisualStylesActive && !dynamic_cast<TForm*>(parent) && window &&
        window->HandleAllocated() && parent->HandleAllocated()) {
        if (auto drawParent = UxThemeFunc<TUxEntry::DrawThemeParentBackground>()) {
            RECT rr = ToRECT(r);
            if (SUCCEEDED(drawParent(ControlHandle(*window), dc, &rr))) return;
        }
    }
    Fill(dc, r, GetEffectiveColor(parent));
}

void PaintThemedDockedFrame(TTBCustomDockableWindow& window, HDC dc, const TTXToolbarInfo& info) {
    TTXTheme* theme = ContainerTheme();
    if (!theme || !window.HandleAllocated()) return;
    HWND wnd = ControlHandle(window);
    RECT wr;
    GetWindowRect(wnd, &wr);
    const TRect whole{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    POINT client{0, 0};
    MapWindowPoints(wnd, nullptr, &client, 1);
    client.x -= wr.left;
    client.y -= wr.top;
    RECT cr;
    GetClientRect(wnd, &cr);
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, client.x, client.y, client.x + cr.right, client.y + cr.bottom);
    // The border's fill goes to the theme as the canvas brush: the toolbar's own colour, none
    // where the dock's background (when it reaches its windows) already lies under it, else the
    // dock's colour.
    auto* dock = dynamic_cast<TTXDock*>(window.CurrentDock());
    std::optional<TColor> brush;
    if (theme->GetBooleanMetrics(bmToolbarNCOwnColor)) {
        brush = info.EffectiveColor;
    } else if (dock && dock->BackgroundOnWindows()) {
        PaintDockBackground(*dock, dc, OriginInParent(window, *dock, true), whole);
    } else {
        brush = GetEffectiveColor(window.CurrentDock());
    }
    if (brush) Fill(dc, whole, *brush);
    {
        TTBCanvas canvas(dc);
        if (brush) canvas.SetBrushColor(TXColorRef(*brush));
        theme->PaintToolbarNCArea(canvas, whole, info);
    }
    RestoreDC(dc, saved);
}

void PaintThemedClientBackground(TTBCustomDockableWindow& window, HDC dc, TColor effectiveColor,
                                 TTXViewType viewType) {
    TTXTheme* theme = ContainerTheme();
    HWND wnd = ControlHandle(window);
    RECT cr;
    GetClientRect(wnd, &cr);
    const TRect client = ToTRect(cr);
    bool transparent = false;
    TRect dockRect;
    TTBDock* dock = window.CurrentDock();
    if (dock && dock->HandleAllocated()) {
        RECT dr;
        GetClientRect(ControlHandle(*dock), &dr);
        MapWindowPoints(ControlHandle(*dock), wnd, reinterpret_cast<POINT*>(&dr), 2);
        dockRect = ToTRect(dr);
    }
    if (window.Color() == clNone) {
        auto* themedDock = dynamic_cast<TTXDock*>(dock);
        if (window.Docked() && themedDock && themedDock->BackgroundOnWindows() &&
            !(theme && theme->GetBooleanMetrics(bmToolbarOwnColor))) {
            PaintDockBackground(*themedDock, dc, OriginInParent(window, *themedDock, false), client);
            transparent = true;
        } else if (!window.Docked() && !window.Floating()) {
            DrawParentBackground(window, dc, client);
            transparent = true;
        }
    }
    if (!theme) {
        if (!transparent) Fill(dc, client, effectiveColor);
        return;
    }
    TTBCanvas canvas(dc);
    theme->PaintBackgnd(canvas, dockRect, client, client, effectiveColor, transparent, viewType);
}

}  // namespace mosaro
