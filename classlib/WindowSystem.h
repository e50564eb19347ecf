// What the class library needs from the window system it runs on: the windows behind windowed
// controls, the message queue, timers, the mouse capture, forms' frames and the screen.
//
// Windows: TWindowsWindowSystem (win32/), installed by InstallClasslibWindowsPlatform at the
// program's start. Headless: HeadlessWindowSystem() (windows are records that paint on request,
// the queue holds only the application's posted calls, timers run on a manual clock nothing
// advances), in use until a program installs another. Only the library itself calls through it.
#pragma once

#include <memory>
#include <vector>

#include "classlib/Types.h"

namespace mosaro {

class TCanvas;
class TForm;
class TTimerBackend;
class TWinControl;
class TWindowPeer;

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // --- Windows -------------------------------------------------------------------------------
    // The window behind a windowed control.
    virtual std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& control) = 0;
    // Narrows the canvas to a windowless child's rectangle with its origin at the child's
    // top-left; EndChildPaint undoes what BeginChildPaint returned.
    virtual int BeginChildPaint(TCanvas* canvas, const TRect& bounds) = 0;
    virtual void EndChildPaint(TCanvas* canvas, int saved) = 0;
    // Ends any mouse capture held by a window of this thread (a menu's, too).
    virtual void CancelCapture() = 0;

    // --- The message queue and timers ------------------------------------------------------------
    // Handles one waiting message and returns false when none was waiting (sets Quit when the
    // quit message arrived); WaitMessage blocks until one comes.
    virtual bool ProcessOne(bool& quit) = 0;
    virtual void WaitMessage() = 0;
    virtual void PostQuit() = 0;
    // Asks the queue to call TApplication::RunPostedCall once, after the messages already waiting.
    virtual void PostCallWake() = 0;
    // Asks the queue (from any thread) to run the calls workers handed to the GUI thread
    // (classlib/Synchronize.h).
    virtual void SynchronizeWake() = 0;
    // The back end timers use unless a test sets another.
    virtual TTimerBackend& Timers() = 0;

    // --- Forms and the screen --------------------------------------------------------------------
    // The frame's share of a form's window: its width and height beyond the client area.
    virtual TSize FrameExtent(const TForm& form) = 0;
    // Disables the thread's enabled visible top-level windows except the form's; returns them.
    virtual std::vector<void*> DisableOtherWindows(TForm& form) = 0;
    virtual void EnableWindows(const std::vector<void*>& windows) = 0;
    virtual void BringToFront(TForm& form) = 0;
    // Whether a modal loop may wait for the next message (false where nobody can send one).
    virtual bool ModalCanWait() = 0;
    virtual TPoint ScreenSize() = 0;
};

// The window system in use: the one installed last, else the headless one.
IWindowSystem& WindowSystem();
// Installs System (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
IWindowSystem* SetWindowSystem(IWindowSystem* system);
IWindowSystem& HeadlessWindowSystem();

}  // namespace mosaro
