// Recording stand-ins for the window work of docks, dockable windows, toolbars and floating frames:
// each records every call (with the name of the control it is for) and hands it on to the
// implementation it replaced, except a probe message, which it answers itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbars/Dock.h"
#include "toolbars/DockWindows.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/FloatingFrames.h"
#include "toolbars/Toolbar.h"

namespace mosaro::testing {

// A message no window handles: the recorders answer it with kProbeAnswer + the kind of window
// (0 dock, 1 dockable window, 2 toolbar, 3 floating frame).
inline constexpr uint32_t kProbeMessage = 0x7FF0;
inline constexpr intptr_t kProbeAnswer = 0x5A00;

// Records each call with the name of the control it is for, then hands it on to the one it
// replaced (so that the controls behave as without it).
class RecordingDockWindows final : public ITBDockWindows {
public:
    std::vector<std::string> calls;
    ITBDockWindows* inner = nullptr;

    void DockCreated(TTBDock& dock) override {
        Note("DockCreated", dock);
        inner->DockCreated(dock);
    }
    bool DockMessage(TTBDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        Note("DockMessage", dock);
        if (Probe(msg, 0, result)) return true;
        return inner->DockMessage(dock, msg, wParam, lParam, result);
    }
    void RefreshDockFrame(TTBDock& dock) override {
        Note("RefreshDockFrame", dock);
        inner->RefreshDockFrame(dock);
    }
    void WindowCreated(TTBCustomDockableWindow& window) override {
        Note("WindowCreated", window);
        inner->WindowCreated(window);
    }
    bool WindowMessage(TTBCustomDockableWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                       intptr_t& result) override {
        Note("WindowMessage", window);
        if (Probe(msg, 1, result)) return true;
        return inner->WindowMessage(window, msg, wParam, lParam, result);
    }
    void RefreshWindowFrame(TTBCustomDockableWindow& window) override {
        Note("RefreshWindowFrame", window);
        inner->RefreshWindowFrame(window);
    }
    // The loops are not run: they would wait for the mouse.
    bool BeginMoving(TTBCustomDockableWindow& window, TPoint) override {
        Note("BeginMoving", window);
        return false;
    }
    bool BeginSizing(TTBCustomDockableWindow& window, uint8_t, TPoint) override {
        Note("BeginSizing", window);
        return false;
    }
    bool ToolbarMessage(TTBCustomToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                        intptr_t& result) override {
        Note("ToolbarMessage", toolbar);
        if (answerToolbars && Probe(msg, 2, result)) return true;
        return inner->ToolbarMessage(toolbar, msg, wParam, lParam, result);
    }
    void MenuBarQueueHook(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) override {
        calls.push_back("MenuBarQueueHook");
        inner->MenuBarQueueHook(kind, wnd, wParam, lParam);
    }

    // Whether a toolbar's probe is answered as a toolbar's (else it goes on to the dockable
    // window's handling).
    bool answerToolbars = true;

private:
    void Note(const char* what, const TComponent& control) { calls.push_back(std::string(what) + " " + control.Name()); }
    static bool Probe(uint32_t msg, int kind, intptr_t& result) {
        if (msg != kProbeMessage) return false;
        result = kProbeAnswer + kind;
        return true;
    }
};

class RecordingFloatingFrames final : public ITBFloatingFrames {
public:
    std::vector<std::string> calls;
    ITBFloatingFrames* inner = nullptr;

    void CreateParams(const TTBFloatingWindowParent& frame, TWinControl::TCreateParams& params) override {
        calls.push_back("CreateParams");
        inner->CreateParams(frame, params);
    }
    void FrameCreated(TTBFloatingWindowParent& frame) override {
        calls.push_back("FrameCreated");
        inner->FrameCreated(frame);
    }
    bool FrameMessage(TTBFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                      intptr_t& result) override {
        calls.push_back("FrameMessage");
        if (msg == kProbeMessage) {
            result = kProbeAnswer + 3;
            return true;
        }
        return inner->FrameMessage(frame, msg, wParam, lParam, result);
    }
    void ShowFrame(TTBFloatingWindowParent& frame, bool show) override {
        calls.push_back(show ? "ShowFrame shown" : "ShowFrame hidden");
        inner->ShowFrame(frame, show);
    }
    void ApplyFrameStyle(TTBFloatingWindowParent& frame) override {
        calls.push_back("ApplyFrameStyle");
        inner->ApplyFrameStyle(frame);
    }
    void OwnerGoing(TTBFloatingWindowParent& frame, uintptr_t wnd) override {
        calls.push_back("OwnerGoing");
        inner->OwnerGoing(frame, wnd);
    }
    void ApplyFloatingMode(TTBFloatingWindowParent& frame) override {
        calls.push_back("ApplyFloatingMode");
        inner->ApplyFloatingMode(frame);
    }
    bool OwnerActive(TTBFloatingWindowParent& frame) override {
        calls.push_back("OwnerActive");
        return inner->OwnerActive(frame);
    }
    void RefreshCaption(TTBFloatingWindowParent& frame) override {
        calls.push_back("RefreshCaption");
        inner->RefreshCaption(frame);
    }
};

}  // namespace mosaro::testing
