/*
 * Tests a switcher component that reads and writes the current theme, the visual-styles flag and
 * the flat-menu style through the theme manager, raising OnThemeChange when they change. The
 * fixture starts the manager, registers three null themes, starts the nexus on "Default" and then
 * makes a switcher that records each change sender. Teardown frees the switcher before stopping
 * the nexus and the manager. The tests check the number of change calls per switch, setting or
 * system notice, the live-switcher count and notification list, and that with no manager started,
 * reads give defaults and writes change nothing.
 */
#include "themes/TXSwitcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/themes/NullTheme.h"
#include "tests/themes/TXNexusFakes.h"
#include "themes/TXNexus.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"

namespace mosaro {
namespace {

// The themes started as the program starts them ("Default" current), with fake themes, and a
// switcher that counts its OnThemeChange calls.
class TXSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartThemeManager();
        RegisterTheme("Default", ThemeFactory<TNullTheme>());
        RegisterTheme("OfficeXP", ThemeFactory<TNullTheme>());
        RegisterTheme("Stripes", ThemeFactory<TNullTheme>());
        StartNexus("Default");
        switcher = std::make_unique<TTXSwitcher>();
        // Each call records its sender, so tests can count the calls and check that the sender is
        // the switcher itself.
        switcher->OnThemeChange = [this](TObject* sender) { senders.push_back(sender); };
    }
    void TearDown() override {
        switcher.reset();
        StopNexus();
        StopThemeManager();
    }

    std::unique_ptr<TTXSwitcher> switcher;
    std::vector<TObject*> senders;
};

TEST_F(TXSwitcherTest, ReadingTheThemeBeforeAnySwitchGivesDefault) {
    EXPECT_EQ(switcher->Theme(), "Default");
    EXPECT_TRUE(switcher->EnableXPStyles());
    EXPECT_EQ(switcher->FlatMenuStyle(), fmsAuto);
}

// A switch to a registered name raises the change three times, and names match regardless of case,
// so "officexp" counts as registered and raises three more. An unregistered or empty name raises
// nothing and leaves the theme as it was.
TEST_F(TXSwitcherTest, WritingARegisteredThemeRaisesTheChangeThreeTimes) {
    switcher->SetTheme("OfficeXP");
    EXPECT_EQ(switcher->Theme(), "OfficeXP");
    EXPECT_EQ(senders, std::vector<TObject*>(3, switcher.get()));
    senders.clear();
    switcher->SetTheme("officexp");  // the current one again
    EXPECT_EQ(senders.size(), 3u);
    senders.clear();
    switcher->SetTheme("Metal");  // not registered
    switcher->SetTheme("");
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(switcher->Theme(), "OfficeXP");
}

// False is stored in the manager as tspXPStyles 2 and true as 0. Only a real change raises the
// event, three times; writing the same value again raises nothing.
TEST_F(TXSwitcherTest, TheVisualStylesSettingIsTheManagers) {
    switcher->SetEnableXPStyles(false);
    EXPECT_FALSE(switcher->EnableXPStyles());
    EXPECT_EQ(GetThemeSysParam(tspXPStyles), 2);
    EXPECT_EQ(senders.size(), 3u);  // a changed setting is a system change: passed on, 1, 2, 3
    switcher->SetEnableXPStyles(false);  // unchanged: nobody told
    EXPECT_EQ(senders.size(), 3u);
    switcher->SetEnableXPStyles(true);
    EXPECT_TRUE(switcher->EnableXPStyles());
    EXPECT_EQ(GetThemeSysParam(tspXPStyles), 0);
}

TEST_F(TXSwitcherTest, TheFlatMenuStyleMapsOntoTheManagersSetting) {
    struct Case {
        TFlatMenuStyle style;
        int setting;
    };
    // fmsDisable maps to fmsNeverFlat, fmsEnable to fmsAlwaysFlat and fmsAuto to fmsFollowSystem.
    // Reading back must return the switcher's own style each time.
    const Case cases[] = {{fmsDisable, fmsNeverFlat}, {fmsEnable, fmsAlwaysFlat}, {fmsAuto, fmsFollowSystem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        switcher->SetFlatMenuStyle(c.style);
        EXPECT_EQ(switcher->FlatMenuStyle(), c.style);
        EXPECT_EQ(GetThemeSysParam(tspFlatMenuStyle), c.setting);
    }
}

// One broadcast app-activated notice adds one call, and NotifyAll adds three more, for four in
// all.
TEST_F(TXSwitcherTest, SystemNoticesRaiseTheChangeOnceEach) {
    ThemeManager()->Broadcast(kTXSysChangeMessage, tscAppActivated, 0);
    EXPECT_EQ(senders.size(), 1u);
    ThemeManager()->NotifyAll();
    EXPECT_EQ(senders.size(), 4u);
}

// The fixture's switcher makes the count 1. A second switcher raises the count and adds one entry
// to the notification list; both drop back when its owner is destroyed. After that, its handler no
// longer hears switches.
TEST_F(TXSwitcherTest, SwitchersAreCountedAndAFreedOneHearsNothing) {
    const int before = TTXSwitcher::Count();
    EXPECT_EQ(before, 1);
    const std::size_t listed = ThemeNotificationCount();
    int heard = 0;
    {
        TComponent owner;
        // Created with new and not deleted here; its owner frees it when the block ends.
        auto* owned = new TTXSwitcher(&owner);  // freed by its owner
        owned->OnThemeChange = [&](TObject*) { ++heard; };
        EXPECT_EQ(TTXSwitcher::Count(), 2);
        EXPECT_EQ(ThemeNotificationCount(), listed + 1);
        switcher->SetTheme("Stripes");
        EXPECT_EQ(heard, 3);
    }
    EXPECT_EQ(TTXSwitcher::Count(), 1);
    EXPECT_EQ(ThemeNotificationCount(), listed);
    switcher->SetTheme("Default");
    EXPECT_EQ(heard, 3);
    switcher.reset();
    EXPECT_EQ(TTXSwitcher::Count(), 0);
}

// No manager is started here, so the theme reads as an empty name. The setters leave the
// visual-styles flag true and the flat-menu style fmsAuto.
TEST(TXSwitcherWithoutThemes, ReadsDefaultsAndWritesNothing) {
    TTXSwitcher switcher;
    EXPECT_EQ(switcher.Theme(), "");
    switcher.SetTheme("OfficeXP");
    switcher.SetEnableXPStyles(false);
    switcher.SetFlatMenuStyle(fmsEnable);
    EXPECT_TRUE(switcher.EnableXPStyles());
    EXPECT_EQ(switcher.FlatMenuStyle(), fmsAuto);
}

}  // namespace
}  // namespace mosaro
