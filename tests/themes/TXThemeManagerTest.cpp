#include "themes/TXThemeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/SystemColors.h"
#include "tests/themes/FakeTXPlatform.h"
#include "themes/TXThemeSystem.h"
#include "themes/UxTheme.h"

namespace mosaro {
namespace {

// A system whose screen depth the test sets; it counts the refreshes of the drawing caches and
// keeps the sink the utility window would tell of system changes.
class TChangingSystem final : public ITXThemeSystem {
public:
    TChangingSystem() : previous_(SetTXThemeSystem(this)) { Opened.reserve(64); }
    ~TChangingSystem() override { SetTXThemeSystem(previous_); }
    TChangingSystem(const TChangingSystem&) = delete;
    TChangingSystem& operator=(const TChangingSystem&) = delete;

    int ScreenColorBits() override { return Bits; }
    bool SystemFlatMenus() override { return FlatMenus; }
    bool HasHotLightColor() override { return true; }
    int SmallCaptionHeight() override { return 16; }
    void RefreshDrawingCaches() override { ++Refreshes; }
    void OpenWindow(ITXSysChangeSink& sink) override { Sink = &sink; }
    void CloseWindow() override { Sink = nullptr; }
    void* WindowHandle() override { return nullptr; }
    // A handle is the address of its class's name in Opened.
    void* OpenThemeData(const char* className) override {
        Opened.push_back(className);
        return &Opened.back();
    }
    void CloseThemeData(void* handle) override {
        ++Closed;
        EXPECT_NE(handle, nullptr);
    }
    bool GetThemeColor(void* handle, int part, int state, int propertyId, TColor& color) override {
        if (!handle || part != 0 || state != 0) return false;
        if (*static_cast<std::string*>(handle) != "TOOLBAR") return false;
        if (propertyId == 3802) color = 0xF4F4F4;
        else if (propertyId == 3803) color = 0x102030;
        else return false;
        return true;
    }

    int Bits = 32;
    bool FlatMenus = false;
    int Refreshes = 0;
    int Closed = 0;
    std::vector<std::string> Opened{};
    ITXSysChangeSink* Sink = nullptr;

private:
    ITXThemeSystem* previous_;
};

// A system change (colours, display depth, visual styles) makes the drawing utilities' cached
// objects anew, the nearest-colour device among them, before the system parameters are read
// again; the application's activation does not.
TEST(TXThemeManagerTest, ASystemChangeMakesTheDrawingCachesAnew) {
    TChangingSystem system;
    StartThemeManager();
    ASSERT_NE(system.Sink, nullptr);
    EXPECT_EQ(system.Refreshes, 1);  // made with the manager
    EXPECT_FALSE(ThemeSysParams().LowColor);

    system.Bits = 8;
    system.Sink->SystemChanged();
    EXPECT_EQ(system.Refreshes, 2);
    EXPECT_TRUE(ThemeSysParams().LowColor);

    system.Sink->AppActivated(true);
    system.Sink->AppActivated(false);
    EXPECT_EQ(system.Refreshes, 2);

    system.Bits = 24;
    system.Sink->SystemChanged();
    EXPECT_EQ(system.Refreshes, 3);
    EXPECT_FALSE(ThemeSysParams().LowColor);
    StopThemeManager();
    EXPECT_EQ(system.Sink, nullptr);
}


// A visual-styles library that is there and in use.
class TPresentUxTheme final : public IUxThemeLibrary {
public:
    TPresentUxTheme() : previous_(SetUxThemeLibrary(this)) {}
    ~TPresentUxTheme() override {
        FreeUxTheme();
        SetUxThemeLibrary(previous_);
    }
    TPresentUxTheme(const TPresentUxTheme&) = delete;
    TPresentUxTheme& operator=(const TPresentUxTheme&) = delete;

    void* Load() override {
        ++Loads;
        return &module_;
    }
    void* Entry(void*, const char*) override { return &module_; }
    void Free(void*) override { ++Frees; }
    int CallBool(void*) override { return InUse ? 1 : 0; }

