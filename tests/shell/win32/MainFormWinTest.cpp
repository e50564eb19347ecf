// The main window's keys and close box through real window messages.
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

}  // namespace
