/*
 * Tests the theme nexus: starting with a named theme, switching the current theme by name, the
 * three notices each listed window hears, changes to the notify list during a broadcast, the
 * passing on of system changes, and the headless messenger. The fixture starts the theme manager,
 * registers three themes and starts the nexus, and TearDown stops them in reverse order. A
 * recording messenger logs every message sent to a window, and listening windows stay in the
 * notify list for their whole lifetime.
 */
#include "themes/TXNexus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"
#include "tests/themes/NullTheme.h"
#include "tests/themes/TXNexusFakes.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"

namespace mosaro {
namespace {

using testing::TRecordingMessenger;
using testing::TSentMessage;
using testing::TThemeListeningWindow;

// A theme that cannot be made (its resources are missing, say).
class TBrokenTheme : public TNullTheme {
public:
    // The constructor always throws, so "Broken" registers but every attempt to make it fails.
    explicit TBrokenTheme(std::string name) : TNullTheme(std::move(name)) { throw Exception("no glyphs"); }
};

// The manager running with "Default", "OfficeXP" and "Broken" registered and the nexus made with
// "Default"; every message to a window recorded.
class TXNexusTest : public ::testing::Test {
protected:
    // Order matters: themes are registered with a running manager, and StartNexus needs "Default"
    // already registered (see the TXNexusStart test below).
    void SetUp() override {
        StartThemeManager();
        RegisterTheme("Default", ThemeFactory<TNullTheme>());
        RegisterTheme("OfficeXP", ThemeFactory<TNullTheme>());
        RegisterTheme("Broken", ThemeFactory<TBrokenTheme>());
        StartNexus("Default");
    }
    // StopNexus comes first so the held theme is released while the manager still exists.
    void TearDown() override {
        StopNexus();
        StopThemeManager();
    }

    // Builds the notices a window should hear, in the order of codes, all with one lParam; codes
    // 1, 2, 3 are what tscBegin, tscSysParams and tscEnd compare equal to below.
    static std::vector<TSentMessage> Notices(const TWinControl& window, std::vector<uintptr_t> codes,
                                             intptr_t lParam) {
        std::vector<TSentMessage> result;
        for (uintptr_t code : codes) result.push_back({&window, kTXThemeChangeMessage, code, lParam});
        return result;
    }

