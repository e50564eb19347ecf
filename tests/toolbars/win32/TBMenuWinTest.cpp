// Popup menus on real windows: the menu loop driven by posted mouse and keyboard input (a window
// timer of the test's own window posts each step from inside the loop), the deferred click, a
// press outside, the cancel-mode message, a modal box raised inside the loop, and an exception.
// With MOSARO_SHOTS set, what was painted is written there as BMP files.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "classlib/BmpCodec.h"
#include "classlib/Dialogs.h"
#include "imaging/Bitmap32.h"
#include "tests/support/win32/HostWindow.h"
#include "tests/support/win32/TimedSteps.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/TBSettings.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"
#include "tests/toolbars/win32/OffscreenViewHost.h"
#include "toolbars/win32/TBPopupWindowWin.h"

namespace mosaro {
namespace {

// The system settings the menus follow, set for the test and restored afterwards.
class ScopedMenuSettings {
public:
    // Reads all five current values before changing any, so the destructor can put back what the
    // user had. The test values are a 50 ms submenu delay, no animation, keyboard cues on and
    // classic (non-flat) menus. The fade flag is only read here and is left as it is. A last
    // argument of 0 means nothing is written to the user profile or broadcast, so the changes last
    // only for this session.
    ScopedMenuSettings() {
        SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay_, 0);
        SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &animation_, 0);
        SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cues_, 0);
        SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat_, 0);
        SystemParametersInfoA(SPI_GETMENUFADE, 0, &fade_, 0);
        // The show delay goes in the uiParam argument. The three flags after it go in pvParam as a
        // BOOL cast to a pointer, which is why the two kinds of call are written differently.
        SystemParametersInfoA(SPI_SETMENUSHOWDELAY, 50, nullptr, 0);
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(FALSE), 0);
        SystemParametersInfoA(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(TRUE), 0);
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(FALSE), 0);
        ResetTBMenuFont();
    }
    // Puts back each saved value, passing it the same way it was set. Fade is restored too,
    // because AnimatedPopupsEndAsPlainWindows turns it on.
    ~ScopedMenuSettings() {
        SystemParametersInfoA(SPI_SETMENUSHOWDELAY, delay_, nullptr, 0);
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(animation_)), 0);
        SystemParametersInfoA(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(cues_)), 0);
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(flat_)), 0);
        SystemParametersInfoA(SPI_SETMENUFADE, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(fade_)), 0);
    }

private:
    // These starting values stay only if the matching GET call fails and leaves the field
    // untouched.
    UINT delay_ = 400;
    BOOL animation_ = FALSE, cues_ = TRUE, flat_ = FALSE, fade_ = FALSE;
};

// The test's own window: counts the presses it receives.
struct HostState {
    // Counted by HostProc. The menu tests use it to tell whether a press outside the menu reached
    // the window, and when.
    int presses = 0;
    POINT lastPress{};
};
// Global because the window procedure has no other way to reach the test. SetUp clears it, since
// it outlives each test.
HostState host;

// Handles only WM_LBUTTONDOWN, recording it and returning 0. Every other message goes to
// DefWindowProcA, so the window otherwise behaves normally.
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) {
        ++host.presses;
        // Casting each coordinate to short keeps its sign, so a press left of or above the client
        // area is stored as a negative number and not as a large positive one.
        host.lastPress = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// Callback for EnumThreadWindows. It appends every window whose class name matches the popup class
// and returns TRUE so that enumeration goes on to the thread's remaining windows.
BOOL CALLBACK CollectPopups(HWND wnd, LPARAM param) {
    char name[64];
    if (GetClassNameA(wnd, name, sizeof(name)) && lstrcmpA(name, "MosaroTBPopupWindow") == 0)
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    return TRUE;
}

// Only the calling thread's top-level windows are enumerated. With visibleOnly false, hidden
// popups are counted too. The tests use this to check that popups were destroyed and not just
// hidden.
std::vector<HWND> PopupWindows(bool visibleOnly = true) {
    std::vector<HWND> all, result;
    EnumThreadWindows(GetCurrentThreadId(), CollectPopups, reinterpret_cast<LPARAM>(&all));
    for (HWND w : all)
        if (!visibleOnly || IsWindowVisible(w)) result.push_back(w);
    return result;
}

// Enumeration state: the class to match, how many visible windows of that class were seen, and the
// last one seen (null if none).
struct ClassCount {
    const char* cls;
    int n;
    HWND last;
};

// Counts a window only when both its class name matches and it is visible.
BOOL CALLBACK CountClass(HWND wnd, LPARAM p) {
    auto* c = reinterpret_cast<ClassCount*>(p);
    char name[64];
    if (GetClassNameA(wnd, name, sizeof(name)) && lstrcmpA(name, c->cls) == 0 && IsWindowVisible(wnd)) {
        ++c->n;
        c->last = wnd;
    }
    return TRUE;
}

// Hidden windows of the class are not counted, so 0 means that no visible window of the class is
// left.
int ThreadWindowsOfClass(const char* cls) {
    ClassCount ctx{cls, 0, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), CountClass, reinterpret_cast<LPARAM>(&ctx));
    return ctx.n;
}

