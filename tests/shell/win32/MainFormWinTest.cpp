// The main window's keys and close box through real window messages and input, also without a
// game, the keyboard kept by the game while the solution shows, and the system font its caption
// buttons are drawn with.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "classlib/Application.h"
#include "classlib/win32/WindowHandle.h"
#include "shell/DialogSolution.h"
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
