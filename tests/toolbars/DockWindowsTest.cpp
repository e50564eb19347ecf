// The seams of the docks' and floating frames' window work: installing one returns the one it
// replaced (nullptr puts the headless one back), and docks, dockable windows, toolbars and the
// frames they float in hand their window work to the implementation in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "tests/toolbars/TestBar.h"
#include "toolbars/DockGeometry.h"
#include "toolbars/DockWindows.h"
#include "toolbars/FloatingFrames.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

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
        return inner->ToolbarMessage(toolbar, msg, wParam, lParam, result);
    }
    void MenuBarQueueHook(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) override {
        calls.push_back("MenuBarQueueHook");
        inner->MenuBarQueueHook(kind, wnd, wParam, lParam);
    }

private:
    void Note(const char* what, const TComponent& control) { calls.push_back(std::string(what) + " " + control.Name()); }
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
    void OwnerGoing(TTBFloatingWindowParent& frame) override {
        calls.push_back("OwnerGoing");
        inner->OwnerGoing(frame);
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

// Every call of Expected was made.
void ExpectCalls(const std::vector<std::string>& calls, const std::vector<std::string>& expected, const char* what) {
    for (const std::string& call : expected)
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << what << ": no " << call;
}

TEST(DockWindowsTest, InstallingReturnsTheImplementationItReplaces) {
    RecordingDockWindows windows;
    ITBDockWindows* oldWindows = SetTBDockWindows(&windows);
    const ScopeExit restoreWindows([&] { SetTBDockWindows(oldWindows); });
    EXPECT_EQ(&TBDockWindows(), &windows);
    EXPECT_EQ(SetTBDockWindows(nullptr), &windows);
    EXPECT_EQ(&TBDockWindows(), &HeadlessTBDockWindows());

    RecordingFloatingFrames frames;
    ITBFloatingFrames* oldFrames = SetTBFloatingFrames(&frames);
    const ScopeExit restoreFrames([&] { SetTBFloatingFrames(oldFrames); });
    EXPECT_EQ(&TBFloatingFrames(), &frames);
    EXPECT_EQ(SetTBFloatingFrames(nullptr), &frames);
    EXPECT_EQ(&TBFloatingFrames(), &HeadlessTBFloatingFrames());

    EXPECT_EQ(SetTBDockWindows(oldWindows), &HeadlessTBDockWindows());
    EXPECT_EQ(SetTBFloatingFrames(oldFrames), &HeadlessTBFloatingFrames());
}

// A form with a top dock holding a test bar and a toolbar, with both seams recording.
class DockWindowsWorkTest : public ::testing::Test {
protected:
    DockWindowsWorkTest() {
        windows.inner = SetTBDockWindows(&windows);
        frames.inner = SetTBFloatingFrames(&frames);
        form.SetName("Form1");
        form.SetClientSize(400, 300);
        dock = new TTBDock(&form);
        dock->SetName("Top");
        dock->SetParent(&form);
        bar = new TTestBar(&form, 90, 22);
        bar->SetName("Bar");
        bar->SetCurrentDock(dock);
        toolbar = new TTBCustomToolbar(&form);
        toolbar->SetName("Tools");
        AddItem(toolbar->Items(), "&File");
        toolbar->SetCurrentDock(dock);
        form.Show();
    }
    ~DockWindowsWorkTest() override {
        form.DestroyComponents();
        Application().ProcessMessages();  // frames released after their own messages
        SetTBFloatingFrames(frames.inner);
        SetTBDockWindows(windows.inner);
    }
    ViewFakes fakes;
    RecordingDockWindows windows;
    RecordingFloatingFrames frames;
    TForm form;
    TTBDock* dock;
    TTestBar* bar;
    TTBCustomToolbar* toolbar;
};

TEST_F(DockWindowsWorkTest, DocksWindowsAndToolbarsHandTheirWindowWorkOn) {
    constexpr uint32_t kSomeMessage = 0x7FF0;  // one nobody handles
    intptr_t result = 0;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"a dock's message", [&] { dock->WndProc(kSomeMessage, 0, 0, result); }, {"DockMessage Top"}},
        {"a dock's bound lines", [&] { dock->SetBoundLines(blTop | blBottom); }, {"RefreshDockFrame Top"}},
        {"a docked window's message", [&] { bar->WndProc(kSomeMessage, 0, 0, result); }, {"WindowMessage Bar"}},
        {"a docked window's border", [&] { bar->SetBorderStyle(bsNone); }, {"RefreshWindowFrame Bar"}},
        {"a move", [&] { bar->BeginMoving({5, 5}); }, {"BeginMoving Bar"}},
        // A toolbar's message goes on to the dockable window's handling.
        {"a toolbar's message", [&] { toolbar->WndProc(kSomeMessage, 0, 0, result); },
         {"ToolbarMessage Tools", "WindowMessage Tools"}},
        {"the menu bar's queue hook", [&] { MenuBarMessageHook(hkGetMessage, 0, 0, 0); }, {"MenuBarQueueHook"}},
    };
    for (const Case& c : cases) {
        windows.calls.clear();
        c.act();
        ExpectCalls(windows.calls, c.calls, c.what);
    }
}

TEST_F(DockWindowsWorkTest, AFloatingFrameHandsItsWindowWorkOn) {
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    TTBFloatingWindowParent* frame = bar->FloatParent();
    ASSERT_NE(frame, nullptr);
    ExpectCalls(frames.calls, {"FrameCreated"}, "floating");
    windows.calls.clear();
    intptr_t result = 0;
    TWinControl::TCreateParams params;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"the window's making", [&] { frame->CreateParams(params); }, {"CreateParams"}},
        {"a message", [&] { frame->WndProc(0x7FF0, 0, 0, result); }, {"FrameMessage"}},
        {"showing", [&] { frame->ShowFrame(true); }, {"ShowFrame shown"}},
        {"hiding", [&] { frame->ShowFrame(false); }, {"ShowFrame hidden"}},
        {"the caption's setting", [&] { bar->SetShowCaption(false); }, {"ApplyFrameStyle"}},
        {"the owner going", [&] { TTBFloatingWindowParent::OwnerGoing(*frame); }, {"OwnerGoing"}},
        {"the floating mode", [&] { frame->ApplyFloatingMode(); }, {"ApplyFloatingMode"}},
        {"the owner's activation", [&] { frame->OwnerActive(); }, {"OwnerActive"}},
        {"the caption", [&] { frame->RefreshCaption(); }, {"RefreshCaption"}},
    };
    for (const Case& c : cases) {
        frames.calls.clear();
        c.act();
        ExpectCalls(frames.calls, c.calls, c.what);
    }
    // Resizing the frame is the dockable window's loop.
    bar->BeginSizing(seRight, {0, 0});
    ExpectCalls(windows.calls, {"BeginSizing Bar"}, "sizing");
}

TEST(DockWindowsTest, TheHeadlessFrameShowsAndCountsItsOwnerActiveWhileItHasAParentForm) {
    ScopedTBFakes fakes;
    TForm form;
    form.SetName("Form1");
    auto* bar = new TTestBar(&form, 90, 22);
    ITBFloatingFrames& headless = HeadlessTBFloatingFrames();
    for (TForm* parent : {&form, static_cast<TForm*>(nullptr)}) {
        TTBFloatingWindowParent frame(bar, parent);
        EXPECT_EQ(headless.OwnerActive(frame), parent != nullptr);
        headless.ShowFrame(frame, true);
        EXPECT_TRUE(frame.Visible());
        headless.ShowFrame(frame, false);
        EXPECT_FALSE(frame.Visible());
    }
}

}  // namespace
