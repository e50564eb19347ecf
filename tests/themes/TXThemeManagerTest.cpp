#include "themes/TXThemeManager.h"

#include <gtest/gtest.h>

#include "themes/TXThemeSystem.h"

namespace mosaro {
namespace {

// A system whose screen depth the test sets; it counts the refreshes of the drawing caches and
// keeps the sink the utility window would tell of system changes.
class TChangingSystem final : public ITXThemeSystem {
public:
    TChangingSystem() : previous_(SetTXThemeSystem(this)) {}
    ~TChangingSystem() override { SetTXThemeSystem(previous_); }
    TChangingSystem(const TChangingSystem&) = delete;
    TChangingSystem& operator=(const TChangingSystem&) = delete;

    int ScreenColorBits() override { return Bits; }
    bool SystemFlatMenus() override { return false; }
    bool HasHotLightColor() override { return true; }
    int SmallCaptionHeight() override { return 16; }
    void RefreshDrawingCaches() override { ++Refreshes; }
    void OpenWindow(ITXSysChangeSink& sink) override { Sink = &sink; }
    void CloseWindow() override { Sink = nullptr; }
    void* WindowHandle() override { return nullptr; }
    void* OpenThemeData(const char*) override { return nullptr; }
    void CloseThemeData(void*) override {}
    bool GetThemeColor(void*, int, int, int, TColor&) override { return false; }

    int Bits = 32;
    int Refreshes = 0;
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

}  // namespace
}  // namespace mosaro