// Presses the OK button of the message box on screen from a message filter that the box's own loop
// calls for each message it handles, so the box is pressed once its loop runs.
HWND captureDuringBox = reinterpret_cast<HWND>(1);
// Set once the button has been pressed. The hook runs for every message the box handles, and this
// keeps it from pressing again.
bool clickedOk = false;

// A WH_MSGFILTER hook. The code is MSGF_DIALOGBOX while a dialog's modal loop, here the message
// box's, handles a message. The hook finds the visible box window ("#32770" is the standard dialog
// class) and records who holds the mouse capture at that moment. It then clicks the box's OK
// button, if there is one.
LRESULT CALLBACK PressOk(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && !clickedOk) {
        ClassCount box{"#32770", 0, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), CountClass, reinterpret_cast<LPARAM>(&box));
        if (box.last) {
            captureDuringBox = GetCapture();
            if (HWND ok = GetDlgItem(box.last, IDOK)) {
                clickedOk = true;
                SendMessageA(ok, BM_CLICK, 0, 0);
            }
        }
    }
    // Every message is passed on, so the box still handles the one it was given.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The popup view showing Item, among the open popups.
TTBView* ViewShowing(TTBCustomItem* item, TTBItemViewer** viewer = nullptr) {
    // Goes through the visible popups only. Windows without a popup object are skipped. The first
    // view whose Find returns a viewer for the item wins, and that viewer is handed back through
    // the optional out parameter.
    for (HWND w : PopupWindows()) {
        TTBPopupWindowWin* p = TTBPopupWindowWin::FromHandle(w);
        if (!p) continue;
        if (TTBItemViewer* v = p->View().Find(item)) {
            if (viewer) *viewer = v;
            return &p->View();
        }
    }
    return nullptr;
}

// The settings member is declared first, so the test values are in place before the menu is built
// and are restored last, after the menu and the timer are gone.
class TBMenuWin : public ::testing::Test {
protected:
    ScopedMenuSettings settings;
    HWND wnd = nullptr;
    TTBPopupMenu menu;
    TTBCustomItem* newGame = nullptr;
    TTBCustomItem* options = nullptr;
    TTBCustomItem* sound = nullptr;
    TTBCustomItem* exitItem = nullptr;
    int soundClicks = 0, optionsClicks = 0, newGameClicks = 0;

    // Brings the host window to the foreground so that posted input and the menu loop work against
    // an active window. Builds a root with New game, an Options submenu of four items (one
    // checked, one disabled), a separator and Exit.
    void SetUp() override {
        wnd = mosaro::testing::CreateHostWindow("TBMenuTestHost", "Menu test", HostProc, 700, 500);
        ASSERT_NE(wnd, nullptr);
        SetForegroundWindow(wnd);
        SetActiveWindow(wnd);
        UpdateWindow(wnd);
        // Clears presses left over from an earlier test.
        host = {};

        TTBRootItem& root = menu.Items();
        newGame = Add(root, new TTBItem(), "&New game");
        options = Add(root, new TTBSubmenuItem(), "&Options");
        sound = Add(*options, new TTBItem(), "&Sound\tF5");
        Add(*options, new TTBItem(), "&Timer");
        auto* checked = Add(*options, new TTBItem(), "&Pause");
        checked->SetChecked(true);
        Add(*options, new TTBItem(), "&Disabled")->SetEnabled(false);
        Add(root, new TTBSeparatorItem(), "");
        exitItem = Add(root, new TTBItem(), "E&xit");
        // The handlers only count calls, so each test can check whether and when a command ran.
        sound->OnClick = [this](TObject*) { ++soundClicks; };
        options->OnClick = [this](TObject*) { ++optionsClicks; };
        newGame->OnClick = [this](TObject*) { ++newGameClicks; };
    }
    // The timer is killed before the window it belongs to is destroyed. Pump then dispatches
    // whatever is still queued, such as a deferred click or a destroy notification, so nothing
    // spills into the next test.
    void TearDown() override {
        KillTimer(wnd, 1);
        DestroyWindow(wnd);
        Pump();
    }

