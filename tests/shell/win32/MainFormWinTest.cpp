// The main window's keys and close box through real window messages and input, also without a
// game, the keyboard kept by the game while the solution shows, and the system font its caption
// buttons are drawn with.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "classlib/Application.h"
#include "classlib/FileDialogs.h"
#include "classlib/win32/WindowHandle.h"
#include "data/ActionCodes.h"
#include "shell/DialogSolution.h"
#include "shell/FormHtml.h"
#include "shell/MainForm.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/SystemInput.h"

namespace fs = std::filesystem;
using namespace mosaro;
using mosaro::testing::Key;
using mosaro::testing::MoveTo;
using mosaro::testing::Press;
using mosaro::testing::PumpUntil;
using mosaro::testing::Release;
using mosaro::testing::WaitForMouseRelease;
using mosaro::testing::main_window::MainFormTest;

namespace {

TEST_F(MainFormTest, EscapeAsksTheQuitQuestionOnceAndKeepsARunningGameRunning) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    dialogs.reply = mrNo;
    uint16_t key = 27;
    form->FormKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
    // Esc pressed on the play area and the system's close box ask once each.
    PostMessageW(ControlHandle(*form->Image321), WM_KEYDOWN, VK_ESCAPE, 0);
    Application().ProcessMessages();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    PostMessageW(ControlHandle(*form), WM_CLOSE, 0, 0);
    Application().ProcessMessages();
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(closes, 0);
    dialogs.reply = mrYes;
    key = 27;
    form->FormKeyDown(key, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(MainFormTest, PiecesStartAtLeastHalfOnThePlayAreaTheWindowShows) {
    // Few, large pieces on the maximised window.
    Create({WriteProject(0, 9).string()});
    ASSERT_TRUE(form->Game.Board);
    form->Show();
    Application().ProcessMessages();
    // The play area is the window's client area above the status bar.
    RECT client{}, play{}, status{};
    GetClientRect(ControlHandle(*form), &client);
    GetWindowRect(ControlHandle(*form->Image321), &play);
    GetWindowRect(ControlHandle(*form->StatusBar1), &status);
    MapWindowPoints(HWND_DESKTOP, ControlHandle(*form), reinterpret_cast<POINT*>(&play), 2);
    MapWindowPoints(HWND_DESKTOP, ControlHandle(*form), reinterpret_cast<POINT*>(&status), 2);
    EXPECT_GE(play.left, client.left);
    EXPECT_GE(play.top, client.top);
    EXPECT_LE(play.right, client.right);
    EXPECT_LE(play.bottom, status.top);
    const TPlayBoard& b = form->Game.Board->Board();
    // The board the pieces were laid out on is no larger than the play area shown.
    EXPECT_LE(b.BoardWidth(), form->Image321->ClientWidth());
    EXPECT_LE(b.BoardHeight(), form->Image321->ClientHeight());
    for (int row = 0; row < b.PiecesY(); ++row)
        for (int col = 0; col < b.PiecesX(); ++col) {
            const TPieceSprite& p = b.Piece(row, col);
            SCOPED_TRACE(::testing::Message() << row << "," << col);
            EXPECT_GE(p.X, 0);
            EXPECT_GE(p.Y, 0);
            EXPECT_LE(p.X + p.BoxWidth(p.Rotation) / 2, b.BoardWidth());
            EXPECT_LE(p.Y + p.BoxHeight(p.Rotation) / 2, b.BoardHeight());
        }
}

// The player restores the maximised window and sizes it, or minimises it; then a saved game is
// opened or a new game started. The window comes back as the player left it (a minimised one
// restored) and the board fills the play area it shows, however large.
TEST_F(MainFormTest, TheBoardFillsThePlayAreaTheWindowShowsAfterOpenAndNewGame) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    form->Show();
    Application().ProcessMessages();
    HWND wnd = ControlHandle(*form);
    ASSERT_TRUE(IsZoomed(wnd));
    const fs::path saved = dir / "saved.msr";
    const ScopedFileDialogHandler files([&](TOpenDialog& d) {
        d.FileName = saved.string();
        d.FilterIndex = 1;
        return true;
    });
    ScriptHandler(nullptr, acSaveGame, TScriptParameter{});
    ASSERT_TRUE(fs::exists(saved));
    struct Case {
        const char* name;
        int32_t command;
        bool minimise;
    };
    for (const Case c : {Case{"open, restored", acOpenSavedGame, false}, Case{"new, restored", acNewGame, false},
                         Case{"open, minimised", acOpenSavedGame, true}, Case{"new, minimised", acNewGame, true}}) {
        SCOPED_TRACE(c.name);
        SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        if (IsZoomed(wnd)) SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        SetWindowPos(wnd, nullptr, 20, 20, 804, 603, SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.minimise) SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Application().ProcessMessages();
        ASSERT_FALSE(IsZoomed(wnd));
        ASSERT_EQ(IsIconic(wnd) != FALSE, c.minimise);
        ScriptHandler(nullptr, c.command, TScriptParameter{});
        Application().ProcessMessages();
        ASSERT_TRUE(form->Game.Board);
        EXPECT_TRUE(IsWindowVisible(wnd));
        EXPECT_FALSE(IsIconic(wnd));
        EXPECT_FALSE(IsZoomed(wnd));
        RECT shown{};
        GetWindowRect(wnd, &shown);
        EXPECT_EQ(shown.right - shown.left, 804);
        EXPECT_EQ(shown.bottom - shown.top, 603);
        RECT play{};
        GetClientRect(ControlHandle(*form->Image321), &play);
        const TPlayBoard& b = form->Game.Board->Board();
        EXPECT_EQ(b.BoardWidth(), play.right);
        EXPECT_EQ(b.BoardHeight(), play.bottom);
        EXPECT_EQ(form->Image321->Bitmap().Width(), play.right);
        EXPECT_EQ(form->Image321->Bitmap().Height(), play.bottom);
    }
}

// A project that cannot be read leaves a window without a game, which the player closes as any
// window: by the close box of its title bar and by Alt+F4, each asking the quit question.
TEST_F(MainFormTest, AWindowWithoutAGameClosesFromItsTitleBarAndTheKeyboard) {
    const fs::path bad = dir / "bad.prj";
    std::ofstream(bad, std::ios::binary) << "this is not a project at all";
    Create({bad.string()});
    ASSERT_FALSE(form->Game.Board);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    HWND window = ControlHandle(*form);
    ASSERT_TRUE(IsWindowVisible(window));
    SetForegroundWindow(window);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window; }));
    // The close box: at the right end of the title bar, on the screen.
    TITLEBARINFO title{};
    title.cbSize = sizeof(title);
    ASSERT_TRUE(GetTitleBarInfo(window, &title));
    EXPECT_EQ(title.rgstate[5] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_UNAVAILABLE), 0u);
    const POINT box{title.rcTitleBar.right - GetSystemMetrics(SM_CXSIZE) / 2,
                    (title.rcTitleBar.top + title.rcTitleBar.bottom) / 2};
    EXPECT_GE(box.y, 0);
    ASSERT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)), HTCLOSE);
    dialogs.reply = mrNo;
    MoveTo(box);
    Press();
    Release();
    EXPECT_TRUE(PumpUntil([&] { return dialogs.messages.size() == 2u; }));
    EXPECT_EQ(dialogs.messages.back(), "Vandrelok Mosaro: Quit Vandrelok Mosaro?");
    WaitForMouseRelease();
    dialogs.reply = mrYes;
    Key(VK_MENU, false);
    Key(VK_F4, false);
    Key(VK_F4, true);
    Key(VK_MENU, true);
    EXPECT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

