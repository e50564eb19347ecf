// The window system where there is none (the native build, and tests that want no windows):
// windows are headless records that paint on request, the message queue holds only the
// application's posted calls and the calls worker threads hand over, timers run on a manual
// clock nothing advances, forms have no frame and the screen a fixed size.
#include "classlib/Application.h"
#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "classlib/Synchronize.h"
#include "classlib/Timer.h"
#include "classlib/WindowSystem.h"

namespace mosaro {

namespace {

class THeadlessPeer final : public TWindowPeer {
public:
    THeadlessPeer(TWinControl& control, const TWindowPeer*& focused) : control_(control), focused_(focused) {}
    ~THeadlessPeer() override {
        if (focused_ == this) focused_ = nullptr;
    }

    void SetBounds(const TRect&) override { invalid_ = true; }
    void SetVisible(bool) override { invalid_ = true; }
    void SetCaption(const std::string&) override {}
    void Invalidate() override { invalid_ = true; }
    void Update() override {
        if (!invalid_ || !control_.Showing()) return;
        invalid_ = false;
        control_.EraseBackground();
        control_.PaintWindow();
    }
    void SetCapture() override {}
    void ReleaseCapture() override {}
    void SetFocus() override { focused_ = this; }
    bool Focused() const override { return focused_ == this; }
    TRect ClientRect() const override { return {0, 0, control_.Width(), control_.Height()}; }
    TCanvas* Canvas() override { return nullptr; }
    void* Handle() const override { return const_cast<THeadlessPeer*>(this); }
    bool Reparent(TWinControl&) override { return true; }

private:
    TWinControl& control_;
    const TWindowPeer*& focused_;
    bool invalid_ = true;
};

class THeadlessWindowSystem final : public IWindowSystem {
public:
    std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& control) override {
        return std::make_unique<THeadlessPeer>(control, focused_);
    }
    int BeginChildPaint(TCanvas*, const TRect&) override { return 0; }
    void EndChildPaint(TCanvas*, int) override {}
    void CancelCapture() override {}

    bool ProcessOne(bool& quit) override {
        quit = false;
        if (CheckSynchronize()) return true;
        if (Application().PostedCallCount() != 0) {
            Application().RunPostedCall();
            return true;
        }
        // Like the platform's quit message, the request is taken once the queue is empty.
        if (!quitRequested_) return false;
        quitRequested_ = false;
        quit = true;
        return true;
    }
    void WaitMessage() override {}
    void PostQuit() override { quitRequested_ = true; }
    void PostCallWake() override {}
    // The queue is looked at by every ProcessOne.
    void SynchronizeWake() override {}
    TTimerBackend& Timers() override { return clock_; }

    TSize FrameExtent(const TForm&) override { return {0, 0}; }
    std::vector<void*> DisableOtherWindows(TForm&) override { return {}; }
    void EnableWindows(const std::vector<void*>&) override {}
    void BringToFront(TForm&) override {}
    // Nobody answers a modal form once the posted calls are done.
    bool ModalCanWait() override { return false; }
    TPoint ScreenSize() override { return {1024, 768}; }

private:
    const TWindowPeer* focused_ = nullptr;
    bool quitRequested_ = false;
    TManualTimerClock clock_;
};

IWindowSystem* g_installed = nullptr;

}  // namespace

IWindowSystem& HeadlessWindowSystem() {
    // Never destroyed, like the platform's: timers may stop themselves during the program's exit.
    static auto* system = new THeadlessWindowSystem;
    return *system;
}

IWindowSystem& WindowSystem() { return g_installed ? *g_installed : HeadlessWindowSystem(); }

IWindowSystem* SetWindowSystem(IWindowSystem* system) {
    IWindowSystem* previous = g_installed;
    g_installed = system;
    return previous;
}

}  // namespace mosaro
