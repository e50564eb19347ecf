/*
 * Tests the toolbar settings readers, each case running against fresh registry and system-setting
 * fakes from ScopedTBFakes. Between them, the tests show that a value from the system settings
 * wins over the registry, that a missing registry key or value gives a default, and that a
 * registry value that is present but unusable gives 0. Some answers also depend on the OS version
 * installed in the fakes. Monitor lookups fall back to the work-area setting unless more than one
 * monitor and the monitor functions are both reported.
 */
#include <gtest/gtest.h>

#include "tests/toolbars/FakeTBPlatform.h"
#include "toolbars/TBSettings.h"

namespace mosaro {
namespace {

// The registry key that holds MenuShowDelay.
constexpr const char* kDesktop = "Control Panel\\Desktop";

// A missing key or a missing value both give the default of 400. Anything present but unusable
// gives 0: text that is not a number, empty text, a value that is not a string, 32 or 33 digits,
// or a failed read.
TEST(TBSettings, MenuShowDelayValue) {
    struct Case {
        const char* name;
        std::optional<TRegValue> value;
        bool keyExists;
        int expected;
    } cases[] = {
        {"key missing", std::nullopt, false, 400},
        {"value missing", std::nullopt, true, 400},
        {"number", TRegValue{TRegStatus::Ok, true, "250"}, true, 250},
        {"not a number", TRegValue{TRegStatus::Ok, true, "abc"}, true, 0},
        {"empty", TRegValue{TRegStatus::Ok, true, ""}, true, 0},
        {"not a string", TRegValue{TRegStatus::Ok, false, "\x90\x01"}, true, 0},
        {"too long", TRegValue{TRegStatus::Ok, true, std::string(33, '1')}, true, 0},
        {"32 digits", TRegValue{TRegStatus::Ok, true, std::string(32, '1')}, true, 0},
        {"unreadable", TRegValue{TRegStatus::Failed, false, ""}, true, 0},
        {"negative", TRegValue{TRegStatus::Ok, true, "-5"}, true, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScopedTBFakes fakes;
        if (c.keyExists) fakes.registry.keys.push_back(kDesktop);
        // A case without a value leaves the key, if any, empty, which is what separates "value
        // missing" from "key missing".
        if (c.value) fakes.registry.values[{kDesktop, "MenuShowDelay"}] = *c.value;
        EXPECT_EQ(GetMenuShowDelay(), c.expected);
    }
}

// The system setting is used without touching the registry. Once it is gone, the registry is read
// a single time and that result is kept, so later registry changes are not seen.
TEST(TBSettings, SubmenuDelayPrefersTheSystemAndRemembersTheRegistry) {
    testing::ScopedTBFakes fakes;
    fakes.registry.SetString(kDesktop, "MenuShowDelay", "123");
    fakes.settings.menuShowDelay = 50;
    EXPECT_EQ(GetSubmenuDelay(), 50);
    EXPECT_EQ(fakes.registry.reads, 0);

    fakes.settings.menuShowDelay = std::nullopt;
    EXPECT_EQ(GetSubmenuDelay(), 123);
    fakes.registry.SetString(kDesktop, "MenuShowDelay", "999");
    EXPECT_EQ(GetSubmenuDelay(), 123);  // read once per process
    EXPECT_EQ(fakes.registry.reads, 1);

    // A negative system value comes back as 0. With major version 3, the result is 400 even though
    // the system setting is still present.
    fakes.settings.menuShowDelay = -7;
    EXPECT_EQ(GetSubmenuDelay(), 0);
    fakes.settings.version.Major = 3;
    EXPECT_EQ(GetSubmenuDelay(), 400);
}

// The sound event's ".Current" key is read through its default (unnamed) value. Only a readable,
// non-empty string turns the sound on. After the version is set to {true, 4, 0}, every case
// reports the event as enabled.
TEST(TBSettings, SoundEvents) {
    const std::string key = "AppEvents\\Schemes\\Apps\\.Default\\MenuPopup\\.Current";
    struct Case {
        const char* name;
        std::optional<TRegValue> value;
        bool expected;
    } cases[] = {
        {"key missing", std::nullopt, false},
        {"removed sound", TRegValue{TRegStatus::Ok, true, ""}, false},
        {"short name", TRegValue{TRegStatus::Ok, true, "a.w"}, true},
        {"long name", TRegValue{TRegStatus::Ok, true, "C:\\Windows\\Media\\open.wav"}, true},
        {"unreadable", TRegValue{TRegStatus::Failed, true, ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScopedTBFakes fakes;
        if (c.value) fakes.registry.values[{key, ""}] = *c.value;
        EXPECT_EQ(IsSoundEventEnabled("MenuPopup"), c.expected);
        fakes.settings.version = {true, 4, 0};
        EXPECT_TRUE(IsSoundEventEnabled("MenuPopup"));
    }
}

// Flat menus are on only when IsWindowsXP holds and the flat setting is true; in the {true, 6, 0}
// row an unset setting leaves them off. Keyboard cues follow their setting only in the {true, 5,
// 1} and {true, 5, 0} rows; the other rows report them on, including {true, 4, 0} with cues set to
// false.
TEST(TBSettings, VersionDependentSwitches) {
    struct Case {
        TTBOsVersion v;
        std::optional<bool> flat, cues;
        bool xp, flatOn, cuesOn;
    } cases[] = {
        {{true, 5, 1}, true, false, true, true, false},
        {{true, 5, 0}, true, false, false, false, false},
        {{false, 5, 1}, true, true, false, false, true},
        {{true, 4, 0}, true, false, false, false, true},
        {{true, 6, 0}, std::nullopt, std::nullopt, true, false, true},
    };
    for (const auto& c : cases) {
        testing::ScopedTBFakes fakes;
        fakes.settings.version = c.v;
        fakes.settings.flatMenu = c.flat;
        fakes.settings.keyboardCues = c.cues;
        EXPECT_EQ(IsWindowsXP(), c.xp);
        EXPECT_EQ(AreFlatMenusEnabled(), c.flatOn);
        EXPECT_EQ(AreKeyboardCuesEnabled(), c.cuesOn);
    }
}

TEST(TBSettings, CodePageAndWheelLines) {
    testing::ScopedTBFakes fakes;
    // The fakes start with code page 1252; an invalid code page gives 0.
    EXPECT_EQ(GetInputLocaleCodePage(), 1252);
    fakes.settings.codePageValid = false;
    EXPECT_EQ(GetInputLocaleCodePage(), 0);
    EXPECT_EQ(GetWheelScrollLines(), 3u);
    // An unreadable wheel setting falls back to 3 lines, while an explicit 0 is kept as 0.
    fakes.settings.wheelLines = std::nullopt;
    EXPECT_EQ(GetWheelScrollLines(), 3u);
    fakes.settings.wheelLines = 0;
    EXPECT_EQ(GetWheelScrollLines(), 0u);
}

TEST(TBSettings, MonitorRects) {
    testing::ScopedTBFakes fakes;
    const TTBMonitor left{{0, 0, 1024, 768}, {0, 0, 1024, 740}};
    const TTBMonitor right{{1024, 0, 2048, 768}, {1024, 30, 2048, 768}};
    fakes.settings.monitors = {left, right};
    // One monitor: the work-area setting, even though the monitor functions exist.
    fakes.settings.workArea = TRect{0, 0, 1000, 700};
    EXPECT_EQ(GetRectOfMonitorContainingPoint({1500, 10}, true), (TRect{0, 0, 1000, 700}));
    EXPECT_EQ(GetRectOfMonitorContainingPoint({1500, 10}, false), (TRect{0, 0, 1024, 768}));
    // With two monitors, a point is matched to the monitor that holds it, and (3000, 10), which
    // lies off both, still maps to the right one. The rect {1000, 0, 1100, 10} lies mostly on the
    // right monitor and gets its work area.
    fakes.settings.monitorCount = 2;
    EXPECT_EQ(GetRectOfMonitorContainingPoint({1500, 10}, true), right.WorkArea);
    EXPECT_EQ(GetRectOfMonitorContainingPoint({3000, 10}, false), right.Bounds);
    EXPECT_EQ(GetRectOfMonitorContainingRect({1000, 0, 1100, 10}, true), right.WorkArea);
    EXPECT_EQ(GetRectOfMonitorContainingRect({10, 10, 20, 20}, true), left.WorkArea);
    // Without the monitor functions, the work-area setting is used again even though two monitors
    // are reported.
    fakes.settings.monitorApi = false;
    EXPECT_EQ(GetRectOfMonitorContainingPoint({1500, 10}, true), (TRect{0, 0, 1000, 700}));
}

}  // namespace
}  // namespace mosaro