    // Returns the item itself so a caller can go on to set its state on the same line, as the
    // Disabled entry does.
    static TTBCustomItem* Add(TTBCustomItem& parent, TTBCustomItem* item, const std::string& caption) {
        item->SetCaption(caption);
        parent.Add(item);
        return item;
    }
    // Handles whatever waits in the queue (the deferred click, a press left for its target).
    static void Pump() {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    // Moves the real cursor as well, so code that asks for the cursor position agrees with the
    // posted message. The message goes to the host window in its client coordinates. MK_LBUTTON is
    // set only for a press.
    void Mouse(UINT msg, POINT screen) {
        SetCursorPos(screen.x, screen.y);
        POINT c = screen;
        ScreenToClient(wnd, &c);
        PostMessageA(wnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(c.x, c.y));
    }
    // An lParam of 1 is a key-down with a repeat count of one.
    void Key(UINT vk) { PostMessageA(wnd, WM_KEYDOWN, vk, 1); }
    // Returns {-1, -1} when no open popup shows the item. Otherwise it takes the centre of the
    // item's bounds and converts it from the popup's client area to the screen.
    static POINT CentreOf(TTBCustomItem* item) {
        TTBItemViewer* v = nullptr;
        TTBView* view = ViewShowing(item, &v);
        if (!view) return {-1, -1};
        const TRect& r = v->BoundsRect;
        const TPoint p = view->Window()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        return {p.X, p.Y};
    }
    // Runs Steps, one per timer tick from inside the menu loop, and returns the clicked item.
    TTBCustomItem* Run(int x = 200, int y = 150) {
        timed.Start(std::move(steps), wnd);
        TTBCustomItem* clicked = menu.PopupEx(x, y, false);
        timed.Stop();
        return clicked;
    }

    // Filled by each test before Run. Each step returns whether the sequence may move on, and a
    // step returning false is tried again (the submenu waits do exactly this).
    std::vector<std::function<bool()>> steps;
    // Never for ever: given-up steps close the menus.
    mosaro::testing::TTimedSteps timed{1000, [this] {
        for (int i = 0; i < 3; ++i) Key(VK_ESCAPE);
    }};
};

// Writes the popups' images, placed as on the screen, when MOSARO_SHOTS names a folder.
void ShotOfPopups(const char* name) {
    // Does nothing unless the variable names a non-empty folder, and nothing when no popup is
    // visible.
    const char* dir = std::getenv("MOSARO_SHOTS");
    if (!dir || !*dir) return;
    std::vector<HWND> popups = PopupWindows();
    if (popups.empty()) return;
    // Starts empty. UnionRect ignores an empty rectangle, so the first popup's rectangle becomes
    // the start of the union.
    RECT all{};
    for (HWND w : popups) {
        RECT r;
        GetWindowRect(w, &r);
        UnionRect(&all, &all, &r);
    }
    // Leaves an 8-pixel margin around all the popups.
    InflateRect(&all, 8, 8);
    TBitmap32 shot;
    shot.SetSize(all.right - all.left, all.bottom - all.top);
    {
        HDC dc = shot.DC();
        RECT full{0, 0, all.right - all.left, all.bottom - all.top};
        // A system colour index plus one is accepted as a brush, so the background is the window
        // colour.
        FillRect(dc, &full, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        for (HWND w : popups) {
            RECT r;
            GetWindowRect(w, &r);
            // Each popup is shifted to its place relative to the union. Restoring the saved DC
            // state undoes the shift before the next popup is drawn.
            const int saved = SaveDC(dc);
            SetViewportOrgEx(dc, r.left - all.left, r.top - all.top, nullptr);
            // WM_PRINT asks the window to paint itself into the given DC, frame included, even
            // though the DC is not the window's own.
            SendMessageA(w, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
            RestoreDC(dc, saved);
        }
        // Makes sure queued GDI drawing has reached the bitmap's bits before they are copied.
        GdiFlush();
    }
    std::vector<uint32_t> pixels(shot.Bits(), shot.Bits() + shot.Width() * shot.Height());
    const std::vector<uint8_t> bmp = WriteBmp(shot.Width(), shot.Height(), pixels.data(), 24, {});
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

TEST_F(TBMenuWin, SubmenuByMouseThenKeysAndTheClickRunsAfterTheLoop) {
    steps = {
        [&] {
            // A move with no press. Options opens its submenu only after the show delay.
            Mouse(WM_MOUSEMOVE, CentreOf(options));
            return true;
        },
        // The submenu opens after the menu delay.
        [&] { return PopupWindows().size() == 2; },
        [&] {
            ShotOfPopups("toolbars-popup-submenu.bmp");
            Key(VK_DOWN);  // the submenu's first item
            return true;
        },
        [&] {
            // Waits until the submenu exists and has a selection, then checks that the selection
            // is Sound.
            TTBView* sub = ViewShowing(sound);
            if (!sub || !sub->Selected()) return false;
            EXPECT_EQ(&sub->Selected()->Item(), sound);
            Key(VK_RETURN);
            return true;
        },
    };
    TTBCustomItem* clicked = Run();
    EXPECT_EQ(clicked, sound);
    EXPECT_EQ(soundClicks, 0);  // the command waits for the loop to unwind
    EXPECT_GE(optionsClicks, 1);  // a submenu item's handler runs when it opens
    EXPECT_EQ(GetCapture(), nullptr);
    // Passing false also counts hidden popups, so this checks that the windows are destroyed, not
    // just hidden.
    EXPECT_TRUE(PopupWindows(false).empty());
    // The deferred Sound command runs only here, once the queue is dispatched after the loop has
    // ended.
    Pump();
    EXPECT_EQ(soundClicks, 1);
}

// The move makes the item hot before the press and release. The centre is looked up afresh at each
// step, so a popup that moved would still be hit.
TEST_F(TBMenuWin, ClickingAnItem) {
    steps = {
        [&] {
            Mouse(WM_MOUSEMOVE, CentreOf(newGame));
            return true;
        },
        [&] {
            Mouse(WM_LBUTTONDOWN, CentreOf(newGame));
            return true;
        },
        [&] {
            Mouse(WM_LBUTTONUP, CentreOf(newGame));
            return true;
        },
    };
    EXPECT_EQ(Run(), newGame);
    Pump();
    EXPECT_EQ(newGameClicks, 1);
}

// A command that frees its own item (a new game rebuilds the menus) runs safely.
TEST_F(TBMenuWin, ACommandMayRebuildTheMenu) {
    // The handler empties the root and adds one new item. Run's result is compared before Pump
    // runs the handler, so the comparison uses newGame while it is still in the menu.
    newGame->OnClick = [this](TObject*) {
        ++newGameClicks;
        menu.Items().Clear();
        Add(menu.Items(), new TTBItem(), "Rebuilt");
    };
    steps = {[&] {
                 // The first Down selects New game, and Return chooses it.
                 Key(VK_DOWN);
                 return true;
             },
             [&] {
                 Key(VK_RETURN);
                 return true;
             }};
    EXPECT_EQ(Run(), newGame);
    Pump();
    EXPECT_EQ(newGameClicks, 1);
    // The menu now holds only the item that the handler added.
    EXPECT_EQ(menu.Items().Count(), 1);
}

// Opening the menu at (100, 100) puts the press at (600, 400) outside it. The press ends the loop
// but is not delivered during it: the count is still 0 after Run and becomes 1 only once Pump
// dispatches what the menu left queued.
TEST_F(TBMenuWin, APressOutsideOnAWindowOfTheProgramClosesTheMenuAndReachesIt) {
    steps = {[&] {
        Mouse(WM_LBUTTONDOWN, {600, 400});
        return true;
    }};
    EXPECT_EQ(Run(100, 100), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(host.presses, 0);
    Pump();
    EXPECT_EQ(host.presses, 1);
}

// The first Down selects New game, the second Options, and Right opens its submenu. Two visible
// popups confirm that both levels are open before the cancel is sent.
TEST_F(TBMenuWin, CancelModeEndsTheMenuAndHidesItsPopups) {
    bool hidden = false;
    steps = {[&] {
                 Key(VK_DOWN);
                 Key(VK_DOWN);
                 Key(VK_RIGHT);
                 return true;
             },
             [&] { return PopupWindows().size() == 2; },
             [&] {
                 // SendMessageA delivers the message synchronously to the window holding the
                 // capture. Checking right after it returns shows that the popups were hidden
                 // while the message was handled, not later.
                 SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
                 hidden = PopupWindows().empty();
                 return true;
             }};
    EXPECT_EQ(Run(), nullptr);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(soundClicks, 0);
}

// A game timer inside the menu loop shows a message box (a time-trial loss): the menu ends first
// and the box takes clicks.
TEST_F(TBMenuWin, AModalBoxFromATimerInsideTheLoop) {
    // Both globals outlive a test and are reset here. captureDuringBox starts non-null, so the
    // later check against nullptr passes only if the hook ran and saw no capture.
    captureDuringBox = reinterpret_cast<HWND>(1);
    clickedOk = false;
    int answer = 0;
    steps = {[&] {
                 Key(VK_DOWN);
                 return true;
             },
             [&] {
                 // The box's own loop presses its button.
                 HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, PressOk, nullptr, GetCurrentThreadId());
                 // Called from a timer step, that is, inside the menu loop. It returns once
                 // PressOk has clicked the box's OK button.
                 answer = MessageDlg("Time is up.", mtInformation, mbOK);
                 // Removed as soon as the box returns, so no later dialog loop is pressed by it.
                 UnhookWindowsHookEx(hook);
                 return true;
             }};
    EXPECT_EQ(Run(), nullptr);
    EXPECT_EQ(answer, mrOk);
    EXPECT_TRUE(clickedOk);
    // The capture was already released while the box's own loop was running, so the menu gave up
    // the mouse before the box took over.
    EXPECT_EQ(captureDuringBox, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PopupWindows(false).empty());
}

// The second Down selects Options and Right opens its submenu, which makes the throwing OnPopup
// handler run.
TEST_F(TBMenuWin, AnExceptionInsideTheLoopLeavesNoCaptureAndNoWindows) {
    options->OnPopup = [](TTBCustomItem*, bool) { throw Exception("menu handler failed"); };
    steps = {[&] {
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RIGHT);
        return true;
    }};
    // The timer is started and stopped here directly rather than through Run, because an exception
    // would skip the Stop call inside Run.
    timed.Start(std::move(steps), wnd);
    EXPECT_THROW(menu.PopupEx(200, 150, false), Exception);
    timed.Stop();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PopupWindows(false).empty());
    // Only visible windows of the class are counted, so this checks that none is left showing.
    EXPECT_EQ(ThreadWindowsOfClass("MosaroTBModalHandler"), 0);
}

// With the system's menu animation on, a popup slides (or fades) in on the worker thread and ends
// as a plain window: no layered style, no window region.
TEST_F(TBMenuWin, AnimatedPopupsEndAsPlainWindows) {
    // Two passes: slide with fade off, then fade on. Each pass turns the animation on again.
    for (BOOL fade : {FALSE, TRUE}) {
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(TRUE), 0);
        SystemParametersInfoA(SPI_SETMENUFADE, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(fade)), 0);
        bool started = false;
        // Both start at -1 so the checks fail if the last step never runs. -1 has the layered bit
        // set, and -1 is not ERROR.
        LONG_PTR exStyle = -1;
        int region = -1;
        steps = {[&] {
                     // Read on the first tick, while the popup that PopupEx just opened should
                     // still be animating.
                     started = PopupAnimationRunning();
                     return true;
                 },
                 [&] { return !PopupAnimationRunning(); },
                 [&] {
                     std::vector<HWND> popups = PopupWindows();
                     if (popups.size() != 1) return false;
                     exStyle = GetWindowLongPtrA(popups[0], GWL_EXSTYLE);
                     TGdiRegion rgn(CreateRectRgn(0, 0, 0, 0));
                     // GetWindowRgn returns ERROR when the window has no region.
                     region = GetWindowRgn(popups[0], rgn.Get());
                     Key(VK_ESCAPE);
                     return true;
                 }};
        EXPECT_EQ(Run(), nullptr);
        EXPECT_TRUE(started) << fade;
        EXPECT_EQ(exStyle & WS_EX_LAYERED, 0) << fade;
        EXPECT_EQ(region, ERROR) << fade;
        EXPECT_FALSE(PopupAnimationRunning());
    }
    // Only fade is switched back here. The fixture's settings object restores both flags to the
    // user's values at the end.
    SystemParametersInfoA(SPI_SETMENUFADE, 0, reinterpret_cast<PVOID>(FALSE), 0);
}

