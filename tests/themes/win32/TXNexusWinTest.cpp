// The themes' start-up and shut-down on Windows, and the nexus's notices reaching real windows:
// a theme switch, a change of the system's colours and the application's activation, heard by
// the windows in the notify list through their window procedures.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/ColorNames.h"
#include "classlib/Controls.h"
#include "classlib/SystemColors.h"
#include "imaging/win32/ThemeNexus.h"
#include "themes/TXMenuAnimation.h"
#include "themes/TXNexus.h"
#include "themes/TXSwitcher.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/ThemesStartup.h"

using namespace mosaro;

namespace {

struct TNotice {
    uintptr_t WParam;
    intptr_t LParam;
    friend bool operator==(const TNotice&, const TNotice&) = default;
};

// A window with a handle in the notify list; it keeps the theme-change notices its window
// procedure receives.
class TNoticeWindow : public TWinControl {
public:
    TNoticeWindow() {
        HandleNeeded();
        AddThemeNotification(*this);
    }
    ~TNoticeWindow() override { RemoveThemeNotification(*this); }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        if (msg != kTXThemeChangeMessage) return false;
        Heard.push_back({wParam, lParam});
        result = 0;
        return true;
    }

    std::vector<TNotice> Heard;
};

std::vector<TNotice> Notices(std::vector<uintptr_t> codes, intptr_t lParam) {
    std::vector<TNotice> result;
    for (uintptr_t code : codes) result.push_back({code, lParam});
    return result;
}

class TXNexusWin : public ::testing::Test {
protected:
    void SetUp() override { StartThemes(); }
    void TearDown() override { StopThemes(); }
};

TEST_F(TXNexusWin, StartUpMakesDefaultCurrentWithEverythingItNeeds) {
    ASSERT_TRUE(ThemesStarted());
    EXPECT_EQ(GetCurrentTheme(), "Default");
    EXPECT_EQ(ThemeCount(), 3);
    EXPECT_EQ(ThemeName(0), "Default");
    EXPECT_EQ(ThemeName(1), "OfficeXP");
    EXPECT_EQ(ThemeName(2), "Stripes");
    ASSERT_NE(ThemeManager(), nullptr);
    EXPECT_NE(ThemeManager()->WindowHandle(), nullptr);
    ASSERT_NE(MenuAnimationObject(), nullptr);
    EXPECT_EQ(MenuAnimationObject()->Mode(), amSystem);
    EXPECT_NE(ThemeNexus(), nullptr);
    struct Case {
        const char* name;
        TColor color;
    };
    const Case names[] = {{"clHotLight", clHotLight}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
                          {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0}};
    for (const Case& c : names) {
        TColor color = 0;
        EXPECT_TRUE(IdentToColor(c.name, color)) << c.name;
        EXPECT_EQ(color, c.color) << c.name;
    }
    StartThemes();  // started already: nothing
    EXPECT_EQ(ThemeCount(), 3);
    EXPECT_EQ(ThemeRefCount("Default"), 1);
}

TEST_F(TXNexusWin, ShutDownUndoesEverythingAndIsSafeTwice) {
    StopThemes();
    EXPECT_FALSE(ThemesStarted());
    EXPECT_EQ(Nexus(), nullptr);
    EXPECT_EQ(ThemeManager(), nullptr);
    EXPECT_EQ(ThemeCount(), 0);
    EXPECT_EQ(MenuAnimationObject(), nullptr);
    EXPECT_EQ(ThemeNexus(), nullptr);
    TColor color = 0;
    EXPECT_FALSE(IdentToColor("clCream", color));
    StopThemes();
    StartThemes();  // and up again
    EXPECT_EQ(GetCurrentTheme(), "Default");
    EXPECT_EQ(ThemeCount(), 3);
}

TEST_F(TXNexusWin, ASwitchReachesEachWindowThreeTimesAndNoneAfterItLeaves) {
    TNoticeWindow first;
    auto second = std::make_unique<TNoticeWindow>();
    SetCurrentTheme("OfficeXP");
    EXPECT_EQ(GetCurrentTheme(), "OfficeXP");
    EXPECT_EQ(first.Heard, Notices({1, 2, 3}, 1));
    EXPECT_EQ(second->Heard, Notices({1, 2, 3}, 1));
    RemoveThemeNotification(*second);
    SetCurrentTheme("Stripes");
    EXPECT_EQ(first.Heard.size(), 6u);
    EXPECT_EQ(second->Heard.size(), 3u);
    second.reset();
    SetCurrentTheme("Stripes");  // the current one again: told all the same
    EXPECT_EQ(first.Heard.size(), 9u);
    SetCurrentTheme("Nowhere");
    EXPECT_EQ(first.Heard.size(), 9u);
}

