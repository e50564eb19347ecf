// Toolbars on real windows: a full-size menu bar in the top dock of a form opened by the mouse,
// by Alt+letter and by the menu key with the focus in a child control, Left and Right moving
// between its menus, the beep rule, and a narrow ordinary toolbar showing its chevron, whose popup
// lists the items that did not fit. Shortcuts run only from the application's own loop (never
// while a menu is open or a bar is dragged), Alt and a letter typed in an MDI client reach the
// menu bar, menus belong to the main window and show F1's help, and a changed item repaints alone.
// With MOSARO_SHOTS set, the menu bar with an open menu, the narrow toolbar and the chevron's
// popup are written there as BMP files.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"
#include "classlib/win32/GdiHandle.h"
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
using mosaro::testing::WaitForMouseRelease;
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

// In the form designer a click on a toolbar's item runs nothing and enters no menu loop. (Each
// click on an item of its own, so that the second is not taken for a double-click.)
TEST_F(ToolbarWinTest, InTheDesignerAClickOnAnItemRunsNothing) {
    auto* tools = new TTBCustomToolbar(form.get());
    std::vector<std::string> runs;
    for (const char* caption : {"&Play", "&Stop"})
        Add(tools->Items(), new TTBItem(), caption)->OnClick = [&runs, caption](TObject*) { runs.push_back(caption); };
    tools->SetCurrentDock(bottom);
    Application().ProcessMessages();
    auto click = [&](int index) {
        const TRect& b = tools->View().Find(tools->Items().Items(index))->BoundsRect;
        POINT p{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
        ClientToScreen(ControlHandle(*tools), &p);
        MoveTo(p);
        Press(), Release();
        WaitForMouseRelease();
    };
    tools->SetDesigning(true);
    click(0);
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(tools->View().State & vsModal);
    tools->SetDesigning(false);
    click(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"&Stop"}));
}

TEST_F(ToolbarWinTest, ANarrowToolbarShowsItsChevronAndItsPopupTheRest) {
    // The menu's colour apart from the button face, for the time of the test.
    const int menuIndex = COLOR_MENU;
    const COLORREF menuColor = GetSysColor(COLOR_MENU);
    const COLORREF light = RGB(255, 255, 200);
    SetSysColors(1, &menuIndex, &light);
    const ScopeExit restore([&] { SetSysColors(1, &menuIndex, &menuColor); });
    COLORREF background = CLR_INVALID;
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
            // Its background is the button face, not the menu's colour.
            RECT client;
            GetClientRect(Popups()[0], &client);
            HDC dc = GetDC(Popups()[0]);
            background = GetPixel(dc, client.right - 1, client.bottom - 1);
            ReleaseDC(Popups()[0], dc);
            PostCloseMenus();
            return true;
        },
    }, tools);
    EXPECT_EQ(listed, clipped);
    EXPECT_EQ(background, GetSysColor(COLOR_BTNFACE));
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

// A shortcut typed while a menu is open is the menu's key: no command runs, and the menu, which
// has no item for the character, beeps.
TEST_F(ToolbarWinTest, AShortcutPressedWhileAMenuIsOpenRunsNothing) {
    TTBCustomItem* open = file->Items(0);
    open->SetShortCut(MakeShortCut('O', ssCtrl));
    int opens = 0;
    open->OnClick = [&](TObject*) { ++opens; };
    PostMessageW(ControlHandle(*play), WM_SYSCHAR, 'f', 1 << 29);
    RunSteps({
        [&] {
            if (OpenItem() != file || Popups().size() != 1) return false;
            Key(VK_CONTROL, false), Key('O', false), Key('O', true), Key(VK_CONTROL, true);
            return true;
        },
        [&] {
            if (beeps.beeps == 0) return false;
            EXPECT_EQ(opens, 0);
            EXPECT_EQ(OpenItem(), file);  // still open
            PostCloseMenus();
            return true;
        },
    });
    Application().ProcessMessages();
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(beeps.beeps, 1);
}

