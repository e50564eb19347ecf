/*
 * Supplies the headless floating-frame implementation and picks which ITBFloatingFrames is in use.
 * The headless one runs the plain form's creation, parameters and messages, shows or hides the
 * frame through SetVisible, and leaves style, owner and caption alone. TBFloatingFrames falls back
 * to it while nothing is installed.
 */
#include "toolbars/FloatingFrames.h"

#include "toolbars/DockableWindow.h"

namespace mosaro {

namespace {

class THeadlessTBFloatingFrames final : public ITBFloatingFrames {
public:
    void CreateParams(const TTBFloatingWindowParent& frame, TWinControl::TCreateParams& params) override {
        // The qualified call runs TForm's own version, not the frame's override.
        frame.TForm::CreateParams(params);
    }
    void FrameCreated(TTBFloatingWindowParent& frame) override { frame.TForm::CreateWnd(); }
    bool FrameMessage(TTBFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                      intptr_t& result) override {
        return frame.TForm::WndProc(msg, wParam, lParam, result);
    }
    void ShowFrame(TTBFloatingWindowParent& frame, bool show) override { frame.SetVisible(show); }
    void ApplyFrameStyle(TTBFloatingWindowParent&) override {}
    void OwnerGoing(TTBFloatingWindowParent&, uintptr_t) override {}
    void ApplyFloatingMode(TTBFloatingWindowParent&) override {}
    bool OwnerActive(TTBFloatingWindowParent& frame) override { return frame.ParentForm() != nullptr; }
    void RefreshCaption(TTBFloatingWindowParent&) override {}
};

ITBFloatingFrames* installed = nullptr;

}  // namespace

ITBFloatingFrames& HeadlessTBFloatingFrames() {
    // A function-local static: built on first use and shared by every caller.
    static THeadlessTBFloatingFrames frames;
    return frames;
}

ITBFloatingFrames& TBFloatingFrames() { return installed ? *installed : HeadlessTBFloatingFrames(); }

ITBFloatingFrames* SetTBFloatingFrames(ITBFloatingFrames* frames) {
    // With nothing installed this reports the headless instance, not nullptr; passing it back
    // later installs it explicitly, which behaves the same as the fallback.
    ITBFloatingFrames* previous = installed ? installed : &HeadlessTBFloatingFrames();
    installed = frames;
    return previous;
}

}  // namespace mosaro
