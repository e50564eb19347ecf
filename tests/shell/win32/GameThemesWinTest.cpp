// The main window's theme switcher with the themes started as the game starts them: the window
// begins in "OfficeXP" with visual styles, and a game's look code chooses the theme and the
// styles (15 "Default" without styles, 20 "OfficeXP", 21 "Stripes", others keep them). With
// MOSARO_SHOTS set, the window's top in each look is written there (shell-look-NN.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include "classlib/Application.h"
#include "classlib/win32/WindowHandle.h"
#include "data/MenuLines.h"
#include "shell/BuildMenu.h"
#include "shell/MainForm.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/support/win32/Shots.h"
#include "themes/TXNexus.h"
#include "themes/TXSwitcher.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/ThemesStartup.h"

using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;

namespace {

// The themes running as the game runs them (started here unless the test program has started
// them already), and left as start-up leaves them.
class GameThemesTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        startedHere_ = !ThemesStarted();
        StartThemes();
    }
    void TearDown() override {
        MainFormTest::TearDown();  // the window goes first, then the themes
        SetThemeSysParam(tspXPStyles, 0);
        SetCurrentTheme("Default");
        if (startedHere_) StopThemes();
    }

    void StartWithLook(uint16_t look) {
        Create({WriteProject(0, 9, 1, [look](TMosaroProject2& p) {
                    p.SkinLook = look;
                    p.MenuTree = ParseMenuLines(
                        "1|0|0|&Game|1|-1\n"
                        "2|1|0|&New game|1|15\n"
                        "3|0|0|&Options|1|-1\n"
                        "4|3|0|&Sound off|1|8\n"
                        "5|0|0|&Help|1|-1\n"
                        "6|5|0|&About|1|5\n");
                }).string()});
        ASSERT_TRUE(form->Menus);
        ASSERT_TRUE(form->Menus->Switcher);
    }

private:
    bool startedHere_ = false;
};

TEST_F(GameThemesTest, EachThemeLookChoosesItsThemeAndStyles) {
    struct Case {
        uint16_t look;
        const char* theme;
        bool styles;
    };
    const Case cases[] = {
        {kDefaultThemeLook, "Default", false},
        {kOfficeXPLook, "OfficeXP", true},
        {kStripesLook, "Stripes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        StartWithLook(c.look);
        EXPECT_EQ(GetCurrentTheme(), c.theme);
        EXPECT_EQ(form->Menus->Switcher->Theme(), c.theme);
        EXPECT_EQ(form->Menus->Switcher->EnableXPStyles(), c.styles);
        EXPECT_EQ(GetThemeSysParam(tspXPStyles), c.styles ? 0 : 2);
        form->Show();
        Application().ProcessMessages();
        RedrawWindow(ControlHandle(*form), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        mosaro::testing::WriteShot(*form, ("shell-look-" + std::to_string(c.look)).c_str());
        form.reset();
    }
}

TEST_F(GameThemesTest, OtherLooksKeepTheThemeAndStyles) {
    StartWithLook(kDefaultThemeLook);
    ASSERT_EQ(GetCurrentTheme(), "Default");
    form.reset();
    // A new window starts in "OfficeXP" with styles; the full-screen look keeps that.
    StartWithLook(49);
    EXPECT_EQ(GetCurrentTheme(), "OfficeXP");
    EXPECT_TRUE(form->Menus->Switcher->EnableXPStyles());
    // Switched by hand, then a game in a look without a theme: kept.
    form->Menus->Switcher->SetEnableXPStyles(false);
    form->Menus->Switcher->SetTheme("Stripes");
    form->Menus->ApplyLook();
    EXPECT_EQ(GetCurrentTheme(), "Stripes");
    EXPECT_FALSE(form->Menus->Switcher->EnableXPStyles());
}

}  // namespace