// A shortcut typed while a bar is dragged runs nothing either; the drag goes on.
TEST_F(ToolbarWinTest, AShortcutPressedWhileABarIsDraggedRunsNothing) {
    TTBCustomItem* open = file->Items(0);
    open->SetShortCut(MakeShortCut('O', ssCtrl));
    int opens = 0;
    open->OnClick = [&](TObject*) { ++opens; };
    HWND wnd = ControlHandle(*menu);
    const TRect b = ScreenBounds(*bottom);
    MoveTo(On(wnd, 4, 8));
    Press();
    MoveTo(On(ControlHandle(*form), 200, 150));
    Key(VK_CONTROL, false), Key('O', false), Key('O', true), Key(VK_CONTROL, true);
    MoveTo({b.Left + 30, b.Top - 6});
    Release();
    WaitForMouseRelease();
    EXPECT_EQ(menu->CurrentDock(), bottom);
    EXPECT_EQ(opens, 0);
    // Back in the application's loop the shortcut is the toolbar's again.
    Key(VK_CONTROL, false), Key('O', false), Key('O', true), Key(VK_CONTROL, true);
    EXPECT_TRUE(PumpUntil([&] { return opens == 1; }));
}

// The menu bar redirects the system characters of the main form's MDI client window (and Alt and
// "-" in one of its children) to the form, where the menu bar takes them.
TEST_F(ToolbarWinTest, AltAndALetterInTheMDIClientReachTheMenuBar) {
    int goes = 0;
    Add(menu->Items(), new TTBItem(), "&Run")->OnClick = [&](TObject*) { ++goes; };
    SetApplicationMainForm(form.get());
    const ScopeExit forget([] { SetApplicationMainForm(nullptr); });
    HWND formWnd = ControlHandle(*form);
    CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
    HWND client = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 40, 200, 100, formWnd, nullptr,
                                  GetModuleHandleW(nullptr), &ccs);
    ASSERT_NE(client, nullptr);
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, client, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    const ScopeExit destroy([&] { DestroyWindow(client); });
    const struct {
        HWND to;
        WPARAM ch;
        WPARAM removal;
        bool captured;
        bool redirected;
    } cases[] = {
        {client, 'r', PM_REMOVE, false, true},  {child, '-', PM_REMOVE, false, true},
        {child, 'r', PM_REMOVE, false, false},  {ControlHandle(*play), 'r', PM_REMOVE, false, false},
        {client, 'r', PM_NOREMOVE, false, false}, {client, 'r', PM_REMOVE, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<char>(c.ch) << " " << c.removal << " " << c.captured);
        if (c.captured) SetCapture(ControlHandle(*play));
        MSG m{};
        m.hwnd = c.to;
        m.message = WM_SYSCHAR;
        m.wParam = c.ch;
        m.lParam = 1 << 29;
        MenuBarMessageHook(hkGetMessage, 0, c.removal, reinterpret_cast<intptr_t>(&m));
        if (c.captured) ReleaseCapture();
        EXPECT_EQ(m.hwnd, c.redirected ? formWnd : c.to);
    }
    // Typed: the menu bar runs its item.
    PostMessageW(client, WM_SYSCHAR, 'r', 1 << 29);
    EXPECT_TRUE(PumpUntil([&] { return goes == 1; }));
    EXPECT_EQ(beeps.beeps, 0);
}

// Menus are owned by the application's main window.
TEST_F(ToolbarWinTest, MenusBelongToTheMainWindow) {
    SetApplicationMainForm(form.get());
    const ScopeExit forget([] { SetApplicationMainForm(nullptr); });
    HWND owner = nullptr;
    PostMessageW(ControlHandle(*play), WM_SYSCHAR, 'f', 1 << 29);
    RunSteps({
        [&] {
            if (Popups().size() != 1) return false;
            owner = GetWindow(Popups()[0], GW_OWNER);
            PostCloseMenus();
            return true;
        },
    });
    EXPECT_EQ(owner, ControlHandle(*form));
}

// F1 on an item with a help context asks the application for its help after the menu closed: a
// pop-up of it when the active form has the help button in its caption.
TEST_F(ToolbarWinTest, F1AsksForTheSelectedItemsHelp) {
    file->Items(0)->SetHelpContext(77);
    std::vector<std::pair<unsigned, intptr_t>> asked;
    Application().OnHelp = [&](unsigned command, intptr_t data, bool& callHelp) {
        asked.emplace_back(command, data);
        callHelp = false;
        return true;
    };
    const ScopeExit forget([] { Application().OnHelp = nullptr; });
    HWND formWnd = ControlHandle(*form);
    const LONG_PTR exStyle = GetWindowLongPtrW(formWnd, GWL_EXSTYLE);
    const ScopeExit restore([&] { SetWindowLongPtrW(formWnd, GWL_EXSTYLE, exStyle); });
    for (bool helpButton : {false, true}) {
        SetWindowLongPtrW(formWnd, GWL_EXSTYLE, helpButton ? exStyle | WS_EX_CONTEXTHELP : exStyle);
        PostMessageW(ControlHandle(*play), WM_SYSCHAR, 'f', 1 << 29);
        RunSteps({
            [&] {
                if (OpenItem() != file) return false;
                PostKey(VK_F1);
                return true;
            },
        });
        EXPECT_TRUE(Popups().empty());
    }
    EXPECT_EQ(asked, (std::vector<std::pair<unsigned, intptr_t>>{{HELP_CONTEXT, 77}, {HELP_CONTEXTPOPUP, 77}}));
}

