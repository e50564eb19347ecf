// Toolbars on real windows: a full-size menu bar in the top dock of a form opened by the mouse,
// by Alt+letter and by the menu key with the focus in a child control, Left and Right moving
// between its menus, the beep rule, and a narrow ordinary toolbar showing its chevron, whose popup
// lists the items that did not fit. With MOSARO_SHOTS set, the menu bar with an open menu, the
// narrow toolbar and the chevron's popup are written there as BMP files.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBShortCut.h"
#include "toolbars/Toolbar.h"
#include "toolbars/win32/TBPopupWindowWin.h"
#include "toolbars/win32/WindowsPlatform.h"

using namespace mosaro;
using mosaro::testing::DoubleClick;
using mosaro::testing::Drag;
using mosaro::testing::Key;
using mosaro::testing::MoveTo;
using mosaro::testing::On;
using mosaro::testing::Press;
using mosaro::testing::PumpUntil;
using mosaro::testing::Release;
using mosaro::testing::WriteScreenShot;

namespace {

// --- Helpers ------------------------------------------------------------------------------------------

BOOL CALLBACK CollectPopups(HWND wnd, LPARAM param) {
    char name[64];
    if (GetClassNameA(wnd, name, sizeof(name)) && lstrcmpA(name, "MosaroTBPopupWindow") == 0 && IsWindowVisible(wnd))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    return TRUE;
}
std::vector<HWND> Popups() {
    std::vector<HWND> all;
    EnumThreadWindows(GetCurrentThreadId(), CollectPopups, reinterpret_cast<LPARAM>(&all));
    return all;
}
// The captions a popup shows.
std::vector<std::string> Shown(HWND popup) {
    std::vector<std::string> out;
    TTBPopupWindowWin* p = TTBPopupWindowWin::FromHandle(popup);
    if (!p) return out;
    for (int i = 0; i < p->View().ViewerCount(); ++i)
        if (p->View().Viewers(i)->Show) out.push_back(p->View().Viewers(i)->Item().Caption());
    return out;
}

// Counts beeps; the rest is the system's.
class BeepCounter : public ITBInputState {
public:
    int beeps = 0;
    TPoint MessagePos() override { return WindowsTBInputState().MessagePos(); }
    void Beep() override { ++beeps; }
};

// --- The form -------------------------------------------------------------------------------------

class ToolbarWinTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        savedInput_ = SetTBInputState(&beeps);
        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Menu bar");
        form->SetBounds(60, 60, 0, 0);
        form->SetClientSize(420, 260);
        top = new TTBDock(form.get());
        top->SetParent(form.get());
        bottom = new TTBDock(form.get());
        bottom->SetPosition(dpBottom);
        bottom->SetParent(form.get());
        menu = new TTBCustomToolbar(form.get());
        menu->SetMenuBar(true);
        file = Add(menu->Items(), new TTBSubmenuItem(), "&File");
        Add(*file, new TTBItem(), "&Open");
        Add(*file, new TTBItem(), "&Close");
        game = Add(menu->Items(), new TTBSubmenuItem(), "&Game");
        Add(*game, new TTBItem(), "&New");
        Add(menu->Items(), new TTBItem(), "-")->SetEnabled(false);
        menu->SetCurrentDock(top);
        play = new TCustomControl(form.get());
        play->SetAlign(alClient);
        play->SetParent(form.get());
        form->Show();
        SetForegroundWindow(ControlHandle(*form));
        play->SetFocus();
        Application().ProcessMessages();
    }
    void FreeWindows() override { form.reset(); }
    void TearDown() override {
        WindowTest::TearDown();
        SetTBInputState(savedInput_);
    }
    static TTBCustomItem* Add(TTBCustomItem& parent, TTBCustomItem* item, const std::string& caption) {
        item->SetCaption(caption);
        parent.Add(item);
        return item;
    }
    // Runs Steps from a timer until they are done and the menu loop of Bar (the menu bar when
    // none is given) is over.
    void RunSteps(std::vector<std::function<bool()>> steps, TTBCustomToolbar* bar = nullptr) {
        const TTBView& view = (bar ? bar : menu)->View();
        steps_.Start(std::move(steps));
        PumpUntil([&] { return steps_.Done() && !(view.State & vsModal); });
        steps_.Stop();
    }
    mosaro::testing::TTimedSteps steps_{300};
    const TTBCustomItem* OpenItem() const {
        const TTBItemViewer* v = menu->View().OpenViewer();
        return v ? &v->Item() : nullptr;
    }
    void PostKey(WPARAM vk) { PostMessageW(ControlHandle(*play), WM_KEYDOWN, vk, 1); }
    // Escape twice: the open menu closes, then the menu bar lets go.
    void PostCloseMenus() {
        PostKey(VK_ESCAPE);
        PostKey(VK_ESCAPE);
    }

    BeepCounter beeps;
    ITBInputState* savedInput_ = nullptr;
    std::unique_ptr<TForm> form;
    TTBDock* top = nullptr;
    TTBDock* bottom = nullptr;
    TTBCustomToolbar* menu = nullptr;
    TTBCustomItem* file = nullptr;
    TTBCustomItem* game = nullptr;
    TCustomControl* play = nullptr;
};

