// The game's menus on real windows, driven through posted mouse input (a window timer posts each
// step, from inside the menus' loops too): the menu bar and the right-click menu hold exactly the
// items built from the project's menu tree, each command runs its action (seen through the
// recording dialogs and shell platform), the switches' items show their check marks, the menu
// key, F11 in every look, the skinned and full-screen looks, a right click on a piece, a right
// press during a drag (real input), a loss or a modal box while a menu is open, and a new game
// started from a menu. With MOSARO_SHOTS set, the main window with an open menu is written there
// for the looks 15, 20, 21 and 49 (shell-menu-look-N.bmp), and the window after a drop past the
// play area's edge (shell-drop-past-the-edge.bmp).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "data/MenuLines.h"
#include "shell/BuildMenu.h"
#include "shell/MainForm.h"
#include "shell/ShellPlatform.h"
#include "shell/SkinLayout.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "themes/TXNexus.h"
#include "themes/TXSwitcher.h"
#include "themes/win32/ThemesStartup.h"
#include "toolbars/TBSettings.h"
#include "toolbars/win32/TBPopupWindowWin.h"

using namespace mosaro;
using mosaro::testing::MoveTo;
using mosaro::testing::SendMouse;
using mosaro::testing::main_window::MainFormTest;

namespace {

// Both menu bytes; submenus on the bar and in the popup; separators; a hidden item and a hidden
// submenu at the top; items whose command is -1 (a submenu's and plain ones); a document command
// with its string parameter.
const char* const kMenus =
    "1|0|0|&Game|1|-1\n"
    "2|1|0|&New game|1|15\n"
    "3|1|0|-|1|0\n"
    "4|1|0|Hidden|0|5\n"
    "5|1|0|&Sound off|1|8\n"
    "6|1|0|&Clock off|1|20\n"
    "7|1|0|&Pause|1|24\n"
    "8|0|0|&Help|1|-1\n"
    "9|8|0|&About|1|5\n"
    "10|8|0|Inert|1|-1\n"
    "11|8|0|&Web|1|11|s:http://example.invalid/\n"
    "12|0|0|Secret|0|-1\n"
    "13|12|0|Never|1|5\n"
    "14|0|0|&Scores|1|12\n"
    "20|0|1|&About|1|5\n"
    "21|0|1|-|1|0\n"
    "22|0|1|&More|1|-1\n"
    "23|22|1|&Pause|1|24\n"
    "24|22|1|&Difficulty|1|23\n"
    "25|0|1|Inert|1|-1\n";

// The system settings the menus follow, set for the test and put back after it: a short submenu
// delay, no animation, no flat menus (the themes' painting assumes them off).
class ScopedMenuSettings {
public:
    ScopedMenuSettings() {
        SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay_, 0);
        SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &animation_, 0);
        SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat_, 0);
        SystemParametersInfoA(SPI_SETMENUSHOWDELAY, 50, nullptr, 0);
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(FALSE), 0);
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(FALSE), 0);
    }
    ~ScopedMenuSettings() {
        SystemParametersInfoA(SPI_SETMENUSHOWDELAY, delay_, nullptr, 0);
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(animation_)), 0);
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(flat_)), 0);
    }
    ScopedMenuSettings(const ScopedMenuSettings&) = delete;
    ScopedMenuSettings& operator=(const ScopedMenuSettings&) = delete;

private:
    UINT delay_ = 400;
    BOOL animation_ = FALSE, flat_ = FALSE;
};

// Records the documents the game asks the system to open; everything else goes to the platform
// that was installed.
class RecordingDocuments final : public IShellPlatform {
public:
    RecordingDocuments() : next_(ShellPlatform()), previous_(SetShellPlatform(this)) {}
    ~RecordingDocuments() override { SetShellPlatform(previous_); }
    RecordingDocuments(const RecordingDocuments&) = delete;
    RecordingDocuments& operator=(const RecordingDocuments&) = delete;