// The solution window shows above the game without taking the keyboard from it: the game's keys
// go on working.
TEST_F(MainFormTest, TheSolutionShowsAboveTheGameWhichKeepsTheKeyboard) {
    Create({WriteProject(0, 9).string()});
    ASSERT_TRUE(form->Game.Board);
    HWND game = ControlHandle(*form);
    SetForegroundWindow(game);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == game; }));
    ScriptHandler(nullptr, 6, TScriptParameter{});
    Application().ProcessMessages();
    HWND solution = ControlHandle(*form->Solution);
    EXPECT_TRUE(IsWindowVisible(solution));
    EXPECT_EQ(GetWindow(solution, GW_OWNER), game);  // kept above the game
    // Above it in the window order and on the screen (the screen shows the solution's own pixels
    // where the two overlap), also once the game is activated again.
    const auto solutionAbove = [&] {
        bool below = false;
        for (HWND w = GetWindow(solution, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) below = below || w == game;
        RECT client;
        GetClientRect(solution, &client);
        POINT centre{client.right / 2, client.bottom / 2};
        const HDC dc = GetDC(solution);
        const COLORREF own = GetPixel(dc, centre.x, centre.y);
        ReleaseDC(solution, dc);
        ClientToScreen(solution, &centre);
        const HDC screen = GetDC(nullptr);
        const COLORREF shown = GetPixel(screen, centre.x, centre.y);
        ReleaseDC(nullptr, screen);
        return below && shown == own;
    };
    EXPECT_TRUE(PumpUntil(solutionAbove));
    SetForegroundWindow(game);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == game; }));
    EXPECT_TRUE(PumpUntil(solutionAbove)) << "the game activated again";
    EXPECT_EQ(GetActiveWindow(), game);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == game || IsChild(game, focus));
    // Ctrl+A typed now selects every piece.
    const TPlayBoard& b = form->Game.Board->Board();
    const auto selected = [&] {
        int n = 0;
        for (int row = 0; row < b.PiecesY(); ++row)
            for (int col = 0; col < b.PiecesX(); ++col) n += b.Piece(row, col).Selected ? 1 : 0;
        return n;
    };
    ASSERT_EQ(selected(), 0);
    Key(VK_CONTROL, false);
    Key('A', false);
    Key('A', true);
    Key(VK_CONTROL, true);
    EXPECT_TRUE(PumpUntil([&] { return selected() == b.PiecesTotal(); }));
}

