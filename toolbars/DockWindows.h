// The window work of docks, dockable windows and toolbars: what happens when their windows are
// made, their window messages, repainting their non-client frames, the mouse loops that move a
// window and resize its floating frame, and the messages a menu bar redirects as they leave the
// message queue.
//
// Windows: the framework's window procedures and capture loops, installed by
// InstallToolbarsWindowsPlatform (win32/). Headless: HeadlessTBDockWindows() has no frames to
// repaint and no loops (tests drive the drag steps directly), and leaves every message to the
// class library; it is in use until a program installs another.
#pragma once

#include <cstdint>

#include "classlib/Types.h"
#include "toolbars/Hooks.h"

namespace mosaro {

class TTBDock;
class TTBCustomDockableWindow;
class TTBCustomToolbar;

class ITBDockWindows {
public:
    virtual ~ITBDockWindows() = default;

    // --- Docks ------------------------------------------------------------------------------------
    // The dock's window was made (TTBDock::CreateWnd).
    virtual void DockCreated(TTBDock& dock) = 0;
    // A message for the dock's window (TTBDock::WndProc): true when handled, with Result.
    virtual bool DockMessage(TTBDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) = 0;
    // Recomputes and repaints the dock's non-client area (its bound lines).
    virtual void RefreshDockFrame(TTBDock& dock) = 0;

    // --- Dockable windows ----------------------------------------------------------------------------
    virtual void WindowCreated(TTBCustomDockableWindow& window) = 0;
    virtual bool WindowMessage(TTBCustomDockableWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                               intptr_t& result) = 0;
    // Recomputes and repaints the docked frame (border, drag handle, close button).
    virtual void RefreshWindowFrame(TTBCustomDockableWindow& window) = 0;
    // The loops of TTBCustomDockableWindow::BeginMoving and BeginSizing.
    virtual bool BeginMoving(TTBCustomDockableWindow& window, TPoint pressScreen) = 0;
    virtual bool BeginSizing(TTBCustomDockableWindow& window, uint8_t edges, TPoint pressScreen) = 0;

    // --- Toolbars ---------------------------------------------------------------------------------
    // A message for the toolbar's window (TTBCustomToolbar::WndProc).
    virtual bool ToolbarMessage(TTBCustomToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                intptr_t& result) = 0;
    // The queue hook's call while a menu bar exists (MenuBarMessageHook): a system character
    // typed in the main form's MDI client window goes to the main form, where the menu bar takes
    // it.
    virtual void MenuBarQueueHook(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) = 0;
};

// The implementation in use: the one installed last, else the headless one.
ITBDockWindows& TBDockWindows();
// Installs Windows (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBDockWindows* SetTBDockWindows(ITBDockWindows* windows);
// Without a window system: no frames, no loops, every message to the class library.
ITBDockWindows& HeadlessTBDockWindows();

}  // namespace mosaro
