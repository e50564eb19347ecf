// A window system that hands every call on to the one in use when it was made: tests derive from
// it to watch the few calls they look at (a modal loop's waits, the forms that go modal) and
// install it in place of that one (SetWindowSystem), putting it back afterwards.
#pragma once

#include <memory>
#include <vector>

#include "classlib/WindowSystem.h"

namespace mosaro::testing {

class ForwardingWindowSystem : public IWindowSystem {
public:
    ForwardingWindowSystem() : inner_(WindowSystem()) {}
    // The window system this one hands its calls on to.
    IWindowSystem& Inner() { return inner_; }

    std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& control) override { return inner_.CreatePeer(control); }
    int BeginChildPaint(TCanvas* canvas, const TRect& bounds) override { return inner_.BeginChildPaint(canvas, bounds); }
    void EndChildPaint(TCanvas* canvas, int saved) override { inner_.EndChildPaint(canvas, saved); }
    void CancelCapture() override { inner_.CancelCapture(); }
    bool ProcessOne(bool& quit) override { return inner_.ProcessOne(quit); }
    void WaitMessage() override { inner_.WaitMessage(); }
    void PostQuit() override { inner_.PostQuit(); }
    void PostCallWake() override { inner_.PostCallWake(); }
    void SynchronizeWake() override { inner_.SynchronizeWake(); }
    TTimerBackend& Timers() override { return inner_.Timers(); }
    TSize FrameExtent(const TForm& form) override { return inner_.FrameExtent(form); }
    std::vector<void*> DisableOtherWindows(TForm& form) override { return inner_.DisableOtherWindows(form); }
    void EnableWindows(const std::vector<void*>& windows) override { inner_.EnableWindows(windows); }
    void BringToFront(TForm& form) override { inner_.BringToFront(form); }
    bool ModalCanWait() override { return inner_.ModalCanWait(); }
    TPoint ScreenSize() override { return inner_.ScreenSize(); }

private:
    IWindowSystem& inner_;
};

}  // namespace mosaro::testing