    void OpenDocument(TWinControl*, const std::string& Text) override { opened.push_back(Text); }
    bool RunsAsProgram(const std::filesystem::path& File) override { return next_.RunsAsProgram(File); }
    TRect WorkArea() override { return next_.WorkArea(); }
    TRect ScreenOf(TWinControl& Window) override { return next_.ScreenOf(Window); }
    TPoint CursorPos() override { return next_.CursorPos(); }
    TPoint ClientToScreen(TWinControl& Control, TPoint Client) override {
        return next_.ClientToScreen(Control, Client);
    }
    void SendToBack(TWinControl& Control) override { next_.SendToBack(Control); }
    void StopSimpleSound() override { next_.StopSimpleSound(); }
    void KeepAbove(TForm& Window, TForm& Owner) override { next_.KeepAbove(Window, Owner); }
    void SetBusyPointer(bool Busy) override { next_.SetBusyPointer(Busy); }
    void SetClockFont(TBitmap32& Clock, const TClockFont& Font) override { next_.SetClockFont(Clock, Font); }
    void DrawClockText(TBitmap32& Back, TBitmap32& Clock, TPoint At, const std::string& Text,
                       const std::string& Format) override {
        next_.DrawClockText(Back, Clock, At, Text, Format);
    }
    void PaintPicture(TCustomControl& Control, const TGraphic& Graphic) override {
        next_.PaintPicture(Control, Graphic);
    }
    TSize TextExtent(const std::string& FontName, int Size, uint8_t Styles, const std::string& Text) override {
        return next_.TextExtent(FontName, Size, Styles, Text);
    }
    void PaintPage(THtmlView& View) override { next_.PaintPage(View); }
    TSize ScrollBarSize() override { return next_.ScrollBarSize(); }
    int WheelScrollLines() override { return next_.WheelScrollLines(); }
    void SetScrollBars(TWinControl& View, const TScrollBarState& Horizontal, const TScrollBarState& Vertical) override {
        next_.SetScrollBars(View, Horizontal, Vertical);
    }
    bool ScrollRequestOf(TWinControl& View, uint32_t Msg, uintptr_t WParam, intptr_t LParam,
                         TScrollRequest& Request) override {
        return next_.ScrollRequestOf(View, Msg, WParam, LParam, Request);
    }

    std::vector<std::string> opened;

private:
    IShellPlatform& next_;
    IShellPlatform* previous_;
};

// The steps of a test, run one per tick of a window timer, from inside the menus' loops too; a
// step returning false is tried again on the next tick. After kMaxTicks the steps left are given
// up and any open menu is cancelled on every tick, so that a test that goes wrong fails instead of
// hanging; the wait for the menus to close ends kCloseTicks later. The ticks are the one bound.
struct StepRun {
    std::vector<std::function<bool()>> list;
    std::size_t next = 0;
    int ticks = 0;
    std::string error;
    std::function<void()> everyTick;
};
StepRun steps;
constexpr UINT_PTR kStepTimer = 0x4D14;
constexpr int kMaxTicks = 400;
constexpr int kCloseTicks = 100;

VOID CALLBACK StepProc(HWND, UINT, UINT_PTR, DWORD) {
    // A step may run a modal loop of its own, which goes on dispatching this timer.
    static bool running = false;
    if (running) return;
    running = true;
    try {
        if (steps.everyTick) steps.everyTick();
        if (++steps.ticks > kMaxTicks) {
            if (steps.next < steps.list.size() && steps.error.empty())
                steps.error = "step " + std::to_string(steps.next) + " not done";
            steps.next = steps.list.size();
            if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
        } else if (steps.next < steps.list.size() && steps.list[steps.next]()) {
            ++steps.next;
        }
    } catch (const std::exception& e) {
        steps.error = e.what();
        steps.next = steps.list.size();
    }
    running = false;
}

BOOL CALLBACK CollectPopup(HWND wnd, LPARAM param) {
    if (IsWindowVisible(wnd))
        if (TTBPopupWindowWin* p = TTBPopupWindowWin::FromHandle(wnd))
            reinterpret_cast<std::vector<TTBPopupWindowWin*>*>(param)->push_back(p);
    return TRUE;
}

// The menus' popups on the screen.
std::vector<TTBPopupWindowWin*> OpenPopups() {
    std::vector<TTBPopupWindowWin*> all;
    EnumThreadWindows(GetCurrentThreadId(), CollectPopup, reinterpret_cast<LPARAM>(&all));
    return all;
}

// What a view shows: the captions of its shown items, "-" for a separator.
std::string Describe(const TTBView& view) {
    std::string out;
    for (int i = view.LeadingInternalCount(); i < view.ViewerCount() - view.TrailingInternalCount(); ++i) {
        const TTBItemViewer& v = *view.Viewers(i);
        if (!v.Show) continue;
        if (!out.empty()) out += ", ";
        out += dynamic_cast<const TTBSeparatorItem*>(&v.Item()) ? std::string("-") : v.Item().Caption();
    }
    return out;
}

TTBCustomItem* Child(TTBCustomItem& parent, const std::string& caption) {
    for (int i = 0; i < parent.Count(); ++i)
        if (parent.Items(i)->Caption() == caption) return parent.Items(i);
    return nullptr;
}