TEST_F(ToolbarWinTest, AFullSizeMenuBarInTheTopDock) {
    EXPECT_EQ(menu->Width(), 420);
    EXPECT_EQ(top->Height(), menu->Height());
    EXPECT_EQ(menu->Top(), 0);
    EXPECT_TRUE(play->Focused());
}

TEST_F(ToolbarWinTest, AltAndALetterOpenItsMenuWithTheFocusInAChild) {
    // What the system makes of Alt+F in the focused child.
    PostMessageW(ControlHandle(*play), WM_SYSCHAR, 'f', 1 << 29);
    RunSteps({
        [&] {
            if (OpenItem() != file || Popups().size() != 1) return false;
            EXPECT_EQ(Shown(Popups()[0]), (std::vector<std::string>{"&Open", "&Close"}));
            PostKey(VK_RIGHT);  // the next menu
            return true;
        },
        [&] {
            if (OpenItem() != game) return false;
            RECT r;
            GetWindowRect(ControlHandle(*form), &r);
            RECT p;
            GetWindowRect(Popups()[0], &p);
            UnionRect(&r, &r, &p);
            WriteScreenShot(r, "toolbar_menubar_open");
            PostKey(VK_LEFT);
            return true;
        },
        [&] {
            if (OpenItem() != file) return false;
            PostCloseMenus();
            return true;
        },
    });
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(beeps.beeps, 0);
}

TEST_F(ToolbarWinTest, AltAndALetterRunAnOrdinaryToolbarsItem) {
    auto* tools = new TTBCustomToolbar(form.get());
    int plays = 0;
    Add(tools->Items(), new TTBItem(), "&Play")->OnClick = [&](TObject*) { ++plays; };
    tools->SetCurrentDock(bottom);
    Application().ProcessMessages();
    // What the system makes of Alt+P in the focused child: no title of the menu bar has it.
    PostMessageW(ControlHandle(*play), WM_SYSCHAR, 'p', 1 << 29);
    PumpUntil([&] { return plays > 0; });
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(menu->View().State & vsModal);
    EXPECT_FALSE(tools->View().State & vsModal);
}

TEST_F(ToolbarWinTest, TheMenuKeyAloneSelectsTheFirstTitle) {
    // F10, or Alt pressed and let go: the menu key's command without a character.
    PostMessageW(ControlHandle(*play), WM_SYSCOMMAND, SC_KEYMENU, 0);
    RunSteps({
        [&] {
            const TTBItemViewer* sel = menu->View().Selected();
            if (!sel || &sel->Item() != file) return false;
            EXPECT_TRUE(Popups().empty());  // selected, not opened
            PostKey(VK_RETURN);
            return true;
        },
        [&] {
            if (OpenItem() != file) return false;
            PostCloseMenus();
            return true;
        },
    });
}

TEST_F(ToolbarWinTest, ALetterNothingHasBeepsButNotTheMinusSign) {
    SendMessageW(ControlHandle(*play), WM_SYSCHAR, 'q', 1 << 29);
    Application().ProcessMessages();
    EXPECT_EQ(beeps.beeps, 1);
    SendMessageW(ControlHandle(*play), WM_SYSCHAR, '-', 1 << 29);
    Application().ProcessMessages();
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_FALSE(menu->View().State & vsModal);
}

TEST_F(ToolbarWinTest, TheMouseOpensAMenu) {
    const TTBItemViewer* v = menu->View().Find(game);
    ASSERT_NE(v, nullptr);
    POINT p{(v->BoundsRect.Left + v->BoundsRect.Right) / 2, (v->BoundsRect.Top + v->BoundsRect.Bottom) / 2};
    ClientToScreen(ControlHandle(*menu), &p);
    MoveTo(p);
    Press(), Release();
    RunSteps({
        [&] {
            if (OpenItem() != game) return false;
            EXPECT_EQ(Shown(Popups().at(0)), (std::vector<std::string>{"&New"}));
            PostCloseMenus();
            return true;
        },
    });
}

