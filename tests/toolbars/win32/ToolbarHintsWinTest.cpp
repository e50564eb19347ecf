// Toolbar hints on real windows: the pointer resting on an item shows the item's hint (the short
// part of its Hint, or its caption) once the hover time has run on the test's clock, a press on
// the item puts it away until the pointer goes to another item, which then shows its own. With
// MOSARO_SHOTS set, the toolbar with its hint is written there as toolbar_hint.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/HintPlatform.h"
#include "classlib/Hints.h"
#include "classlib/Timer.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/WindowTest.h"
#include "toolbars/Dock.h"
#include "toolbars/TBItem.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using mosaro::testing::PumpUntil;

namespace {

HWND HintWindow() { return FindWindowW(L"MosaroHintWindow", nullptr); }
bool HintShown() { return HintWindow() && IsWindowVisible(HintWindow()); }
std::string HintText() {
    char text[256] = {};
    GetWindowTextA(HintWindow(), text, sizeof(text));
    return text;
}

class ToolbarHintsWinTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Toolbar hints");
        form->SetBounds(60, 60, 0, 0);
        form->SetClientSize(360, 200);
        dock = new TTBDock(form.get());
        dock->SetParent(form.get());
        bar = new TTBCustomToolbar(form.get());
        bar->SetShowHint(true);
        open = Add("Open", "Open a game|Opens a saved game");
        save = Add("Save", "");
        bar->SetCurrentDock(dock);
        form->Show();
        SetForegroundWindow(ControlHandle(*form));
        Application().ProcessMessages();
    }
    void FreeWindows() override { form.reset(); }

    TTBCustomItem* Add(const char* caption, const char* hint) {
        auto* item = new TTBItem();
        item->SetCaption(caption);
        item->SetHint(hint);
        item->OnClick = [this](TObject*) { ++clicks; };
        bar->Items().Add(item);
        return item;
    }
    // The screen centre of an item.
    POINT At(TTBCustomItem* item) {
        const TRect r = bar->View().Find(item)->BoundsRect;
        POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        ClientToScreen(ControlHandle(*bar), &p);
        return p;
    }
    // The pointer comes to rest on Item; the hover time runs.
    void Rest(TTBCustomItem* item) {
        mosaro::testing::MoveTo(At(item));
        ASSERT_TRUE(PumpUntil([] { return HintManager().State() == THintManager::TState::Waiting; }));
        EXPECT_FALSE(HintShown());
        clock.Advance(HintPlatform().HoverTime());
    }

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    std::unique_ptr<TForm> form;
    TTBDock* dock = nullptr;
    TTBCustomToolbar* bar = nullptr;
    TTBCustomItem* open = nullptr;
    TTBCustomItem* save = nullptr;
    int clicks = 0;
};

TEST_F(ToolbarHintsWinTest, AnItemsHintShowsAndAPressPutsItAway) {
    Rest(open);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), "Open a game");
    EXPECT_EQ(bar->Hint(), "Open a game|Opens a saved game");
    RECT frame{}, hint{};
    GetWindowRect(ControlHandle(*form), &frame);
    GetWindowRect(HintWindow(), &hint);
    EXPECT_GT(hint.top, At(open).y);
    Application().ProcessMessages();
    const RECT shot{std::max(0L, frame.left), std::max(0L, frame.top),
                    std::min(static_cast<LONG>(GetSystemMetrics(SM_CXSCREEN)), std::max(frame.right, hint.right + 8)),
                    std::min(static_cast<LONG>(GetSystemMetrics(SM_CYSCREEN)), std::max(frame.bottom, hint.bottom + 8))};
    mosaro::testing::WriteScreenShot(shot, "toolbar_hint");

    // A click on the item: the hint goes with the press and stays away while the pointer stays.
    mosaro::testing::Press();
    mosaro::testing::Release();
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1 && !(bar->View().State & vsModal); }));
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(HintManager().State(), THintManager::TState::Done);
    clock.Advance(HintPlatform().HoverTime());
    EXPECT_FALSE(HintShown());

    // The next item has no hint of its own: its caption is its hint.
    Rest(save);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), "Save");
    EXPECT_EQ(bar->Hint(), "");
}

}  // namespace
