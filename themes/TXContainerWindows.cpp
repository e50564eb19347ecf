/*
 * Keeps one process-wide pointer to the installed container-windows seam, and falls back to a
 * headless implementation when none is installed. TXContainerWindows() reads the pointer on each
 * call, so an installation applies from the next call onward. SetTXContainerWindows swaps the
 * pointer and returns the one it replaced. When nothing was installed it returns the headless
 * object instead of null, so a caller can pass the result back to restore the earlier state.
 */
#include "themes/TXContainerWindows.h"

#include "themes/TXDock.h"
#include "toolbars/DockableWindow.h"

namespace mosaro {

namespace {

// Declines every message and background paint, so each container falls back to its base class's
// handling; the repaints only invalidate.
class THeadlessTXContainerWindows final : public ITXContainerWindows {
public:
    bool DockMessage(TTXDock&, uint32_t, uintptr_t, intptr_t, intptr_t&) override { return false; }
    bool ToolbarMessage(TTXToolbar&, uint32_t, uintptr_t, intptr_t, intptr_t&) override { return false; }
    bool ToolWindowMessage(TTXToolWindow&, uint32_t, uintptr_t, intptr_t, intptr_t&) override { return false; }
    bool FloatingFrameMessage(TTXFloatingWindowParent&, uint32_t, uintptr_t, intptr_t, intptr_t&) override {
        return false;
    }
    bool DrawDockBackground(TTXDock&, void*, const TRect&) override { return false; }
    void RedrawDock(TTXDock& dock) override {
        dock.Invalidate();
        for (int i = 0; i < dock.GetToolbarCount(); ++i) dock.GetToolbars(i)->Invalidate();
    }
    void RedrawKeeping(TWinControl& window, const std::vector<TRect>&) override { window.Invalidate(); }
    void RefreshFrame(TWinControl&) override {}
    void PaintCloseButton(TTXFloatingWindowParent&) override {}
    bool FloatingFrameParams(const TTXFloatingWindowParent&, TWinControl::TCreateParams&) override { return false; }
};

// Null means the headless object is in use; the pointee is not owned here.
ITXContainerWindows* installed = nullptr;

}  // namespace

ITXContainerWindows& HeadlessTXContainerWindows() {
    // A function-local static, built on the first call and shared by every caller afterwards.
    static THeadlessTXContainerWindows windows;
    return windows;
}

ITXContainerWindows& TXContainerWindows() { return installed ? *installed : HeadlessTXContainerWindows(); }

ITXContainerWindows* SetTXContainerWindows(ITXContainerWindows* windows) {
    ITXContainerWindows* previous = installed ? installed : &HeadlessTXContainerWindows();
    installed = windows;
    return previous;
}

}  // namespace mosaro
