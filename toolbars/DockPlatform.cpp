/*
 * Picks the desktop platform that docks ask for frame metrics, the pointer and client origins, and
 * works out screen rectangles from it. A file-scope pointer holds the installed platform, and
 * DockPlatform falls back to the headless singleton while that pointer is null. ClientOrigin walks
 * up the parent chain, adding each control's position and any inner offset.
 */
#include "toolbars/DockPlatform.h"

#include <utility>

#include "toolbars/Dock.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/TBSettings.h"

namespace mosaro {

namespace {

IDockPlatform* g_installed = nullptr;

}  // namespace

TPoint THeadlessDockPlatform::ClientOrigin(TWinControl& control) {
    // A top-level window's frame: equal borders, the rest of its height above the client area.
    if (!control.Parent()) {
        // Example: a width of 108 with a client width of 100 gives 4 per side; a height of 125
        // with a client height of 100 then gives 21 above.
        const int fx = (control.Width() - control.ClientWidth()) / 2;
        const int fy = control.Height() - control.ClientHeight() - fx;
        return {control.Left() + fx, control.Top() + fy};
    }
    const TPoint outer = ClientOrigin(*control.Parent());
    TPoint inner{0, 0};
    if (auto* dock = dynamic_cast<TTBDock*>(&control)) {
        // A dock with a left or top bound line starts its client area one pixel in.
        inner = {(dock->BoundLines() & blLeft) ? 1 : 0, (dock->BoundLines() & blTop) ? 1 : 0};
    } else if (auto* window = dynamic_cast<TTBCustomDockableWindow*>(&control); window && window->Docked()) {
        inner = DockedClientOrigin(window->CurrentDock()->Vertical(), window->CurrentDock()->IsDragAllowed(),
                                   window->DragHandleSize());
    }
    return {outer.X + control.Left() + inner.X, outer.Y + control.Top() + inner.Y};
}

IDockPlatform& HeadlessDockPlatform() {
    static THeadlessDockPlatform platform;
    return platform;
}

IDockPlatform& DockPlatform() { return g_installed ? *g_installed : HeadlessDockPlatform(); }

// Returns nullptr when the headless one was in use, so passing the result back restores that
// state.
IDockPlatform* SetDockPlatform(IDockPlatform* platform) { return std::exchange(g_installed, platform); }

TRect WorkAreaOf(const TRect& rect) { return GetRectOfMonitorContainingRect(rect, true); }

TRect ScreenBounds(TControl& control) {
    if (!control.Parent()) return control.BoundsRect();
    const TPoint o = DockPlatform().ClientOrigin(*control.Parent());
    return {o.X + control.Left(), o.Y + control.Top(), o.X + control.Left() + control.Width(),
            o.Y + control.Top() + control.Height()};
}

}  // namespace mosaro
