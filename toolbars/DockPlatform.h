// What docks and dockable windows need to know about the desktop they run on beyond the common
// settings (TBSettings.h gives work areas and whether the application is active): frame metrics,
// the pointer, the keyboard, and where windows are on the screen.
//
// The Windows platform supplies the system's answers; headless a fixed desktop is used, and tests
// install a platform of their own.
#pragma once

#include "classlib/Types.h"

namespace mosaro {

class TControl;
class TWinControl;

class IDockPlatform {
public:
    virtual ~IDockPlatform() = default;
    // The sizing frame's (Resizable) or the fixed frame's width and height.
    virtual TSize FrameSize(bool resizable) = 0;
    // The height of a tool window's caption.
    virtual int SmallCaptionHeight() = 0;
    virtual TPoint CursorPos() = 0;
    virtual bool CtrlDown() = 0;
    // The screen position of the control's client area's top-left corner.
    virtual TPoint ClientOrigin(TWinControl& control) = 0;
};

// The control's rectangle on the screen.
TRect ScreenBounds(TControl& control);
// The work area of the monitor nearest to Rect.
TRect WorkAreaOf(const TRect& rect);

// The platform in use: the one installed last, else the headless one.
IDockPlatform& DockPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
IDockPlatform* SetDockPlatform(IDockPlatform* platform);
// A THeadlessDockPlatform.
IDockPlatform& HeadlessDockPlatform();

// The windowless platform: fixed frame metrics, the pointer where the last MoveCursor put it.
// Tests derive their fakes from it.
class THeadlessDockPlatform : public IDockPlatform {
public:
    TSize FrameSize(bool resizable) override { return resizable ? TSize{4, 4} : TSize{3, 3}; }
    int SmallCaptionHeight() override { return 17; }
    TPoint CursorPos() override { return cursor_; }
    bool CtrlDown() override { return false; }
    TPoint ClientOrigin(TWinControl& control) override;
    void MoveCursor(TPoint p) { cursor_ = p; }

private:
    TPoint cursor_{0, 0};
};

}  // namespace mosaro
