// The class library's links to the platform it runs on: implemented by the Windows back end in
// win32/, and by headless stand-ins in the native build. Only the library itself includes this.
#pragma once

#include <memory>
#include <string>

#include "classlib/Dialogs.h"
#include "classlib/Types.h"

namespace mosaro {

class TCanvas;
class TTimerBackend;
class TWinControl;
class TWindowPeer;

// The back end timers use unless a test sets another.
TTimerBackend& PlatformTimerBackend();

// The window behind a windowed control.
std::unique_ptr<TWindowPeer> CreatePlatformWindowPeer(TWinControl& control);

// Narrows the canvas to a windowless child's rectangle with its origin at the child's top-left;
// End undoes what Begin returned.
int PlatformBeginChildPaint(TCanvas* canvas, const TRect& bounds);
void PlatformEndChildPaint(TCanvas* canvas, int saved);

// The application's message queue. ProcessOne handles one waiting message and returns false when
// none was waiting (sets quit when the quit message arrived); WaitMessage blocks until one comes.
bool PlatformProcessOne(bool& quit);
void PlatformWaitMessage();
void PlatformPostQuit();
// Asks the queue to call TApplication::RunPostedCall once, after the messages already waiting.
void PlatformPostCallWake();

// A modal message box; returns the modal result of the button pressed.
int PlatformMessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                       TMsgDlgButtons buttons);
// Ends any mouse capture held by a window of this thread (a menu's, too).
void PlatformCancelCapture();

}  // namespace mosaro
