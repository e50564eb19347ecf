/*
 * Tests TTXMenuAnimation: which mode a requested value is lowered to for the faked system version,
 * which popup animation Choose returns for each mode, what the random mode can draw, and how
 * ChoosePopupAnimation behaves with and without a global object. The fixture installs a fake
 * settings object, so Version and the settings fields change what the code under test sees.
 */
#include <gtest/gtest.h>

#include <set>

#include "classlib/Random.h"
#include "tests/toolbars/FakeTBPlatform.h"
#include "themes/TXMenuAnimation.h"

namespace mosaro {
namespace {

class TXMenuAnimationTest : public ::testing::Test {
protected:
    // Each test calls this before it makes the object under test.
    void Version(bool nt, int major, int minor) { settings.version = {nt, major, minor}; }
    testing::FakeTBSysSettings settings;
    // Installs the fake through SetTBSysSettings for as long as the fixture lives.
    testing::ScopedInstall<ITBSysSettings> installSettings{&SetTBSysSettings, settings};
};

TEST_F(TXMenuAnimationTest, ModesAreLoweredToWhatTheSystemOffers) {
    struct Case {
        bool nt;
        int major, minor, requested, expected;
    };
    // Traced cases: NT 4.0 gives 0 whatever is asked; 9x 4.10 lowers 5 to 4 but keeps 2; 9x 4.0
    // gives 0; a request of 9 on NT 5.0 is capped at 5.
    const Case cases[] = {
        {true, 5, 0, 5, 5}, {true, 6, 1, 4, 4}, {true, 4, 0, 5, 0}, {true, 4, 0, 1, 0},
        {false, 4, 10, 5, 4},  // 9x 4.10: no fade
        {false, 4, 10, 2, 2}, {false, 4, 0, 3, 0}, {true, 5, 0, 0, 0}, {true, 5, 0, 9, 5},
    };
    for (const Case& c : cases) {
        Version(c.nt, c.major, c.minor);
        // The streamed fields name the failing case.
        EXPECT_EQ(TTXMenuAnimation(c.requested).Mode(), c.expected) << c.nt << c.major << c.minor << c.requested;
    }
}

TEST_F(TXMenuAnimationTest, ThePopupAnimationOfEachMode) {
    Version(true, 5, 1);
    // mode 1 follows the system's menu animation and fade settings
    settings.menuAnimation = false;
    settings.menuFade = true;
    // Fade alone gives nothing: it counts only when menu animation is on.
    EXPECT_EQ(TTXMenuAnimation(amSystem).Choose(), paNone);
    settings.menuAnimation = true;
    settings.menuFade = false;
    EXPECT_EQ(TTXMenuAnimation(amSystem).Choose(), paSlide);
    settings.menuFade = true;
    EXPECT_EQ(TTXMenuAnimation(amSystem).Choose(), paFade);
    // An unset menu-animation setting is treated as off.
    settings.menuAnimation = std::nullopt;
    EXPECT_EQ(TTXMenuAnimation(amSystem).Choose(), paNone);
    // the fixed modes
    EXPECT_EQ(TTXMenuAnimation(amNone).Choose(), paNone);
    EXPECT_EQ(TTXMenuAnimation(amUnfold).Choose(), paUnfold);
    EXPECT_EQ(TTXMenuAnimation(amSlide).Choose(), paSlide);
    EXPECT_EQ(TTXMenuAnimation(amFade).Choose(), paFade);
}

TEST_F(TXMenuAnimationTest, RandomModePicksAmongWhatIsAvailable) {
    // A fixed seed keeps the 200 draws the same on every run.
    const ScopedRandSeed seed(1234);
    auto drawn = [](int n) {
        std::set<int> seen;
        // One const object is drawn from repeatedly, so each Choose call may differ.
        const TTXMenuAnimation a(amRandom);
        for (int i = 0; i < n; ++i) seen.insert(a.Choose());
        return seen;
    };
    Version(true, 5, 0);
    // paNone is never drawn in random mode.
    EXPECT_EQ(drawn(200), (std::set<int>{paUnfold, paSlide, paFade}));
    Version(false, 4, 10);  // no fading
    EXPECT_EQ(drawn(200), (std::set<int>{paUnfold, paSlide}));
}

TEST_F(TXMenuAnimationTest, WithoutAnObjectPopupsFollowTheSystem) {
    Version(true, 5, 1);
    settings.menuAnimation = true;
    settings.menuFade = false;
    ASSERT_EQ(MenuAnimationObject(), nullptr);
    EXPECT_EQ(ChoosePopupAnimation(), paSlide);
    TTXMenuAnimation fade(amFade);
    // Setting an object returns the previous one. The last line puts null back, so the local
    // object is not left installed after the test.
    EXPECT_EQ(SetMenuAnimationObject(&fade), nullptr);
    EXPECT_EQ(ChoosePopupAnimation(), paFade);
    EXPECT_EQ(SetMenuAnimationObject(nullptr), &fade);
}

}  // namespace
}  // namespace mosaro