// A horizontal bar with a hot item, painted the classic way into a bitmap.

TEST(TBPaintWin, BarWithAHotItemAndMenuItemsPaint) {
    // Applies the test's menu settings, such as keyboard cues, for this paint, and restores them
    // when the test ends.
    ScopedMenuSettings settings;
    TTBRootItem root;
    for (const char* c : {"&File", "&Game", "&Help", "12:00:00"}) {
        auto* item = new TTBSubmenuItem();
        item->SetCaption(c);
        root.Add(item);
    }
    auto* disabled = new TTBItem();
    disabled->SetCaption("&Off");
    disabled->SetEnabled(false);
    root.Add(disabled);
    testing::OffscreenViewHost barHost{TSize{360, 24}};
    TTBView bar(nullptr, nullptr, &root, &barHost, true, false, false);
    bar.State |= vsShowAccels;
    const TSize size = bar.UpdatePositions();
    ASSERT_GT(size.cx, 0);
    // Selecting the Game item is what makes it the hot item whose edge is checked below.
    bar.SetSelected(bar.Find(root.Items(1)));
    TBitmap32 shot;
    // The bitmap is 8 pixels larger each way, and the viewport origin of (4, 4) centres the bar in
    // that margin.
    shot.SetSize(size.cx + 8, size.cy + 8);
    {
        HDC dc = shot.DC();
        RECT full{0, 0, size.cx + 8, size.cy + 8};
        FillRect(dc, &full, GetSysColorBrush(COLOR_BTNFACE));
        SetViewportOrgEx(dc, 4, 4, nullptr);
        TTBCanvas canvas(dc);
        bar.DrawSubitems(canvas);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        GdiFlush();
    }
    // The hot item's raised edge is drawn in the highlight colour at its top-left corner.
    const TRect& hot = bar.Find(root.Items(1))->BoundsRect;
    // Bar coordinates are shifted by the 4-pixel origin, and the sample is 2 pixels in from the
    // hot item's left edge on its top row. For example, with bounds starting at (30, 0), the pixel
    // read is at x 36, y 4.
    const TColor32 corner = shot.Bits()[(hot.Top + 4) * shot.Width() + hot.Left + 4 + 2];
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The bitmap stores red in the high byte of the low 24 bits, while a COLORREF keeps red in its
    // low byte, so the system colour's channels are reordered before the comparison.
    EXPECT_EQ(corner & 0xFFFFFF, static_cast<TColor32>((GetRValue(light) << 16) | (GetGValue(light) << 8) | GetBValue(light)));
    if (const char* dir = std::getenv("MOSARO_SHOTS"); dir && *dir) {
        std::vector<uint32_t> pixels(shot.Bits(), shot.Bits() + shot.Width() * shot.Height());
        const std::vector<uint8_t> bmp = WriteBmp(shot.Width(), shot.Height(), pixels.data(), 24, {});
        std::filesystem::create_directories(dir);
        std::ofstream(std::filesystem::path(dir) / "toolbars-bar-hot.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
}

TEST(TBSettingsWin, TheSystemAnswersInAFreshPrefix) {
    ScopedMenuSettings settings;
    // These expected values are the ones the ScopedMenuSettings object has just set.
    EXPECT_EQ(GetSubmenuDelay(), 50);
    EXPECT_TRUE(AreKeyboardCuesEnabled());
    EXPECT_FALSE(AreFlatMenusEnabled());
    // No sound scheme: menus stay silent.
    EXPECT_FALSE(IsSoundEventEnabled("MenuPopup"));
    const TRect work = GetRectOfMonitorContainingPoint({10, 10}, true);
    EXPECT_GT(work.Width(), 0);
    EXPECT_GT(work.Height(), 0);
    EXPECT_FALSE(TBMenuFont().Name.empty());
}

// The per-user values as the registry holds them: a sound scheme's current sound (read as wide
// text into 8 bytes, a longer one counting as set) and the desktop's menu show delay.
TEST(TBSettingsWin, PerUserRegistryValues) {
    const char* soundKey = "AppEvents\\Schemes\\Apps\\.Default\\MosaroTestSound\\.Current";
    struct SoundCase {
        const wchar_t* value;  // nil: no key
        bool expected;
    } sounds[] = {{nullptr, false}, {L"", false}, {L"a.w", true}, {L"C:\\Windows\\Media\\open.wav", true}};
    for (const SoundCase& c : sounds) {
        // Each case starts with the test's sound key removed, so the case without a key really has
        // none.
        RegDeleteTreeA(HKEY_CURRENT_USER, "AppEvents\\Schemes\\Apps\\.Default\\MosaroTestSound");
        if (c.value) {
            HKEY k = nullptr;
            ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, soundKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                      ERROR_SUCCESS);
            // The byte count includes the terminator. "a.w" takes (3 + 1) × 2 = 8 bytes, so it
            // just fits, while the path is longer and must still count as set.
            const DWORD bytes = static_cast<DWORD>((wcslen(c.value) + 1) * sizeof(wchar_t));
            RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value), bytes);
            RegCloseKey(k);
        }
        EXPECT_EQ(IsSoundEventEnabled("MosaroTestSound"), c.expected) << (c.value ? "value" : "no key");
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "AppEvents\\Schemes\\Apps\\.Default\\MosaroTestSound");

    HKEY desktop = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &desktop),
              ERROR_SUCCESS);
    // Keeps the user's MenuShowDelay for restoring later. hadValue is false when the value is
    // missing or larger than the 256-byte buffer.
    std::vector<BYTE> saved(256);
    DWORD savedType = 0;
    DWORD savedSize = static_cast<DWORD>(saved.size());
    const bool hadValue =
        RegQueryValueExA(desktop, "MenuShowDelay", nullptr, &savedType, saved.data(), &savedSize) == ERROR_SUCCESS;
    struct DelayCase {
        std::string text;
        int expected;
    } delays[] = {{"250", 250}, {"abc", 0}, {std::string(31, '7'), 0}, {std::string(32, '1'), 0}, {"", 0}};
    for (const DelayCase& c : delays) {
        // The size includes the terminating zero of each text.
        RegSetValueExA(desktop, "MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.text.c_str()),
                       static_cast<DWORD>(c.text.size() + 1));
        EXPECT_EQ(GetMenuShowDelay(), c.expected) << c.text;
    }
    const DWORD number = 100;
    // The same number stored as REG_DWORD instead of as text reads back as 0.
    RegSetValueExA(desktop, "MenuShowDelay", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    EXPECT_EQ(GetMenuShowDelay(), 0);
    RegDeleteValueA(desktop, "MenuShowDelay");
    // With the value deleted, the reader gives 400.
    EXPECT_EQ(GetMenuShowDelay(), 400);
    // If there was no value before, the deletion just above already restored that state.
    if (hadValue) RegSetValueExA(desktop, "MenuShowDelay", 0, savedType, saved.data(), savedSize);
    RegCloseKey(desktop);
}

