// The window work of docks, dockable windows, toolbars and floating frames on Windows: their
// window procedures, non-client painting, frame styles and owners, and the capture loops that
// drag a window, resize its floating frame and track the docked close button.
#pragma once

#include <windows.h>

#include "toolbars/DockWindows.h"
#include "toolbars/FloatingFrames.h"

namespace mosaro {

class TTBDockWindowsWin final : public ITBDockWindows {
public:
    void DockCreated(TTBDock& dock) override;
    bool DockMessage(TTBDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override;
    void RefreshDockFrame(TTBDock& dock) override;

    void WindowCreated(TTBCustomDockableWindow& window) override;
    bool WindowMessage(TTBCustomDockableWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                       intptr_t& result) override;
    void RefreshWindowFrame(TTBCustomDockableWindow& window) override;
    bool BeginMoving(TTBCustomDockableWindow& window, TPoint pressScreen) override;
    bool BeginSizing(TTBCustomDockableWindow& window, uint8_t edges, TPoint pressScreen) override;

    bool ToolbarMessage(TTBCustomToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                        intptr_t& result) override;
    void MenuBarQueueHook(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) override;

private:
    // The dock's bound lines (and the frame beside its client area) into its window's DC.
    static void DrawDockFrame(TTBDock& dock, HDC dc);
    // The docked frame: border, drag handle and close button, into the window's DC.
    static void DrawDockedFrame(TTBCustomDockableWindow& window, HDC dc);
    // The docked close button's capture loop; returns whether it was released inside.
    static bool TrackDockedCloseButton(TTBCustomDockableWindow& window);
};

class TTBFloatingFramesWin final : public ITBFloatingFrames {
public:
    void CreateParams(const TTBFloatingWindowParent& frame, TWinControl::TCreateParams& params) override;
    void FrameCreated(TTBFloatingWindowParent& frame) override;
    bool FrameMessage(TTBFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                      intptr_t& result) override;
    void ShowFrame(TTBFloatingWindowParent& frame, bool show) override;
    void ApplyFrameStyle(TTBFloatingWindowParent& frame) override;
    void OwnerGoing(TTBFloatingWindowParent& frame, uintptr_t wnd) override;
    void ApplyFloatingMode(TTBFloatingWindowParent& frame) override;
    bool OwnerActive(TTBFloatingWindowParent& frame) override;
    void RefreshCaption(TTBFloatingWindowParent& frame) override;
};

}  // namespace mosaro
