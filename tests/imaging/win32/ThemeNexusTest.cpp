// The visual-styles helper: binds the library from the system directory, survives theme changes.
#include <gtest/gtest.h>

#include "imaging/win32/ThemeNexus.h"

namespace mosaro {
namespace {

TEST(ThemeNexus, BindsAndRebindsOnThemeChange) {
    StartThemeNexus();
    TThemeNexus* nexus = ThemeNexus();
    ASSERT_NE(nexus, nullptr);
    const bool loaded = nexus->Loaded();
    if (nexus->Window()) {
        SendMessageA(nexus->Window(), 0x031A, 0, 0);  // WM_THEMECHANGED
        EXPECT_EQ(nexus->Loaded(), loaded);
    }
    StartThemeNexus();  // one instance only
    EXPECT_EQ(ThemeNexus(), nexus);
    StopThemeNexus();
    EXPECT_EQ(ThemeNexus(), nullptr);
}

}  // namespace
}  // namespace mosaro