// The Tab key moves the keyboard through the form's fields and passes over a field hosted on a
// toolbar.
TEST_F(ToolbarWinTest, TabPassesOverAFieldOnAToolbar) {
    auto* tools = new TTBCustomToolbar(form.get());
    auto* hosted = new TEdit(form.get());
    hosted->SetParent(tools);
    tools->SetCurrentDock(bottom);
    auto field = [&](int left) {
        auto* e = new TEdit(form.get());
        e->SetBounds(left, 60, 80, 22);
        e->SetParent(play);
        return e;
    };
    TEdit* first = field(10);
    TEdit* second = field(100);
    Application().ProcessMessages();
    ASSERT_TRUE(hosted->HandleAllocated());
    ASSERT_TRUE(IsWindowVisible(ControlHandle(*hosted)));
    auto tab = [&](TWinControl* from) {
        from->SetFocus();
        PostMessageW(ControlHandle(*from), WM_KEYDOWN, VK_TAB, 1);
        Application().ProcessMessages();
    };
    tab(first);
    EXPECT_TRUE(second->Focused());
    tab(second);  // round to the first, over the toolbar's field
    EXPECT_TRUE(first->Focused());
    EXPECT_FALSE(hosted->Focused());
}

// A changed item marks only its own place in the toolbar for repainting.
TEST_F(ToolbarWinTest, AChangedItemRepaintsAlone) {
    HWND wnd = ControlHandle(*menu);
    UpdateWindow(wnd);
    RECT r;
    ASSERT_FALSE(GetUpdateRect(wnd, &r, FALSE));
    game->SetEnabled(false);
    ASSERT_TRUE(GetUpdateRect(wnd, &r, FALSE));
    const TRect& b = menu->View().Find(game)->BoundsRect;
    EXPECT_EQ((TRect{r.left, r.top, r.right, r.bottom}), b);
}

}  // namespace

// In the form designer a toolbar that is not docked shows a dotted frame in the button-shadow
// colour around its client area; running, or docked, it shows none.
TEST_F(ToolbarWinTest, InTheDesignerAnUndockedToolbarShowsADottedFrame) {
    auto* tools = new TTBCustomToolbar(form.get());
    Add(tools->Items(), new TTBItem(), "Tool");
    tools->SetParent(play);
    tools->SetLeft(30), tools->SetTop(30);
    HWND wnd = ControlHandle(*tools);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    ASSERT_NE(shadow, GetSysColor(COLOR_BTNFACE));
    // The pixels of the client area's top and left edges in the shadow colour, of all of them.
    auto framed = [&] {
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT c;
        GetClientRect(wnd, &c);
        const TWindowDC dc(wnd, GetDC(wnd));
        int dots = 0, all = 0;
        for (int x = 0; x < c.right; ++x, ++all) dots += GetPixel(dc.Get(), x, 0) == shadow;
        for (int y = 1; y < c.bottom; ++y, ++all) dots += GetPixel(dc.Get(), 0, y) == shadow;
        return std::pair{dots, all};
    };
    EXPECT_EQ(framed().first, 0) << "running";
    tools->SetDesigning(true);
    const auto [dots, all] = framed();
    // About every other pixel: dotted, not a line.
    EXPECT_GT(dots, all / 4);
    EXPECT_LT(dots, all * 3 / 4);
    Application().ProcessMessages();  // on the screen before it is taken
    RECT r;
    GetWindowRect(wnd, &r);
    InflateRect(&r, 4, 4);
    WriteScreenShot(r, "toolbar_designing");
    tools->SetCurrentDock(bottom);
    wnd = ControlHandle(*tools);
    EXPECT_EQ(framed().first, 0) << "docked";
}