// The menu font is the system's menu font as the user set it: face, height and style.
TEST(TBSettingsWin, TheMenuFontKeepsTheSystemsStyle) {
    NONCLIENTMETRICSA saved{};
    saved.cbSize = sizeof(saved);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(saved), &saved, 0));
    struct Case {
        LONG weight;
        BYTE italic, underline, strikeOut;
    } cases[] = {{FW_BOLD, TRUE, FALSE, FALSE}, {FW_NORMAL, FALSE, TRUE, TRUE}};
    for (const Case& c : cases) {
        // Each case starts from the saved metrics and changes only the menu font's face, height
        // and style bits.
        NONCLIENTMETRICSA changed = saved;
        changed.lfMenuFont.lfHeight = -15;
        changed.lfMenuFont.lfWeight = c.weight;
        changed.lfMenuFont.lfItalic = c.italic;
        changed.lfMenuFont.lfUnderline = c.underline;
        changed.lfMenuFont.lfStrikeOut = c.strikeOut;
        lstrcpynA(changed.lfMenuFont.lfFaceName, "Tahoma", LF_FACESIZE);
        ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof(changed), &changed, 0));
        ResetTBMenuFont();
        const TTBFontSpec font = TBMenuFont();
        // The system font is restored, and the cached font reset, before anything is compared. So
        // the user's settings come back even when an expectation fails.
        SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof(saved), &saved, 0);
        ResetTBMenuFont();
        EXPECT_EQ(font.Name, "Tahoma");
        EXPECT_EQ(font.Height, -15);
        // Bold means a weight of at least FW_BOLD: true for the first case, false for FW_NORMAL.
        EXPECT_EQ(font.Bold, c.weight >= FW_BOLD);
        EXPECT_EQ(font.Italic, c.italic != 0);
        EXPECT_EQ(font.Underline, c.underline != 0);
        EXPECT_EQ(font.StrikeOut, c.strikeOut != 0);
    }
}

