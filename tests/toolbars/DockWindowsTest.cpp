// The seams of the docks' and floating frames' window work: installing one returns the one it
// replaced (nullptr puts the headless one back), and changes of docks, dockable windows, toolbars
// and the frames they float in ask the implementation in use for the window work they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "tests/toolbars/RecordingDockWindows.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "tests/toolbars/TestBar.h"
#include "toolbars/DockGeometry.h"
#include "toolbars/DockWindows.h"
#include "toolbars/FloatingFrames.h"
#include "toolbars/Hooks.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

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

// Changes of docks, dockable windows and toolbars ask the implementation in use for the window work
// they need: frames repainted, a dock's window made, the menu bar's queue hook heard. (That
// messages sent to the windows reach it is seen with real windows, in DockWinTest.)
TEST_F(DockWindowsWorkTest, ChangesAskForTheWindowWorkTheyNeed) {
    auto* other = new TTBDock(&form);
    other->SetName("Other");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"a dock's bound lines", [&] { dock->SetBoundLines(blTop | blBottom); }, {"RefreshDockFrame Top"}},
        {"a dock's window made", [&] { other->SetParent(&form), other->HandleNeeded(); }, {"DockCreated Other"}},
        {"a docked window's border", [&] { bar->SetBorderStyle(bsNone); }, {"RefreshWindowFrame Bar"}},
        {"a dock that allows no drag", [&] { dock->SetAllowDrag(false); },
         {"RefreshWindowFrame Bar", "RefreshWindowFrame Tools"}},
        {"the background's reach", [&] { dock->SetBackgroundOnToolbars(false); },
         {"RefreshWindowFrame Bar", "RefreshWindowFrame Tools"}},
        {"a menu bar's queue event", [&] { toolbar->SetMenuBar(true), DispatchHookEvent(hkGetMessage, 0, 0, 0); },
         {"MenuBarQueueHook"}},
    };
    for (const Case& c : cases) {
        windows.calls.clear();
        c.act();
        ExpectCalls(windows.calls, c.calls, c.what);
    }
}

// What happens to a floating window asks for its frame's window work: the frame made, its style
// for a new caption or border, its showing when the application goes inactive and comes back, its
// owner for a new floating mode, and a new owner when a window it may belong to goes.
TEST_F(DockWindowsWorkTest, AFloatingFrameGetsTheWindowWorkItNeeds) {
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    ExpectCalls(frames.calls, {"FrameCreated"}, "floating");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"the caption's setting", [&] { bar->SetShowCaption(false); }, {"ApplyFrameStyle"}},
        {"the sizing border's setting", [&] { bar->SetResizable(false); }, {"ApplyFrameStyle"}},
        {"the application inactive",
         [&] { fakes.settings.activeWindow = false, DispatchHookEvent(hkActivateApp, 0, 0, 0); },
         {"ShowFrame hidden"}},
        {"the application active again",
         [&] { fakes.settings.activeWindow = true, DispatchHookEvent(hkActivateApp, 0, 1, 0); },
         {"ApplyFloatingMode", "ShowFrame shown"}},
        {"on top of all forms", [&] { bar->SetFloatingMode(fmOnTopOfAllForms); }, {"ApplyFloatingMode"}},
        {"a window going", [&] { DispatchHookEvent(hkDestroyWindow, 0x1234, 0, 0); }, {"OwnerGoing"}},
    };
    for (const Case& c : cases) {
        frames.calls.clear();
        c.act();
        ExpectCalls(frames.calls, c.calls, c.what);
    }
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