// The main window on a project with a menu tree, the themes running as in the game, and the
// steps' helpers: where items are shown, posted mouse input, the roads that open the menus.
class GameMenusWin : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        startedThemes_ = !ThemesStarted();
        StartThemes();
        steps = {};
    }
    void TearDown() override {
        MainFormTest::TearDown();
        if (startedThemes_) StopThemes();
    }

    void Start(const std::string& menus, uint16_t look = kOfficeXPLook,
               const std::function<void(TMosaroProject2&)>& change = {}) {
        Create({WriteProject(0, 9, 1, [&](TMosaroProject2& p) {
                    p.MenuTree = ParseMenuLines(menus);
                    p.SkinLook = look;
                    if (change) change(p);
                }).string()});
        ASSERT_TRUE(form->Game.Board);
        form->Show();
        SetForegroundWindow(Window());
        Application().ProcessMessages();
    }
    HWND Window() { return ControlHandle(*form); }
    HWND Bar() { return ControlHandle(*form->Menus->MenuBar); }
    TTBCustomItem& BarItems() { return form->Menus->MenuBar->Items(); }
    TTBCustomItem& PopupItems() { return form->Menus->PopupMenu->Items(); }

    // The item reached from Root through the captions of Path, or nil.
    static TTBCustomItem* At(TTBCustomItem& root, const std::vector<std::string>& path) {
        TTBCustomItem* item = &root;
        for (const std::string& caption : path)
            if (!item || !(item = Child(*item, caption))) return nullptr;
        return item;
    }

    // Where Item is shown on the screen now (the menu bar or an open popup), at its middle.
    std::optional<POINT> ShownAt(const TTBCustomItem* item) {
        std::vector<TTBView*> views{&form->Menus->MenuBar->View()};
        for (TTBPopupWindowWin* p : OpenPopups()) views.push_back(&p->View());
        for (TTBView* view : views) {
            const TTBItemViewer* v = view->Find(item);
            if (!v || !v->Show || !view->Window()) continue;
            const TRect& r = v->BoundsRect;
            const TPoint p = view->Window()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            return POINT{p.X, p.Y};
        }
        return std::nullopt;
    }
    // The open popup showing Item, or nil.
    static TTBView* PopupShowing(const TTBCustomItem* item) {
        for (TTBPopupWindowWin* p : OpenPopups())
            if (const TTBItemViewer* v = p->View().Find(item); v && v->Show) return &p->View();
        return nullptr;
    }

    // A mouse message as the pointer makes it: the pointer put at the point, the message posted to
    // the window holding the mouse, else to the window under the point.
    static void PostMouse(UINT msg, POINT screen) {
        SetCursorPos(screen.x, screen.y);
        HWND target = GetCapture();
        if (!target) target = WindowFromPoint(screen);
        POINT client = screen;
        ScreenToClient(target, &client);
        const WPARAM keys = msg == WM_LBUTTONDOWN ? MK_LBUTTON : msg == WM_RBUTTONDOWN ? MK_RBUTTON : 0;
        PostMessageA(target, msg, keys, MAKELPARAM(client.x, client.y));
    }

    // A point of the play area beside every piece, on the screen.
    POINT BesideThePieces() {
        const TPlayBoard& b = form->Game.Board->Board();
        const int w = form->Image321->ClientWidth(), h = form->Image321->ClientHeight();
        for (int y = 24; y < h / 2; y += 16)
            for (int x = 24; x < w / 2; x += 16) {
                bool free = true;
                for (int row = 0; row < b.PiecesY() && free; ++row)
                    for (int col = 0; col < b.PiecesX() && free; ++col) {
                        const TPieceSprite& p = b.Piece(row, col);
                        free = x < p.X - 24 || y < p.Y - 24 || x > p.X + p.BoxWidth(p.Rotation) + 24 ||
                               y > p.Y + p.BoxHeight(p.Rotation) + 24;
                    }
                if (free) return OnPlayArea(x, y);
            }
        ADD_FAILURE() << "no free place on the play area";
        return OnPlayArea(2, 2);
    }
    POINT OnPlayArea(int x, int y) {
        POINT p{x, y};
        ClientToScreen(ControlHandle(*form->Image321), &p);
        return p;
    }

    // The steps that open the right-click menu: a right press beside the pieces, then the popup.
    void OpenPopupSteps() {
        steps.list.push_back([this] {
            PostMouse(WM_RBUTTONDOWN, BesideThePieces());
            return true;
        });
        steps.list.push_back([] { return !OpenPopups().empty(); });
    }
    // The steps that click the item at the end of Path: each item on the way pointed at (a bar
    // item pressed and released) until the next is shown; the last pressed and released.
    void ClickSteps(TTBCustomItem& root, std::vector<std::string> path) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const bool last = i + 1 == path.size();
            const bool onBar = &root == &BarItems() && i == 0;
            const std::vector<std::string> to(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            auto where = std::make_shared<POINT>();
            steps.list.push_back([this, &root, to, where] {
                const TTBCustomItem* item = At(root, to);
                const std::optional<POINT> p = item ? ShownAt(item) : std::nullopt;
                if (!p) return false;
                *where = *p;
                PostMouse(WM_MOUSEMOVE, *where);
                return true;
            });
            if (last || onBar) {
                steps.list.push_back([where] {
                    PostMouse(WM_LBUTTONDOWN, *where);
                    return true;
                });
                steps.list.push_back([where] {
                    PostMouse(WM_LBUTTONUP, *where);
                    return true;
                });
            }
        }
    }
    // Runs the steps, then lets the menus end and what they posted run.
    void Run() {
        steps.next = 0;
        steps.ticks = 0;
        steps.error.clear();
        SetTimer(Window(), kStepTimer, 10, StepProc);
        const auto over = [this] { return steps.next >= steps.list.size() && MenusClosed(); };
        while (!over() && steps.ticks <= kMaxTicks + kCloseTicks) Application().HandleMessage();
        EXPECT_TRUE(over()) << "the menus stayed open";
        KillTimer(Window(), kStepTimer);
        Application().ProcessMessages();
        EXPECT_EQ(steps.error, "");
        EXPECT_TRUE(MenusClosed());
        steps.list.clear();
        steps.everyTick = nullptr;
    }
    // The menus' loops are over: no popup, no capture, no menu running.
    bool MenusClosed() {
        return OpenPopups().empty() && !GetCapture() && !(form && form->Menus->MenuLoopRunning());
    }
    void Click(TTBCustomItem& root, const std::vector<std::string>& path) {
        if (&root == &PopupItems()) OpenPopupSteps();
        ClickSteps(root, path);
        Run();
    }

    ScopedMenuSettings settings;

