// The window work of the frames dockable windows float in (TTBFloatingWindowParent): how the
// frame's window is made, its messages, its style, owner and stacking, its caption, and showing it.
//
// Windows: a tool window owned by the parent form's window, installed by
// InstallToolbarsWindowsPlatform (win32/). Headless: HeadlessTBFloatingFrames() is the plain form
// (the frame shows and hides, nothing else changes), in use until a program installs another.
#pragma once

#include <cstdint>

#include "classlib/Controls.h"

namespace mosaro {

class TTBFloatingWindowParent;

class ITBFloatingFrames {
public:
    virtual ~ITBFloatingFrames() = default;

    // How the frame's window is made, and what follows once it exists.
    virtual void CreateParams(const TTBFloatingWindowParent& frame, TWinControl::TCreateParams& params) = 0;
    virtual void FrameCreated(TTBFloatingWindowParent& frame) = 0;
    // A message for the frame's window: true when handled, with Result.
    virtual bool FrameMessage(TTBFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                              intptr_t& result) = 0;
    // The members of TTBFloatingWindowParent of the same names.
    virtual void ShowFrame(TTBFloatingWindowParent& frame, bool show) = 0;
    virtual void ApplyFrameStyle(TTBFloatingWindowParent& frame) = 0;
    virtual void OwnerGoing(TTBFloatingWindowParent& frame, uintptr_t wnd) = 0;
    virtual void ApplyFloatingMode(TTBFloatingWindowParent& frame) = 0;
    virtual bool OwnerActive(TTBFloatingWindowParent& frame) = 0;
    virtual void RefreshCaption(TTBFloatingWindowParent& frame) = 0;
};

// The implementation in use: the one installed last, else the headless one.
ITBFloatingFrames& TBFloatingFrames();
// Installs Frames (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBFloatingFrames* SetTBFloatingFrames(ITBFloatingFrames* frames);
// Without a window system: the plain form; its owner counts as active while it has a parent form.
ITBFloatingFrames& HeadlessTBFloatingFrames();

}  // namespace mosaro