// The page a start script shows, closed by its close box before any game is played, leaves the
// game's window showing: the player is never left with a program and no window.
HHOOK closeHook = nullptr;
const std::unique_ptr<TfrmMain>* closingFor = nullptr;
HWND pageClosed = nullptr;

// Closes the page window as its close box would, once it shows.
LRESULT CALLBACK CloseThePageWhenItShows(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && !pageClosed && *closingFor &&
        (*closingFor)->HtmlPage && call->hwnd == ControlHandle(*(*closingFor)->HtmlPage)) {
        pageClosed = call->hwnd;
        PostMessageW(call->hwnd, WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(closeHook, code, wParam, lParam);
}

// Runs Create (the game's start) with the hook above closing the form's start page as it shows.
void WithTheStartPageClosedAsItShows(const std::unique_ptr<TfrmMain>& form, const std::function<void()>& Create) {
    closingFor = &form;
    pageClosed = nullptr;
    closeHook = SetWindowsHookExW(WH_CALLWNDPROC, CloseThePageWhenItShows, nullptr, GetCurrentThreadId());
    ASSERT_NE(closeHook, nullptr);
    Create();
    UnhookWindowsHookEx(closeHook);
    closeHook = nullptr;
}

TEST_F(MainFormTest, AStartPageClosedByItsCloseBoxLeavesTheGameShowing) {
    std::ofstream(dir / "start.htm") << "<html><body><p>Welcome</p></body></html>";
    const fs::path project = WriteProject(0, 9, 1, [](TMosaroProject2& p) {
        p.StartScript.AddScript()->SetID(13);
        p.StartScript.GetScript(0)->AddStringParam("start.htm,300,200");
    });
    WithTheStartPageClosedAsItShows(form, [&] { Create({project.string()}); });
    ASSERT_TRUE(form->HtmlPage);
    EXPECT_EQ(pageClosed, ControlHandle(*form->HtmlPage));
    EXPECT_FALSE(IsWindowVisible(ControlHandle(*form->HtmlPage)));
    ASSERT_TRUE(form->Game.Board);
    EXPECT_TRUE(IsWindowVisible(ControlHandle(*form)));
    EXPECT_EQ(terminates, 0);
    EXPECT_EQ(closes, 0);
}

// A start script keeps the window hidden while it runs; once it is over and no window of the game
// shows (its page closed by its close box, then the about box), the window shows: with its game,
// or without one after a start that failed (a picture that does not decode). Its exit command ends
// the program.
TEST_F(MainFormTest, AStartScriptKeepsTheWindowHiddenAndItsExitEndsTheProgram) {
    std::ofstream(dir / "start.htm") << "<html><body>Welcome</body></html>";
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "a start that failed" : "a game");
        form.reset();
        dialogs.messages.clear();
        dialogs.abouts = 0;
        std::vector<bool> visibleAtDialogs;
        dialogs.onShow = [&] { visibleAtDialogs.push_back(IsWindowVisible(ControlHandle(*form)) != FALSE); };
        const fs::path project = WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
            if (failed) p.Pictures[0].Stream.assign(400, 0x5A);
            p.StartScript.AddScript()->SetID(13);
            p.StartScript.GetScript(0)->AddStringParam("start.htm,300,200");
            p.StartScript.AddScript()->SetID(5);
        });
        WithTheStartPageClosedAsItShows(form, [&] { Create({project.string()}); });
        dialogs.onShow = nullptr;
        EXPECT_EQ(form->Game.Board != nullptr, !failed);
        EXPECT_EQ(dialogs.messages.size(), failed ? 1u : 0u);
        ASSERT_TRUE(form->HtmlPage);
        EXPECT_EQ(pageClosed, ControlHandle(*form->HtmlPage));
        EXPECT_FALSE(IsWindowVisible(ControlHandle(*form->HtmlPage)));
        EXPECT_EQ(dialogs.abouts, 1);
        ASSERT_FALSE(visibleAtDialogs.empty());
        EXPECT_FALSE(visibleAtDialogs.back()) << "the about box of the script";
        EXPECT_TRUE(IsWindowVisible(ControlHandle(*form)));
        EXPECT_EQ(terminates, 0);
    }
    form.reset();
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) { p.StartScript.AddScript()->SetID(16); }).string()});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(terminates, 1);
}

