// What the themed containers need from the platform's windows: the window messages a themed dock,
// toolbar, tool window and floating frame answer beyond the themes' own questions (their frames,
// backgrounds, the floating frame's hit areas, close button and snapping), their repaints, and the
// floating frame's window style. A message the seam does not take goes on to the framework's
// window procedure of the container's base class.
//
// Windows: paints through the current theme on the windows' device contexts, installed by
// InstallThemesWindowsPlatform (win32/). Headless: HeadlessTXContainerWindows() takes no message,
// draws no background of its own and repaints a dock by invalidating it and its toolbars (and a
// window whose items keep by invalidating it whole), in use until a program installs another.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Controls.h"

namespace mosaro {

class TTXDock;
class TTXFloatingWindowParent;
class TTXToolWindow;
class TTXToolbar;

class ITXContainerWindows {
public:
    virtual ~ITXContainerWindows() = default;
    // Each handles Msg for its container and returns true when it took it (Result set); false
    // leaves it to the base class's window procedure.
    virtual bool DockMessage(TTXDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) = 0;
    virtual bool ToolbarMessage(TTXToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                intptr_t& result) = 0;
    virtual bool ToolWindowMessage(TTXToolWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                   intptr_t& result) = 0;
    virtual bool FloatingFrameMessage(TTXFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam,
                                      intptr_t lParam, intptr_t& result) = 0;
    // Paints the dock's background (its parent's, or the theme's) into the device context DC;
    // false leaves it to the framework's dock.
    virtual bool DrawDockBackground(TTXDock& dock, void* dc, const TRect& drawRect) = 0;
    // Repaints the dock and the windows on it, frames and client areas.
    virtual void RedrawDock(TTXDock& dock) = 0;
    // Repaints Window's frame, background and client area, all but the rectangles in Keep (client
    // coordinates), which keep what they show: the windows on it are left alone.
    virtual void RedrawKeeping(TWinControl& window, const std::vector<TRect>& keep) = 0;
    // Makes Window work its frame out again and repaints it whole.
    virtual void RefreshFrame(TWinControl& window) = 0;
    // Repaints the floating frame's close button in its current state.
    virtual void PaintCloseButton(TTXFloatingWindowParent& frame) = 0;
    // The floating frame's window style (the theme draws its frame); false leaves the framework's.
    virtual bool FloatingFrameParams(const TTXFloatingWindowParent& frame, TWinControl::TCreateParams& params) = 0;
};

// The container windows in use: the one installed last, else the headless one.
ITXContainerWindows& TXContainerWindows();
// Installs Windows (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITXContainerWindows* SetTXContainerWindows(ITXContainerWindows* windows);
ITXContainerWindows& HeadlessTXContainerWindows();

}  // namespace mosaro