TEST(TBSettingsWin, MouseLeaveTrackingUsesTheRealRequestSize) {
    // A visible popup window with no owner, just for the tracking request. It is destroyed right
    // after.
    HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(CallTrackMouseEvent(w, TME_LEAVE | TME_NONCLIENT));
    DestroyWindow(w);
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

// Counts the pixels of R that are not white.
int InkIn(TBitmap32& b, const RECT& r) {
    // Makes sure pending GDI drawing is in the bits before they are read.
    GdiFlush();
    int n = 0;
    // The rectangle is half-open (right and bottom excluded), and the top byte of each pixel is
    // masked off, so only colour decides.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((b.Bits()[y * b.Width() + x] & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

TEST(TBRotatedText, DrawsTopToBottomAndShortensSafely) {
    TBitmap32 b;
    b.SetSize(100, 100);
    HDC dc = b.DC();
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Draws with the menu font on a white background in black and with no background fill, so any
    // pixel that is not white comes from the text.
    const ScopedSelect font(dc, TBFontHandle(TBMenuFont()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    struct Case {
        const char* text;
        RECT r;
        UINT format;
        bool ink;
    } cases[] = {
        {"", {0, 0, 20, 40}, DT_END_ELLIPSIS, false},
        {"&File", {20, 0, 40, 60}, 0, true},
        {"A much longer caption than fits", {40, 0, 60, 30}, DT_END_ELLIPSIS, true},
        {"&Short&cut", {60, 0, 80, 2}, DT_END_ELLIPSIS, true},   // below 3 pixels: one character
        {"Wide&&r", {80, 0, 100, 50}, DT_NOPREFIX | DT_CENTER, true},
    };
    // Each case has its own 20-pixel-wide column, so counting ink in a case's rectangle sees only
    // that case's text.
    for (const auto& c : cases) {
        DrawRotatedText(dc, c.text, c.r, c.format);
        EXPECT_EQ(InkIn(b, c.r) > 0, c.ink) << c.text;
    }
    // Nothing outside its rectangle (clipped).
    EXPECT_EQ(InkIn(b, RECT{40, 31, 60, 100}), 0);
    if (const char* dir = std::getenv("MOSARO_SHOTS"); dir && *dir) {
        std::vector<uint32_t> pixels(b.Bits(), b.Bits() + b.Width() * b.Height());
        const std::vector<uint8_t> bmp = WriteBmp(b.Width(), b.Height(), pixels.data(), 24, {});
        std::filesystem::create_directories(dir);
        std::ofstream(std::filesystem::path(dir) / "toolbars-rotated-text.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
}

}  // namespace
}  // namespace mosaro