// An arrow key typed while the pointer holds a joined group leaves the drag to the pointer: the
// group follows the next move at its grab offsets and snaps where it is dropped.
TEST_F(MainFormTest, AnArrowKeyDuringAGroupDragLeavesTheGroupToThePointer) {
    Create({WriteProject(0, 9).string()});
    ASSERT_TRUE(form->Game.Board);
    TPlayBoard& b = form->Game.Board->Board();
    ASSERT_GE(b.PiecesY(), 2);
    // (0, 0) and (0, 1) joined where (0, 0) lies, and the three pieces upright.
    for (const auto& [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}}) b.Piece(r, c).Rotation = 0;
    const auto fitTo = [&](int row, int col, int nrow, int ncol) {
        const TPoint corner = b.RotatedPieceRect(row, col), off = b.PlacementOffset(nrow, ncol);
        return TPoint{corner.X + off.X, corner.Y + off.Y};
    };
    const TPoint beside = fitTo(0, 1, 0, 0);
    b.Piece(0, 1).X = beside.X;
    b.Piece(0, 1).Y = beside.Y;
    b.Piece(0, 0).Joined = b.Piece(0, 1).Joined = 1;
    // (1, 1) in the middle of the board, so that the place above it lies on the board.
    b.Piece(1, 1).X = b.BoardWidth() / 2;
    b.Piece(1, 1).Y = b.BoardHeight() / 2;
    b.Redraw(true);
    // A point of (0, 1) where no other piece lies above it.
    const TPieceSprite& held = b.Piece(0, 1);
    const auto topmostAt = [&](int x, int y) {
        for (const TZPosEntry& z : b.ZPos()) {
            const TPieceSprite& p = b.Piece(z.Row, z.Col);
            if (x >= p.X && y >= p.Y && x < p.X + p.BoxWidth(p.Rotation) && y < p.Y + p.BoxHeight(p.Rotation))
                return z.Row * 1000 + z.Col;
        }
        return -1;
    };
    TPoint grab{-1, -1};
    for (int y = held.Y + 10; y < held.Y + held.Height && grab.X < 0; y += 3)
        for (int x = held.X + 10; x < held.X + held.Width; x += 3)
            if (x >= 5 && y >= 5 && x < b.BoardWidth() - 5 && y < b.BoardHeight() - 5 && topmostAt(x, y) == 1) {
                grab = {x - held.X, y - held.Y};
                break;
            }
    ASSERT_GE(grab.X, 0);
    HWND image = ControlHandle(*form->Image321);
    SetForegroundWindow(ControlHandle(*form));
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == ControlHandle(*form); }));
    const auto onImage = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(image, &p);
        return p;
    };
    MoveTo(onImage(held.X + grab.X, held.Y + grab.Y));
    Press();
    ASSERT_TRUE(PumpUntil([&] { return b.GroupDragging(); }));
    // The key's toggle state flips once the game has taken the key.
    const SHORT toggled = GetKeyState(VK_LEFT) & 1;
    Key(VK_LEFT, false);
    Key(VK_LEFT, true);
    ASSERT_TRUE(PumpUntil([&] { return (GetKeyState(VK_LEFT) & 1) != toggled && GetKeyState(VK_LEFT) >= 0; }));
    EXPECT_TRUE(b.GroupDragging());
    EXPECT_EQ(b.Group().size(), 2u);
    EXPECT_EQ(b.Piece(0, 1).X, beside.X);
    EXPECT_EQ(b.Piece(0, 1).Y, beside.Y);
    // Dropped 3 pixels off the place above (1, 1): it snaps there, (0, 0) alongside.
    const TPoint above = fitTo(0, 1, 1, 1);
    const int apartX = b.Piece(0, 1).X - b.Piece(0, 0).X;
    MoveTo(onImage(above.X + grab.X + 3, above.Y + grab.Y));
    ASSERT_TRUE(PumpUntil([&] { return b.Piece(0, 1).X == above.X + 3; }));
    Release();
    ASSERT_TRUE(PumpUntil([&] { return !b.GroupDragging(); }));
    EXPECT_EQ(b.Piece(0, 1).X, above.X);
    EXPECT_EQ(b.Piece(0, 1).Y, above.Y);
    EXPECT_EQ(b.Piece(0, 1).X - b.Piece(0, 0).X, apartX);
    EXPECT_NE(b.Piece(1, 1).Joined, 0);
    EXPECT_EQ(b.PiecesLeft(), b.PiecesTotal() - 3);
}

// The system draws the caption's minimise, maximise and close buttons as glyphs of its symbol
// font; without it they come out as letters of another font. The Wine prefix the tests and
// scripts/run use must provide it.
int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

TEST(CaptionButtons, TheSymbolFontTheyAreDrawnWithIsInstalled) {
    const HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(wanted.lfFaceName, L"Marlett");
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    EXPECT_TRUE(found);
}

}  // namespace
