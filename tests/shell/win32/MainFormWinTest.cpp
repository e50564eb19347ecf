// The main window's keys and close box through real window messages, and the system font its
// caption buttons are drawn with.
#include <gtest/gtest.h>
#include <windows.h>

#include "classlib/Application.h"
#include "classlib/win32/WindowHandle.h"
#include "shell/MainForm.h"
#include "tests/shell/MainFormFixture.h"

using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;

namespace {

TEST_F(MainFormTest, EscapeAsksTheQuitQuestionOnceAndKeepsARunningGameRunning) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Board);
    dialogs.reply = mrNo;
    uint16_t key = 27;
    form->FormKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(form->Board->Board().GamePaused());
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
    ASSERT_TRUE(form->Board);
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
    const TPlayBoard& b = form->Board->Board();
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
