/*
 * Supplies the window work of docks, dockable windows and toolbars when there is no window system.
 * Window creation and messages go to the class library through qualified calls, which skip virtual
 * dispatch. The dockable window's own CreateWnd and WndProc route back here, so an unqualified
 * call would recurse. Frame refreshes and the menu bar hook do nothing, and the move and size
 * loops report false.
 */
#include "toolbars/DockWindows.h"

#include "toolbars/Dock.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/Toolbar.h"

namespace mosaro {

namespace {

class THeadlessTBDockWindows final : public ITBDockWindows {
public:
    void DockCreated(TTBDock& dock) override { dock.TCustomControl::CreateWnd(); }
    bool DockMessage(TTBDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        return dock.TCustomControl::WndProc(msg, wParam, lParam, result);
    }
    void RefreshDockFrame(TTBDock&) override {}

    void WindowCreated(TTBCustomDockableWindow& window) override { window.TCustomControl::CreateWnd(); }
    bool WindowMessage(TTBCustomDockableWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                       intptr_t& result) override {
        return window.TCustomControl::WndProc(msg, wParam, lParam, result);
    }
    void RefreshWindowFrame(TTBCustomDockableWindow&) override {}
    bool BeginMoving(TTBCustomDockableWindow&, TPoint) override { return false; }
    bool BeginSizing(TTBCustomDockableWindow&, uint8_t, TPoint) override { return false; }

    bool ToolbarMessage(TTBCustomToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                        intptr_t& result) override {
        // The dockable window's WndProc comes back to WindowMessage, which hands the message on to
        // the class library.
        return toolbar.TTBCustomDockableWindow::WndProc(msg, wParam, lParam, result);
    }
    void MenuBarQueueHook(THookEventKind, uintptr_t, uintptr_t, intptr_t) override {}
};

ITBDockWindows* installed = nullptr;

}  // namespace

ITBDockWindows& HeadlessTBDockWindows() {
    static THeadlessTBDockWindows windows;
    return windows;
}

ITBDockWindows& TBDockWindows() { return installed ? *installed : HeadlessTBDockWindows(); }

ITBDockWindows* SetTBDockWindows(ITBDockWindows* windows) {
    // Reports the headless instance rather than nullptr when none was installed.
    ITBDockWindows* previous = installed ? installed : &HeadlessTBDockWindows();
    installed = windows;
    return previous;
}

}  // namespace mosaro