    bool InUse = true;
    int Loads = 0, Frees = 0;

private:
    IUxThemeLibrary* previous_;
    char module_ = 0;
};

// Records what the manager tells it; may run something while told.
class TRecordingListener final : public ITXThemeListener {
public:
    TRecordingListener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void Dispatch(TTXMessage& message) override {
        log_.push_back(name_ + ":" + std::to_string(message.Msg) + "/" + std::to_string(message.WParam));
        if (OnMessage) OnMessage();
    }
    std::function<void()> OnMessage;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct TXThemeManagerSettings : ::testing::Test {
    FakeTXPlatform platform;
    TChangingSystem system;
    TPresentUxTheme uxTheme;
    void SetUp() override { platform.Colors[15] = 0xD8E9EC; }  // the button face
    void TearDown() override {
        if (ThemeManager()) StopThemeManager();
    }
};

TEST(TXThemeManagerRules, MenuColoursFollowTheSystemsFlatMenusAndTheStyle) {
    const TColor bar = 0xF4F4F4, barText = 0x102030;
    struct Case {
        bool systemFlat;
        int style;
        TTXMenuColors expected;
    } cases[] = {
        {true, fmsFollowSystem, {true, clMenu, clMenuText}},
        {true, fmsAlwaysFlat, {true, clMenu, clMenuText}},
        {true, fmsNeverFlat, {false, bar, barText}},
        {false, fmsFollowSystem, {false, clMenu, clMenuText}},
        {false, fmsAlwaysFlat, {true, clWindow, clWindowText}},
        {false, fmsNeverFlat, {false, clMenu, clMenuText}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveMenuColors(c.systemFlat, c.style, bar, barText), c.expected)
            << "system flat " << c.systemFlat << ", style " << c.style;
}

// With visual styles in use the nine class handles are opened in order and the toolbar's colours
// come from its style; turning XP styles off closes every handle, frees the library and goes
// back to the classic colours; menus that are never flat take the toolbar's colours.
TEST_F(TXThemeManagerSettings, VisualStylesOpenTheClassHandlesAndGiveTheToolbarColours) {
    system.FlatMenus = true;
    StartThemeManager();
    const TTXSysParams& p = ThemeSysParams();
    EXPECT_TRUE(p.VisualStylesActive);
    EXPECT_EQ(system.Opened, (std::vector<std::string>{"BUTTON", "SCROLLBAR", "REBAR", "TOOLBAR", "WINDOW", "COMBOBOX",
                                                       "EXPLORERBAR", "STATUS", "SPIN"}));
    for (std::size_t i = 0; i < kTXThemeClassCount; ++i) EXPECT_NE(p.ThemeHandles[i], nullptr) << i;
    EXPECT_EQ(p.ToolbarColor, 0xF4F4F4);
    EXPECT_EQ(p.ToolbarTextColor, 0x102030);
    EXPECT_TRUE(p.FlatMenus);
    EXPECT_EQ(p.MenuColor, clMenu);

    SetThemeSysParam(tspFlatMenuStyle, fmsNeverFlat);
    EXPECT_EQ(system.Closed, 9);  // every refresh closes what the last one opened
    EXPECT_FALSE(p.FlatMenus);
    EXPECT_EQ(p.MenuColor, 0xF4F4F4);
    EXPECT_EQ(p.MenuTextColor, 0x102030);

    system.Opened.clear();
    SetThemeSysParam(tspXPStyles, 2);
    EXPECT_EQ(system.Closed, 18);
    EXPECT_TRUE(system.Opened.empty());
    EXPECT_FALSE(p.VisualStylesActive);
    for (void* handle : p.ThemeHandles) EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(UxThemeLibraryHandle(), nullptr);
    EXPECT_EQ(p.ToolbarColor, clBtnFace);
    EXPECT_EQ(p.MenuColor, clBtnFace);
    EXPECT_EQ(p.MenuTextColor, clBtnText);
    EXPECT_EQ(GetThemeSysParam(tspXPStyles), 2);
    EXPECT_EQ(GetThemeSysParam(tspFlatMenuStyle), fmsNeverFlat);
    EXPECT_EQ(GetThemeSysParam(7), -1);
}

// Before Windows 5.1 neither visual styles nor the system's flat menus are asked for.
TEST_F(TXThemeManagerSettings, OlderSystemsHaveNoVisualStylesNorFlatMenus) {
    platform.Major = 5;
    platform.Minor = 0;
    system.FlatMenus = true;
    StartThemeManager();
    EXPECT_EQ(uxTheme.Loads, 0);
    EXPECT_FALSE(ThemeSysParams().VisualStylesActive);
    EXPECT_TRUE(system.Opened.empty());
    EXPECT_FALSE(ThemeSysParams().FlatMenus);
    EXPECT_EQ(ThemeSysParams().ToolbarColor, clBtnFace);
}

// A library that is loaded but not in use opens no handle.
TEST_F(TXThemeManagerSettings, ALibraryNotInUseOpensNoHandle) {
    uxTheme.InUse = false;
    StartThemeManager();
    EXPECT_EQ(uxTheme.Loads, 1);
    EXPECT_FALSE(ThemeSysParams().VisualStylesActive);
    EXPECT_TRUE(system.Opened.empty());
}

// A changed setting tells every listener, in order, that a change begins, that the parameters
// changed and that the change is complete; the same value again tells nobody.
TEST_F(TXThemeManagerSettings, OnlyAChangedSettingNotifiesTheListenersInOrder) {
    StartThemeManager();
    std::vector<std::string> log;
    TRecordingListener a("a", log), b("b", log);
    AddThemeNotification(a);
    AddThemeNotification(b);
    AddThemeNotification(a);  // listed once
    SetThemeSysParam(tspFlatMenuStyle, fmsFollowSystem);
    SetThemeSysParam(tspXPStyles, 0);
    SetThemeSysParam(9, 1);
    EXPECT_TRUE(log.empty());
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1336/1", "b:1336/1", "a:1336/2", "b:1336/2", "a:1336/3", "b:1336/3"}));
    RemoveThemeNotification(a);
    RemoveThemeNotification(b);
}

// A listener that takes another off the list while told (a theme freed, a window destroyed)
// leaves it unheard; one it adds hears the next message only.
TEST_F(TXThemeManagerSettings, ListenersLeavingOrJoiningWhileTold) {
    StartThemeManager();
    std::vector<std::string> log;
    TRecordingListener a("a", log), b("b", log), c("c", log);
    AddThemeNotification(a);
    AddThemeNotification(b);
    a.OnMessage = [&] {
        RemoveThemeNotification(b);
        AddThemeNotification(c);
    };
    ThemeManager()->Broadcast(kTXSysChangeMessage, tscAppActivated, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1336/4"}));
    a.OnMessage = nullptr;
    log.clear();
    ThemeManager()->Broadcast(kTXSysChangeMessage, tscAppDeactivated, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1336/5", "c:1336/5"}));
    RemoveThemeNotification(a);
    RemoveThemeNotification(c);
}

}  // namespace
}  // namespace mosaro
