// The visual-styles helper: binds the library from the system directory, survives theme changes.
#include <gtest/gtest.h>

#include "classlib/win32/SystemLibrary.h"
#include "imaging/win32/ThemeNexus.h"

namespace mosaro {
namespace {

// What the helper should find, asked of the system directly: whether the system's visual-styles
// library has every entry the helper needs, and whether the application is themed.
struct TSystemStyles {
    bool Bindable = false;
    bool Themed = false;
};

TSystemStyles AskTheSystem() {
    TSystemStyles s;
    HMODULE library = LoadSystemLibrary(L"uxtheme.dll");
    if (!library) return s;
    s.Bindable = true;
    for (const char* name : {"OpenThemeData", "CloseThemeData", "IsThemeActive", "IsAppThemed", "EnableTheming"})
        s.Bindable = s.Bindable && GetProcAddress(library, name) != nullptr;
    using BoolFn = BOOL(WINAPI*)();
    const auto appThemed = reinterpret_cast<BoolFn>(reinterpret_cast<void*>(GetProcAddress(library, "IsAppThemed")));
    const auto themeActive = reinterpret_cast<BoolFn>(reinterpret_cast<void*>(GetProcAddress(library, "IsThemeActive")));
    s.Themed = s.Bindable && appThemed() && themeActive();
    FreeLibrary(library);
    return s;
}

TEST(ThemeNexus, BindsAndRebindsOnThemeChange) {
    const TSystemStyles system = AskTheSystem();
    StartThemeNexus();
    TThemeNexus* nexus = ThemeNexus();
    ASSERT_NE(nexus, nullptr);
    ASSERT_NE(nexus->Window(), nullptr);
    EXPECT_EQ(nexus->Loaded(), system.Bindable);
    EXPECT_EQ(nexus->HandlesOpen(), system.Themed);
    // A theme change frees everything and binds it again from scratch.
    SendMessageA(nexus->Window(), 0x031A, 0, 0);  // WM_THEMECHANGED
    EXPECT_EQ(nexus->Loaded(), system.Bindable);
    EXPECT_EQ(nexus->HandlesOpen(), system.Themed);
    StartThemeNexus();  // one instance only
    EXPECT_EQ(ThemeNexus(), nexus);
    StopThemeNexus();
    EXPECT_EQ(ThemeNexus(), nullptr);
}

}  // namespace
}  // namespace mosaro