private:
    bool startedThemes_ = false;
};

TEST_F(GameMenusWin, TheBarAndThePopupHoldExactlyTheBuiltItems) {
    Start(kMenus);
    EXPECT_TRUE(IsWindowVisible(Bar()));
    // A hidden submenu at the top stays hidden, as nested ones do.
    EXPECT_EQ(Describe(form->Menus->MenuBar->View()), "&Game, &Help, &Scores");
    std::vector<std::string> seen;
    const auto record = [&](TTBCustomItem& root, std::vector<std::string> path) {
        steps.list.push_back([&, root = &root, path] {
            TTBView* view = PopupShowing(At(*root, path));
            if (!view) return false;
            seen.push_back(Describe(*view));
            return true;
        });
    };
    // Each menu opened by the mouse; what it shows is recorded, then it is cancelled.
    const auto cancel = [] {
        steps.list.push_back([] {
            SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
            return true;
        });
    };
    ClickSteps(BarItems(), {"&Game"});
    record(BarItems(), {"&Game", "&New game"});
    cancel();
    ClickSteps(BarItems(), {"&Help"});
    record(BarItems(), {"&Help", "&About"});
    cancel();
    OpenPopupSteps();
    record(PopupItems(), {"&About"});
    steps.list.push_back([this] {
        PostMouse(WM_MOUSEMOVE, *ShownAt(At(PopupItems(), {"&More"})));
        return true;
    });
    record(PopupItems(), {"&More", "&Pause"});
    cancel();
    Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"&New game, -, &Sound off, &Clock off, &Pause", "&About, Inert, &Web",
                                              "&About, -, &More, Inert", "&Pause, &Difficulty"}));
}

// What the commands can change, as a row of numbers.
const char* const kStateNames[] = {"abouts", "tables", "difficulty", "new games", "documents",
                                   "sound", "clock", "pause"};

TEST_F(GameMenusWin, EachBuiltCommandRunsItsActionWhenClicked) {
    RecordingDocuments documents;
    Start(kMenus);
    const auto state = [&] {
        const TPlayBoard& b = form->Game.Board->Board();
        return std::array<int, 8>{dialogs.abouts,
                                  static_cast<int>(dialogs.tables.size()),
                                  dialogs.difficulty,
                                  dialogs.progressShown,
                                  static_cast<int>(documents.opened.size()),
                                  form->Sounds->SoundOn,
                                  b.EnabledTimer(),
                                  b.GamePaused()};
    };
    struct Row {
        bool popup;
        std::vector<std::string> path;
        int changes;  // the index in the state that changes; -1: nothing does
    };
    const Row rows[] = {
        {false, {"&Game", "&New game"}, 3},   {false, {"&Help", "&About"}, 0},      {false, {"&Scores"}, 1},
        {false, {"&Game", "&Sound off"}, 5},  {false, {"&Game", "&Clock off"}, 6},
        {false, {"&Game", "&Pause"}, 7},      {false, {"&Help", "&Web"}, 4},
        {false, {"&Help", "Inert"}, -1},      {true, {"&About"}, 0},
        {true, {"&More", "&Pause"}, 7},       {true, {"&More", "&Difficulty"}, 2},
        {true, {"Inert"}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path.back());
        const std::array<int, 8> before = state();
        Click(r.popup ? PopupItems() : BarItems(), r.path);
        const std::array<int, 8> after = state();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(after[i] != before[i], i == r.changes) << kStateNames[i];
    }
    EXPECT_EQ(documents.opened, (std::vector<std::string>{"http://example.invalid/"}));
}