    // As a member, it is installed before SetUp runs and stays installed until the fixture is
    // destroyed.
    TRecordingMessenger messenger;
};

TEST_F(TXNexusTest, StartUpMakesTheNamedThemeCurrentAndHoldsIt) {
    EXPECT_EQ(GetCurrentTheme(), "Default");
    EXPECT_EQ(&CurrentTheme(), CurrentThemeOrNull());
    EXPECT_EQ(CurrentTheme().Name(), "Default");
    EXPECT_EQ(ThemeRefCount("Default"), 1);
    // Two listeners: the theme and the nexus.
    EXPECT_EQ(ThemeManager()->ListenerCount(), 2u);  // the theme and the nexus
    StopNexus();
    EXPECT_EQ(ThemeRefCount("Default"), 0);
    EXPECT_EQ(GetCurrentTheme(), "");
    EXPECT_EQ(CurrentThemeOrNull(), nullptr);
    EXPECT_THROW(CurrentTheme(), Exception);
    // With no nexus, the switch acquires nothing.
    SetCurrentTheme("OfficeXP");  // nothing without a nexus
    EXPECT_EQ(ThemeRefCount("OfficeXP"), 0);
}

TEST_F(TXNexusTest, ASwitchTellsEveryWindowThreeTimesInOrder) {
    TThemeListeningWindow first, second;
    // A lowercase name still finds "OfficeXP", and GetCurrentTheme reports the registered
    // spelling; the old theme's count falls to 0.
    SetCurrentTheme("officexp");
    EXPECT_EQ(GetCurrentTheme(), "OfficeXP");
    EXPECT_EQ(ThemeRefCount("Default"), 0);
    EXPECT_EQ(ThemeRefCount("OfficeXP"), 1);
    // Each stage reaches every window before the next stage starts; lParam 1 marks a theme switch,
    // while system changes below use 0.
    const std::vector<TSentMessage> expected = {
        {&first, kTXThemeChangeMessage, tscBegin, 1},     {&second, kTXThemeChangeMessage, tscBegin, 1},
        {&first, kTXThemeChangeMessage, tscSysParams, 1}, {&second, kTXThemeChangeMessage, tscSysParams, 1},
        {&first, kTXThemeChangeMessage, tscEnd, 1},       {&second, kTXThemeChangeMessage, tscEnd, 1},
    };
    EXPECT_EQ(messenger.Sent, expected);
    EXPECT_EQ(first.Heard, Notices(first, {1, 2, 3}, 1));  // through the control's WndProc
}

TEST_F(TXNexusTest, SwitchingToTheCurrentThemeReacquiresItAndStillTells) {
    TTXTheme* before = &CurrentTheme();
    TThemeListeningWindow window;
    SetCurrentTheme("DEFAULT");
    // The count stays at 1 and the instance stays the same: the theme is not released and then
    // made again.
    EXPECT_EQ(&CurrentTheme(), before);  // the same instance, never freed in between
    EXPECT_EQ(ThemeRefCount("Default"), 1);
    EXPECT_EQ(window.Heard, Notices(window, {1, 2, 3}, 1));
}

TEST_F(TXNexusTest, AnUnregisteredNameChangesNothingAndTellsNobody) {
    TThemeListeningWindow window;
    SetCurrentTheme("Stripes");
    // An empty name counts as unregistered as well.
    SetCurrentTheme("");
    EXPECT_EQ(GetCurrentTheme(), "Default");
    EXPECT_EQ(ThemeRefCount("Default"), 1);
    EXPECT_TRUE(messenger.Sent.empty());
}

TEST_F(TXNexusTest, AThemeThatCannotBeMadeLeavesTheCurrentOneAndTellsNobody) {
    TThemeListeningWindow window;
    TTXTheme* before = &CurrentTheme();
    // The factory's exception reaches the caller; the old theme stays held and no notice goes out.
    EXPECT_THROW(SetCurrentTheme("Broken"), Exception);
    EXPECT_EQ(&CurrentTheme(), before);
    EXPECT_EQ(GetCurrentTheme(), "Default");
    EXPECT_EQ(ThemeRefCount("Default"), 1);
    EXPECT_EQ(ThemeRefCount("Broken"), 0);
    EXPECT_TRUE(messenger.Sent.empty());
    SetCurrentTheme("OfficeXP");  // and switching still works afterwards
    EXPECT_EQ(window.Heard.size(), 3u);
}

TEST_F(TXNexusTest, WindowsAreListedOnceAndHearNothingAfterLeaving) {
    auto window = std::make_unique<TThemeListeningWindow>();
    // A second add is ignored.
    AddThemeNotification(*window);  // a second time: still once
    EXPECT_EQ(ThemeNotificationCount(), 1u);
    EXPECT_TRUE(HasThemeNotification(*window));
    SetCurrentTheme("OfficeXP");
    EXPECT_EQ(window->Heard.size(), 3u);
    RemoveThemeNotification(*window);
    EXPECT_FALSE(HasThemeNotification(*window));
    SetCurrentTheme("Default");
    EXPECT_EQ(window->Heard.size(), 3u);
    // The window's destructor takes it out of the list.
    window.reset();
    EXPECT_EQ(ThemeNotificationCount(), 0u);
}

TEST_F(TXNexusTest, TheListDoesNotDependOnTheNexus) {
    StopNexus();
    // The window joins while no nexus exists and is still told of the later switch.
    TThemeListeningWindow window;  // made before the themes start
    StartNexus("Default");
    SetCurrentTheme("OfficeXP");
    EXPECT_EQ(window.Heard, Notices(window, {1, 2, 3}, 1));
}

TEST_F(TXNexusTest, WindowsLeavingOrJoiningDuringASwitch) {
    TThemeListeningWindow first;
    auto leaving = std::make_unique<TThemeListeningWindow>();
    TThemeListeningWindow* gone = leaving.get();
    std::unique_ptr<TThemeListeningWindow> joined;
    // On the first notice of the first switch, the first window frees the other and makes a new
    // one (which may well take the freed one's place in memory).
    first.OnNotice = [&](uintptr_t code) {
        // Acts only once, on the first tscBegin.
        if (code != tscBegin || joined) return;
        leaving.reset();
        joined = std::make_unique<TThemeListeningWindow>();
    };
    SetCurrentTheme("OfficeXP");
    EXPECT_EQ(first.Heard.size(), 3u);
    // Nothing goes to the freed window's address. Because the new window may occupy that address,
    // this also shows it received nothing.
    for (const TSentMessage& sent : messenger.Sent) EXPECT_NE(sent.Window, gone);
    ASSERT_TRUE(joined);
    EXPECT_TRUE(joined->Heard.empty());  // nothing of this switch: no end without a beginning
    SetCurrentTheme("Default");
    // The next switch reaches the joined window in full.
    EXPECT_EQ(joined->Heard, Notices(*joined, {1, 2, 3}, 1));
}

TEST_F(TXNexusTest, SystemChangesArePassedOnWithLParamZero) {
    TThemeListeningWindow window;
    // NotifyAll gives codes 1, 2, 3; the two broadcasts pass on tscAppActivated and
    // tscAppDeactivated as codes 4 and 5, all with lParam 0.
    ThemeManager()->NotifyAll();
    ThemeManager()->Broadcast(kTXSysChangeMessage, tscAppActivated, 0);
    ThemeManager()->Broadcast(kTXSysChangeMessage, tscAppDeactivated, 0);
    ThemeManager()->Broadcast(0x400, 1, 0);  // not a system notice: not passed on
    EXPECT_EQ(window.Heard, Notices(window, {1, 2, 3, 4, 5}, 0));
    // a changed setting of the manager is a system change too
    window.Heard.clear();
    // Setting a system parameter gives the same three notices as NotifyAll.
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    EXPECT_EQ(window.Heard, Notices(window, {1, 2, 3}, 0));
}

TEST_F(TXNexusTest, AWindowJoiningDuringASystemChangeHearsNothingOfIt) {
    TThemeListeningWindow first;
    std::unique_ptr<TThemeListeningWindow> joined;
    first.OnNotice = [&](uintptr_t code) {
        if (code == tscBegin && !joined) joined = std::make_unique<TThemeListeningWindow>();
    };
    // The window made during tscBegin hears neither tscSysParams nor tscEnd of this change.
    ThemeManager()->NotifyAll();
    EXPECT_EQ(first.Heard, Notices(first, {1, 2, 3}, 0));
    ASSERT_TRUE(joined);
    EXPECT_TRUE(joined->Heard.empty());
    ThemeManager()->NotifyAll();  // the next change reaches it whole
    ThemeManager()->Broadcast(kTXSysChangeMessage, tscAppActivated, 0);
    EXPECT_EQ(joined->Heard, Notices(*joined, {1, 2, 3, 4}, 0));
}

TEST_F(TXNexusTest, TheHeadlessMessengerHandsTheMessageToTheControl) {
    TThemeListeningWindow window;
    TWinControl plain;
    // Send returns the result that WndProc set.
    EXPECT_EQ(HeadlessTXMessenger().Send(window, kTXThemeChangeMessage, tscEnd, 1), 0);
    EXPECT_EQ(window.Heard, Notices(window, {3}, 1));
    EXPECT_EQ(HeadlessTXMessenger().Send(plain, kTXGetViewTypeMessage, 0, 0), 0);  // nobody answers
}

// Runs without the fixture, so no theme is registered: StartNexus throws and leaves no nexus, and
// calling StopNexus with no nexus is allowed.
TEST(TXNexusStart, AnUnknownStartThemeRaisesAndMakesNoNexus) {
    StartThemeManager();
    EXPECT_THROW(StartNexus("Default"), Exception);
    EXPECT_EQ(Nexus(), nullptr);
    StopNexus();  // nothing to free
    StopThemeManager();
}

}  // namespace
}  // namespace mosaro
