// The platform links of the native build, where there is no window system: windows are headless
// records that paint on request, the message queue holds only the application's posted calls,
// timers run on a manual clock nothing advances, and message boxes answer DefaultAnswer.
#ifndef _WIN32

#include "classlib/Application.h"
#include "classlib/Controls.h"
#include "classlib/PlatformSeams.h"
#include "classlib/Timer.h"

namespace mosaro {

namespace {

const TWindowPeer* g_focused = nullptr;
bool g_quitRequested = false;

class THeadlessPeer final : public TWindowPeer {
public:
    explicit THeadlessPeer(TWinControl& control) : control_(control) {}
    ~THeadlessPeer() override {
        if (g_focused == this) g_focused = nullptr;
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
    void SetFocus() override { g_focused = this; }
    bool Focused() const override { return g_focused == this; }
    TRect ClientRect() const override { return {0, 0, control_.Width(), control_.Height()}; }
    TCanvas* Canvas() override { return nullptr; }
    void* Handle() const override { return const_cast<THeadlessPeer*>(this); }
    bool Reparent(TWinControl&) override { return true; }

private:
    TWinControl& control_;
    bool invalid_ = true;
};

}  // namespace

TTimerBackend& PlatformTimerBackend() {
    // Never destroyed, like the platform's: timers may stop themselves during the program's exit.
    static auto* clock = new TManualTimerClock;
    return *clock;
}

std::unique_ptr<TWindowPeer> CreatePlatformWindowPeer(TWinControl& control) {
    return std::make_unique<THeadlessPeer>(control);
}

int PlatformBeginChildPaint(TCanvas*, const TRect&) { return 0; }
void PlatformEndChildPaint(TCanvas*, int) {}

bool PlatformProcessOne(bool& quit) {
    quit = false;
    if (Application().PostedCallCount() != 0) {
        Application().RunPostedCall();
        return true;
    }
    // Like the platform's quit message, the request is taken once the queue is empty.
    if (!g_quitRequested) return false;
    g_quitRequested = false;
    quit = true;
    return true;
}

void PlatformWaitMessage() {}

void PlatformPostQuit() { g_quitRequested = true; }

void PlatformPostCallWake() {}

int PlatformMessageBox(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) {
    return DefaultAnswer(buttons);
}

void PlatformCancelCapture() {}

}  // namespace mosaro

#endif
