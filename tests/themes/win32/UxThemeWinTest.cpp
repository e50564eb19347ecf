// The visual-styles binding on the system: "uxtheme.dll" comes from the system directory, the
// entries the themes call are bound with their published signatures, and a free unloads it.
#include <gtest/gtest.h>
#include <windows.h>

#include "themes/UxTheme.h"
#include "themes/win32/UxThemeCalls.h"

using namespace mosaro;

namespace {

TEST(UxThemeWin, LoadsFromTheSystemDirectoryAndBindsTheEntriesInUse) {
    ASSERT_TRUE(LoadUxTheme());
    HMODULE module = static_cast<HMODULE>(UxThemeLibraryHandle());
    ASSERT_NE(module, nullptr);
    wchar_t path[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(_wcsnicmp(path, system, n), 0);
    for (TUxEntry e : {TUxEntry::OpenThemeData, TUxEntry::CloseThemeData, TUxEntry::DrawThemeBackground,
                       TUxEntry::GetThemeBackgroundContentRect, TUxEntry::GetThemePartSize,
                       TUxEntry::GetThemeBackgroundRegion, TUxEntry::GetThemeColor, TUxEntry::GetThemeMargins,
                       TUxEntry::IsAppThemed, TUxEntry::IsThemeActive, TUxEntry::DrawThemeParentBackground})
        EXPECT_NE(UxThemeEntry(e), nullptr) << UxEntryName(e);
    // a theme's data through the typed entries
    if (UxThemeInUse()) {
        const auto open = UxThemeFunc<TUxEntry::OpenThemeData>();
        const auto close = UxThemeFunc<TUxEntry::CloseThemeData>();
        const auto color = UxThemeFunc<TUxEntry::GetThemeColor>();
        HTHEME theme = open(nullptr, L"TOOLBAR");
        ASSERT_NE(theme, nullptr);
        COLORREF fill = CLR_INVALID;
        EXPECT_EQ(color(theme, 0, 0, 3802 /* fill colour */, &fill), S_OK);
        EXPECT_NE(fill, CLR_INVALID);
        close(theme);
    }

    FreeUxTheme();
    EXPECT_EQ(UxThemeLibraryHandle(), nullptr);
    EXPECT_EQ(UxThemeFunc<TUxEntry::OpenThemeData>(), nullptr);
    EXPECT_FALSE(UxThemeInUse());
    ASSERT_TRUE(LoadUxTheme());  // and again
    EXPECT_NE(UxThemeEntry(TUxEntry::OpenThemeData), nullptr);
    FreeUxTheme();
}

}  // namespace