TEST_F(ToolbarWinTest, ANarrowToolbarShowsItsChevronAndItsPopupTheRest) {
    auto* tools = new TTBCustomToolbar(form.get());
    for (int i = 1; i <= 12; ++i) Add(tools->Items(), new TTBItem(), "Tool" + std::to_string(i));
    bottom->SetLimitToOneRow(true);
    tools->SetCurrentDock(bottom);
    Application().ProcessMessages();
    ASSERT_GT(tools->CurrentSize(), 0);
    const TTBItemViewer* chevron = tools->View().Find(&tools->ChevronItem());
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(chevron->Show);
    std::vector<std::string> clipped;
    for (int i = 0; i < tools->View().ViewerCount(); ++i)
        if (tools->View().Viewers(i)->Clipped) clipped.push_back(tools->View().Viewers(i)->Item().Caption());
    ASSERT_FALSE(clipped.empty());
    RECT bar;
    GetWindowRect(ControlHandle(*tools), &bar);
    UpdateWindow(ControlHandle(*tools));
    WriteScreenShot(bar, "toolbar_chevron");

    POINT p{(chevron->BoundsRect.Left + chevron->BoundsRect.Right) / 2, (chevron->BoundsRect.Top + chevron->BoundsRect.Bottom) / 2};
    ClientToScreen(ControlHandle(*tools), &p);
    MoveTo(p);
    Press(), Release();
    std::vector<std::string> listed;
    RunSteps({
        [&] {
            if (Popups().size() != 1) return false;
            listed = Shown(Popups()[0]);
            RECT r;
            GetWindowRect(Popups()[0], &r);
            UpdateWindow(Popups()[0]);  // painted before it is taken
            WriteScreenShot(r, "toolbar_chevron_popup");
            PostCloseMenus();
            return true;
        },
    }, tools);
    EXPECT_EQ(listed, clipped);
}

TEST_F(ToolbarWinTest, AShortcutRunsAnItem) {
    TTBCustomItem* open = file->Items(0);
    open->SetShortCut(MakeShortCut('O', ssCtrl));
    int opens = 0;
    open->OnClick = [&](TObject*) { ++opens; };
    // Ctrl+O typed with the focus in the play area.
    int playKeys = 0;
    play->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { playKeys += k == 'O'; };
    Key(VK_CONTROL, false), Key('O', false), Key('O', true), Key(VK_CONTROL, true);
    EXPECT_TRUE(PumpUntil([&] { return opens == 1; }));
    Application().ProcessMessages();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(playKeys, 0);  // the key was the shortcut's
    Key('O', false), Key('O', true);
    PumpUntil([&] { return playKeys == 1; });
    EXPECT_EQ(playKeys, 1);
    EXPECT_EQ(opens, 1);
}

TEST_F(ToolbarWinTest, TheMenuBarMovesBetweenDocksAndFloatsKeepingItsWindow) {
    HWND wnd = ControlHandle(*menu);
    // By its handle into the bottom dock.
    const TRect b = ScreenBounds(*bottom);
    Drag(On(wnd, 4, 8), {On(ControlHandle(*form), 200, 150), POINT{b.Left + 30, b.Top - 6}});
    ASSERT_EQ(menu->CurrentDock(), bottom);
    EXPECT_EQ(ControlHandle(*menu), wnd);
    EXPECT_EQ(menu->Width(), 420);  // still full size
    EXPECT_EQ(top->Height(), 0);
    // A double-click on its handle floats it.
    MoveTo(On(wnd, 4, 8));
    DoubleClick();
    ASSERT_TRUE(PumpUntil([&] { return menu->Floating(); }));
    EXPECT_EQ(ControlHandle(*menu), wnd);
    HWND frame = ControlHandle(*menu->FloatParent());
    EXPECT_TRUE(IsWindowVisible(frame));
    RECT fr;
    GetWindowRect(frame, &fr);
    UpdateWindow(frame);
    WriteScreenShot(fr, "toolbar_menubar_floating");
    // And docked again into its last dock by a double-click on the frame's caption.
    RECT wr;
    GetWindowRect(wnd, &wr);
    MoveTo({fr.left + 10, (fr.top + wr.top) / 2});
    DoubleClick();
    ASSERT_TRUE(PumpUntil([&] { return menu->Docked(); }));
    EXPECT_EQ(menu->CurrentDock(), bottom);
    EXPECT_EQ(ControlHandle(*menu), wnd);
    EXPECT_EQ(GetParent(wnd), ControlHandle(*bottom));
}

}  // namespace