TEST_F(TXNexusWin, SystemColourChangesAndActivationReachTheWindows) {
    TNoticeWindow window;
    HWND manager = static_cast<HWND>(ThemeManager()->WindowHandle());
    ASSERT_NE(manager, nullptr);
    SendMessageW(manager, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(window.Heard, Notices({1, 2, 3}, 0));
    window.Heard.clear();
    SendMessageW(manager, WM_ACTIVATEAPP, TRUE, 0);
    SendMessageW(manager, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(window.Heard, Notices({4, 5}, 0));
}

// A listener that fails while the manager's own window hands it a notice: the failure reaches the
// application's exception handler, as a failure in any window procedure does, once per message.
class TFailingListener final : public ITXThemeListener {
public:
    void Dispatch(TTXMessage&) override { throw std::runtime_error("listener failed"); }
};

TEST_F(TXNexusWin, AListenersFailureOnTheManagersWindowReachesTheApplicationsHandler) {
    std::vector<std::string> reported;
    Application().OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    TFailingListener failing;
    AddThemeNotification(failing);
    HWND manager = static_cast<HWND>(ThemeManager()->WindowHandle());
    ASSERT_NE(manager, nullptr);
    SendMessageW(manager, WM_ACTIVATEAPP, TRUE, 0);
    SendMessageW(manager, WM_SYSCOLORCHANGE, 0, 0);
    RemoveThemeNotification(failing);
    Application().OnException = nullptr;
    EXPECT_EQ(reported, (std::vector<std::string>{"listener failed", "listener failed"}));
}

// A change of the display (its depth) or of the system colours reaching the manager's window makes
// the nearest-colour device anew, like the screen as it is now.
TEST_F(TXNexusWin, ADisplayOrColourChangeMakesTheNearestColourDeviceAnew) {
    HWND manager = static_cast<HWND>(ThemeManager()->WindowHandle());
    ASSERT_NE(manager, nullptr);
    for (UINT msg : {static_cast<UINT>(WM_DISPLAYCHANGE), static_cast<UINT>(WM_SYSCOLORCHANGE)}) {
        HDC before = TXNearestColorDC();
        ASSERT_NE(before, nullptr);
        SendMessageW(manager, msg, 32, MAKELPARAM(1024, 768));
        EXPECT_EQ(GetObjectType(before), 0u) << msg;  // the old device is gone
        HDC after = TXNearestColorDC();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(GetObjectType(after), static_cast<DWORD>(OBJ_MEMDC));
        EXPECT_EQ(TXNearestColor(0x123456), 0x123456u);
    }
}

TEST_F(TXNexusWin, ChangingASystemColourReachesTheWindowsAndTheSwitcher) {
    TNoticeWindow window;
    TTXSwitcher switcher;
    int changes = 0;
    switcher.OnThemeChange = [&](TObject*) { ++changes; };
    const INT index = COLOR_BTNFACE;
    const COLORREF saved = GetSysColor(index);
    const COLORREF changed = saved ^ 0x000010;
    SetSysColors(1, &index, &changed);
    // the system's notice may come posted: let it arrive
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    SetSysColors(1, &index, &saved);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ASSERT_EQ(window.Heard.size(), 6u);
    EXPECT_EQ(window.Heard, Notices({1, 2, 3, 1, 2, 3}, 0));
    EXPECT_EQ(changes, 6);
}

TEST_F(TXNexusWin, TheSwitcherChoosesTheLookOfTheGame) {
    TTXSwitcher switcher;
    EXPECT_EQ(switcher.Theme(), "Default");
    switcher.SetEnableXPStyles(false);
    switcher.SetTheme("Default");
    EXPECT_FALSE(switcher.EnableXPStyles());
    EXPECT_FALSE(ThemeSysParams().VisualStylesActive);
    switcher.SetEnableXPStyles(true);
    switcher.SetTheme("OfficeXP");
    EXPECT_TRUE(switcher.EnableXPStyles());
    EXPECT_EQ(CurrentTheme().Name(), "OfficeXP");
    switcher.SetFlatMenuStyle(fmsDisable);
    EXPECT_EQ(switcher.FlatMenuStyle(), fmsDisable);
    EXPECT_FALSE(ThemeSysParams().FlatMenus);
    switcher.SetFlatMenuStyle(fmsAuto);
}

// What the warm-up thread saw of itself, and whether the call it made succeeded.
struct TWarmUpProbe {
    HANDLE Done = nullptr;
    int Priority = THREAD_PRIORITY_ERROR_RETURN;
    bool Played = false;
};
TWarmUpProbe* warmUpProbe = nullptr;

bool ProbeWarmUp() {
    TWarmUpProbe* probe = warmUpProbe;
    probe->Priority = GetThreadPriority(GetCurrentThread());
    const bool played = PlayNoSound();
    probe->Played = played;
    SetEvent(probe->Done);  // the probe is the test's from here on
    return played;
}

// The thread runs at the lowest priority and makes its call, which plays no sound without fault.
TEST(TXNexusWinWarmUp, TheSoundWarmUpThreadStarts) {
    static TWarmUpProbe probe;  // outlives the test, should the thread run late
    probe = TWarmUpProbe{};
    probe.Done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(probe.Done, nullptr);
    warmUpProbe = &probe;
    ASSERT_TRUE(StartSoundWarmUp(&ProbeWarmUp));
    // a bound only against a thread that never runs: the call signals as soon as it has run
    ASSERT_EQ(WaitForSingleObject(probe.Done, 60000), WAIT_OBJECT_0);
    warmUpProbe = nullptr;
    CloseHandle(probe.Done);
    EXPECT_EQ(probe.Priority, THREAD_PRIORITY_LOWEST);
    EXPECT_TRUE(probe.Played);
    EXPECT_FALSE(StartSoundWarmUp(nullptr));
}

}  // namespace