TEST_F(GameMenusWin, TheSwitchesItemsToggleTheirCheckMarks) {
    Start(kMenus, kOfficeXPLook, [](TMosaroProject2& p) { p.SoundOn = 1; });
    struct Row {
        bool popup;
        std::vector<std::string> path;
    };
    for (const Row& r : {Row{false, {"&Game", "&Sound off"}}, Row{false, {"&Game", "&Clock off"}},
                         Row{false, {"&Game", "&Pause"}}, Row{true, {"&More", "&Pause"}}}) {
        SCOPED_TRACE(r.path.back());
        TTBCustomItem* item = At(r.popup ? PopupItems() : BarItems(), r.path);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->Checked());
        Click(r.popup ? PopupItems() : BarItems(), r.path);
        EXPECT_TRUE(item->Checked());
        Click(r.popup ? PopupItems() : BarItems(), r.path);
        EXPECT_FALSE(item->Checked());
    }
}

// The menu key's command, as the system makes it of Alt and a letter (the letter's menu drops
// down) and of F10 (the bar is entered, its first item selected).
TEST_F(GameMenusWin, TheMenuKeyOpensTheMenuBar) {
    Start(kMenus);
    bool running = false;
    steps.list = {[this] {
                      PostMessageA(Window(), WM_SYSCOMMAND, SC_KEYMENU, 'h');
                      return true;
                  },
                  [this] { return PopupShowing(At(BarItems(), {"&Help", "&About"})) != nullptr; },
                  [] {
                      SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
                      return true;
                  },
                  [this] { return MenusClosed(); },
                  [this] {
                      PostMessageA(Window(), WM_SYSCOMMAND, SC_KEYMENU, 0);
                      return true;
                  },
                  [&] {
                      const TTBItemViewer* selected = form->Menus->MenuBar->View().Selected();
                      if (!form->Menus->MenuLoopRunning() || !selected) return false;
                      running = &selected->Item() == At(BarItems(), {"&Game"});
                      SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
                      return true;
                  }};
    Run();
    EXPECT_TRUE(running);
    EXPECT_EQ(dialogs.abouts, 0);
}

TEST_F(GameMenusWin, F11HidesAndShowsTheMenuBarInEveryLook) {
    for (const uint16_t look : {uint16_t{15}, uint16_t{20}, uint16_t{21}, kSkinnedLook, kFullScreenLook, uint16_t{0}}) {
        SCOPED_TRACE(look);
        Start(kMenus, look);
        const bool shown = look != kSkinnedLook;
        EXPECT_EQ(IsWindowVisible(Bar()) != 0, shown);
        for (const bool after : {!shown, shown}) {
            PostMessageA(ControlHandle(*form->Image321), WM_KEYDOWN, VK_F11, 1);
            Application().ProcessMessages();
            EXPECT_EQ(IsWindowVisible(Bar()) != 0, after);
        }
        form.reset();
        Application().ProcessMessages();
    }
}

TEST_F(GameMenusWin, TheSkinnedLookHidesTheBars) {
    Start(kMenus, kSkinnedLook);
    EXPECT_FALSE(IsWindowVisible(Bar()));
    EXPECT_FALSE(IsWindowVisible(ControlHandle(*form->StatusBar1)));
    EXPECT_EQ(GetWindowLongA(Window(), GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(GameMenusWin, TheFullScreenLookKeepsTheThemeAndShowsTheClockOnTheBar) {
    Start(kMenus, kStripesLook);
    form.reset();
    Application().ProcessMessages();
    // A new window starts in "OfficeXP"; the full-screen look keeps it.
    Start(kMenus, kFullScreenLook);
    EXPECT_EQ(GetCurrentTheme(), "OfficeXP");
    TTBCustomItem* clockItem = form->Menus->ClockItem();
    ASSERT_NE(clockItem, nullptr);
    const TTBView& bar = form->Menus->MenuBar->View();
    ASSERT_GT(bar.ViewerCount(), 0);
    EXPECT_EQ(&bar.Viewers(bar.ViewerCount() - 1 - bar.TrailingInternalCount())->Item(), clockItem);
    EXPECT_TRUE(ShownAt(clockItem));
    clock.Advance(1000);
    clock.Advance(1000);
    Application().ProcessMessages();
    EXPECT_EQ(clockItem->Caption(), "00:00:02");
    EXPECT_EQ(Describe(form->Menus->MenuBar->View()), "&Game, &Help, &Scores, 00:00:02");
}

TEST_F(GameMenusWin, WithoutMenuRecordsTheBarStaysAndWithoutPopupRecordsNoMenuOpens) {
    Start("1|0|0|&Game|1|-1\n2|1|0|&New game|1|15\n");
    EXPECT_EQ(Describe(form->Menus->MenuBar->View()), "&Game");
    EXPECT_FALSE(form->Menus->PopupEnabled);
    bool popupSeen = false;
    steps.everyTick = [&] { popupSeen = popupSeen || !OpenPopups().empty(); };
    const POINT beside = BesideThePieces();
    steps.list.push_back([&] {
        PostMouse(WM_RBUTTONDOWN, beside);
        return true;
    });
    steps.list.push_back([&] {
        PostMouse(WM_RBUTTONUP, beside);
        return true;
    });
    for (int i = 0; i < 20; ++i) steps.list.push_back([] { return true; });
    Run();
    EXPECT_FALSE(popupSeen);
    form.reset();
    Application().ProcessMessages();

    Start("");
    auto* own = new TGameMenuItem();
    own->SetCaption("Kept");
    BarItems().Add(own);
    form->NewGame();
    Application().ProcessMessages();
    EXPECT_EQ(Describe(form->Menus->MenuBar->View()), "Kept");
}

TEST_F(GameMenusWin, ARightClickOnAPieceTurnsItAndNeverOpensTheMenu) {
    Start(kMenus);
    ASSERT_TRUE(form->Menus->PopupEnabled);
    const TPlayBoard& b = form->Game.Board->Board();
    const auto rotations = [&] {
        std::vector<int> r;
        for (int row = 0; row < b.PiecesY(); ++row)
            for (int col = 0; col < b.PiecesX(); ++col) r.push_back(b.Piece(row, col).Rotation);
        return r;
    };
    const std::vector<int> before = rotations();
    const TPieceSprite& p = b.Piece(0, 0);
    const POINT on = OnPlayArea(p.X + p.BoxWidth(p.Rotation) / 2, p.Y + p.BoxHeight(p.Rotation) / 2);
    bool popupSeen = false;
    steps.everyTick = [&] { popupSeen = popupSeen || !OpenPopups().empty(); };
    steps.list = {[&] {
                      PostMouse(WM_RBUTTONDOWN, on);
                      return true;
                  },
                  [&] {
                      PostMouse(WM_RBUTTONUP, on);
                      return true;
                  }};
    for (int i = 0; i < 20; ++i) steps.list.push_back([] { return true; });
    Run();
    for (int i = 0; i < 50; ++i) clock.Advance(20);
    Application().ProcessMessages();
    EXPECT_FALSE(popupSeen);
    EXPECT_NE(rotations(), before);
}

// A piece dragged past the play area's edge with the right button pressed and let go on the way
// (beside every piece, where a right click opens the menu), then let go there, over the status
// bar: no menu opens, the drag goes on to the left button's release, and the window shows the
// drop as a full redraw of the board does. With MOSARO_SHOTS set, the window after the drop is
// written there (shell-drop-past-the-edge.bmp).
TEST_F(GameMenusWin, ARightPressDuringADragOpensNoMenuAndTheDropIsShown) {
    Start(kMenus);
    ASSERT_TRUE(form->Menus->PopupEnabled);
    TPlayBoard& b = form->Game.Board->Board();
    // The drop lands where it is let go: no neighbour draws it into place.
    b.SetMosaroMagnet(0);
    const int w = std::min(b.BoardWidth(), form->Image321->ClientWidth());
    const int h = std::min(b.BoardHeight(), form->Image321->ClientHeight());
    // The topmost piece, held at the middle of its box.
    const TZPosEntry top = b.ZPos().front();
    const TPieceSprite& p = b.Piece(top.Row, top.Col);
    const int grabX = p.BoxWidth(p.Rotation) / 2, grabY = p.BoxHeight(p.Rotation) / 2;
    const POINT grab = OnPlayArea(p.X + grabX, p.Y + grabY), inside = OnPlayArea(w / 2, h / 2);
    const int below = form->Image321->ClientHeight() + 8;
    const POINT beyond = OnPlayArea(w / 2, below), dropAt = OnPlayArea(w / 2 + 40, below);
    bool popupSeen = false;
    steps.everyTick = [&] { popupSeen = popupSeen || !OpenPopups().empty(); };
    const auto input = [](std::function<void()> send) {
        return [send] {
            send();
            return true;
        };
    };
    steps.list = {input([&] { MoveTo(grab); }),
                  input([] { SendMouse(MOUSEEVENTF_LEFTDOWN); }),
                  [&] { return b.Dragging(); },
                  input([&] { MoveTo(inside); }),
                  input([&] { MoveTo(beyond); }),
                  input([] { SendMouse(MOUSEEVENTF_RIGHTDOWN); }),
                  input([] { SendMouse(MOUSEEVENTF_RIGHTUP); }),
                  input([&] { MoveTo(dropAt); }),
                  input([] { SendMouse(MOUSEEVENTF_LEFTUP); }),
                  [&] { return !b.Holding(); }};
    for (int i = 0; i < 20; ++i) steps.list.push_back([] { return true; });
    Run();
    EXPECT_FALSE(popupSeen);
    EXPECT_EQ(b.PiecesLeft(), b.PiecesTotal());
    // Dropped where the pointer stops, 5 pixels inside the board's edge, partly off the board (the
    // system's input may place the pointer a pixel off the point asked for).
    EXPECT_NEAR(p.X, w / 2 + 40 - grabX, 1);
    EXPECT_NEAR(p.Y, b.BoardHeight() - 5 - grabY, 1);
    // The window's pixels, then the board drawn afresh.
    HWND image = ControlHandle(*form->Image321);
    UpdateWindow(image);
    mosaro::testing::WriteShot(*form, "shell-drop-past-the-edge");
    std::vector<uint32_t> shown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const TWindowDC dc(image, GetDC(image));
        const TMemoryDC mem(dc.Get());
        const TGdiBitmap dib(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        ASSERT_TRUE(mem && dib);
        {
            const ScopedSelect select(mem.Get(), dib.Get());
            BitBlt(mem.Get(), 0, 0, w, h, dc.Get(), 0, 0, SRCCOPY);
        }
        GdiFlush();
        std::copy_n(static_cast<const uint32_t*>(bits), shown.size(), shown.begin());
    }
    b.Redraw(true);
    const TBitmap32& full = b.Display();
    int differing = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((shown[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF) != (full.GetPixel(x, y) & 0xFFFFFF) &&
                differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    EXPECT_EQ(differing, 0) << "first at " << first;
}

// A loss of a time trial while the bar's or the right-click menu is open: the menu's loop ends
// before the loss is shown.
TEST_F(GameMenusWin, ALossWhileAMenuIsOpenEndsTheMenuFirst) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "popup" : "bar");
        Start(kMenus, kOfficeXPLook, [](TMosaroProject2& p) {
            p.TimeTrialMode = 1;
            p.TimeLimit = 2;
        });
        dialogs.wins.clear();
        std::vector<std::string> atShow;
        dialogs.onShow = [&] {
            atShow.push_back(std::to_string(OpenPopups().size()) + (GetCapture() ? " capture" : "") +
                             (form->Menus->MenuLoopRunning() ? " running" : ""));
        };
        if (popup)
            OpenPopupSteps();
        else
            ClickSteps(BarItems(), {"&Game"});
        steps.list.push_back([this, popup] { return PopupShowing(At(popup ? PopupItems() : BarItems(),
                                                             popup ? std::vector<std::string>{"&About"}
                                                                   : std::vector<std::string>{"&Game", "&Pause"})) !=
                                             nullptr; });
        steps.list.push_back([this] {
            clock.Advance(3000);
            return true;
        });
        Run();
        ASSERT_EQ(dialogs.wins.size(), 1u);
        EXPECT_EQ(dialogs.wins[0].Caption, "Lose");
        ASSERT_FALSE(atShow.empty());
        EXPECT_EQ(atShow[0], "0");
        dialogs.onShow = nullptr;
        form.reset();
        Application().ProcessMessages();
    }
}

// A modal box or a modal window raised from inside an open menu's loop: the menu is closed and
// lets go of the mouse first.
TEST_F(GameMenusWin, AModalDialogRaisedWhileAMenuIsOpenEndsTheMenuFirst) {
    Start(kMenus);
    std::vector<std::string> atShow;
    const auto note = [&] {
        atShow.push_back(std::to_string(OpenPopups().size()) + (GetCapture() ? " capture" : "") +
                         (form->Menus->MenuLoopRunning() ? " running" : ""));
    };
    ScopedMessageDlgHandler box([&](const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) {
        note();
        return mrOk;
    });
    for (const bool popup : {false, true})
        for (const bool window : {false, true}) {
            SCOPED_TRACE(std::string(popup ? "popup" : "bar") + (window ? " window" : " box"));
            atShow.clear();
            if (popup)
                OpenPopupSteps();
            else
                ClickSteps(BarItems(), {"&Game"});
            steps.list.push_back([this, popup] {
                return PopupShowing(popup ? At(PopupItems(), {"&About"}) : At(BarItems(), {"&Game", "&Pause"})) !=
                       nullptr;
            });
            steps.list.push_back([&, window] {
                if (window) {
                    TForm modal;
                    Application().PostCall([&] {
                        note();
                        modal.SetModalResult(mrOk);
                    });
                    modal.ShowModal();
                } else {
                    MessageDlg("Box", mtInformation, mbOK);
                }
                return true;
            });
            Run();
            // The loop is still on the stack below the dialog, but its popups are gone and it
            // has let go of the mouse; it ends when the dialog returns, clicking nothing.
            EXPECT_EQ(atShow, (std::vector<std::string>{"0 running"}));
        }
    EXPECT_EQ(dialogs.abouts, 0);
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
}

TEST_F(GameMenusWin, ANewGameFromAMenuStartsAfterTheMenuHasClosed) {
    Start(kMenus);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<bool> closedAtStart;
        dialogs.onShow = [&] { closedAtStart.push_back(MenusClosed()); };
        const int games = dialogs.progressShown;
        // The command frees the item that was clicked, with the rest of the menus.
        Click(BarItems(), {"&Game", "&New game"});
        EXPECT_EQ(dialogs.progressShown, games + 1);
        EXPECT_EQ(closedAtStart, std::vector<bool>{true});
        dialogs.onShow = nullptr;
        // The menus are built anew and still work.
        EXPECT_EQ(Describe(form->Menus->MenuBar->View()), "&Game, &Help, &Scores");
        const int abouts = dialogs.abouts;
        Click(PopupItems(), {"&About"});
        EXPECT_EQ(dialogs.abouts, abouts + 1);
    }
}

// In each theme look, and in the full-screen look with its clock, the menu bar's item opens its
// popup just under it showing the built items; the window with the open menu is written to
// MOSARO_SHOTS.
TEST_F(GameMenusWin, EachLookOpensTheBarsMenuUnderItsItem) {
    for (const uint16_t look : {uint16_t{15}, uint16_t{20}, uint16_t{21}, kFullScreenLook}) {
        SCOPED_TRACE(look);
        Start(kMenus, look);
        // The full-screen look's clock shows a time.
        clock.Advance(1000);
        Application().ProcessMessages();
        if (look == kFullScreenLook) {
            ASSERT_NE(form->Menus->ClockItem(), nullptr);
            EXPECT_EQ(form->Menus->ClockItem()->Caption(), "00:00:01");
        }
        ClickSteps(BarItems(), {"&Game"});
        std::string shown;
        RECT item{}, popup{};
        steps.list.push_back([&, look] {
            TTBView* view = PopupShowing(At(BarItems(), {"&Game", "&Pause"}));
            if (!view) return false;
            shown = Describe(*view);
            const TTBView& bar = form->Menus->MenuBar->View();
            const TRect& r = bar.Find(At(BarItems(), {"&Game"}))->BoundsRect;
            const TPoint topLeft = bar.Window()->ClientToScreen({r.Left, r.Top});
            const TPoint bottomRight = bar.Window()->ClientToScreen({r.Right, r.Bottom});
            item = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
            const auto popupWnd = reinterpret_cast<HWND>(view->Window()->Handle());
            GetWindowRect(popupWnd, &popup);
            // The shot shows the popup painted, not just made.
            RedrawWindow(popupWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            RECT shot{};
            GetWindowRect(Window(), &shot);
            // A maximised window's frame lies off the screen.
            shot.left = std::max<LONG>(shot.left, 0);
            shot.top = std::max<LONG>(shot.top, 0);
            shot.right = std::min<LONG>(shot.right, shot.left + 640);
            shot.bottom = std::min<LONG>(shot.bottom, shot.top + 400);
            const std::string name = "shell-menu-look-" + std::to_string(look);
            mosaro::testing::WriteScreenShot(shot, name.c_str());
            SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
            return true;
        });
        Run();
        EXPECT_EQ(shown, "&New game, -, &Sound off, &Clock off, &Pause");
        // Under its item (themes may let the two share an edge line), from the item's left.
        EXPECT_GE(popup.top, item.bottom - 2);
        EXPECT_LE(popup.top, item.bottom + 2);
        EXPECT_GE(popup.left, item.left - 2);
        EXPECT_LE(popup.left, item.left + 2);
        EXPECT_GT(popup.bottom - popup.top, item.bottom - item.top);
        form.reset();
        Application().ProcessMessages();
    }
}

}  // namespace
