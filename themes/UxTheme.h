// The binding of the visual-styles library: never linked at load time, loaded on demand, its
// entry points bound by name into a table (each nil while unloaded or when the library lacks it),
// and unloaded again. The theme manager loads it on every refresh of the system parameters and
// frees it before; the themes call through the bound entries (win32/UxThemeCalls.h gives them
// their published signatures) and never keep a copy past FreeUxTheme.
//
// The library comes through IUxThemeLibrary. Windows: "uxtheme.dll" from the system directory
// only, installed by InstallThemesWindowsPlatform (win32/). Headless: HeadlessUxThemeLibrary()
// (no library), in use until a program installs another.
#pragma once

#include <array>
#include <cstddef>

namespace mosaro {

// The entry points, in the order they are bound.
enum class TUxEntry {
    OpenThemeData,
    CloseThemeData,
    DrawThemeBackground,
    DrawThemeText,
    GetThemeBackgroundContentRect,
    GetThemePartSize,
    GetThemeTextExtent,
    GetThemeTextMetrics,
    GetThemeBackgroundRegion,
    HitTestThemeBackground,
    DrawThemeEdge,
    DrawThemeIcon,
    IsThemePartDefined,
    IsThemeBackgroundPartiallyTransparent,
    GetThemeColor,
    GetThemeMetric,
    GetThemeString,
    GetThemeBool,
    GetThemeInt,
    GetThemeEnumValue,
    GetThemePosition,
    GetThemeFont,
    GetThemeRect,
    GetThemeMargins,
    GetThemeIntList,
    GetThemePropertyOrigin,
    SetWindowTheme,
    GetThemeFilename,
    GetThemeSysColor,
    GetThemeSysColorBrush,
    GetThemeSysBool,
    GetThemeSysSize,
    GetThemeSysFont,
    GetThemeSysString,
    GetThemeSysInt,
    IsThemeActive,
    IsAppThemed,
    GetWindowTheme,
    EnableThemeDialogTexture,
    IsThemeDialogTextureEnabled,
    GetThemeAppProperties,
    SetThemeAppProperties,
    GetCurrentThemeName,
    GetThemeDocumentationProperty,
    DrawThemeParentBackground,
    EnableTheming,
};
inline constexpr std::size_t kUxEntryCount = static_cast<std::size_t>(TUxEntry::EnableTheming) + 1;

// The name each entry is bound under.
const char* UxEntryName(TUxEntry entry);

class IUxThemeLibrary {
public:
    virtual ~IUxThemeLibrary() = default;
    // Loads the library; its module handle, or nil when it is missing.
    virtual void* Load() = 0;
    // The entry point Name of Module, or nil.
    virtual void* Entry(void* module, const char* name) = 0;
    virtual void Free(void* module) = 0;
    // Calls a bound entry that takes nothing and returns a BOOL (IsAppThemed, IsThemeActive).
    virtual int CallBool(void* entry) = 0;
};

// The library in use: the one installed last, else the headless one.
IUxThemeLibrary& UxThemeLibrary();
// Installs Library (nullptr: the headless one) and returns the one it replaces. Free the binding
// first: a loaded module belongs to the library that loaded it.
IUxThemeLibrary* SetUxThemeLibrary(IUxThemeLibrary* library);
IUxThemeLibrary& HeadlessUxThemeLibrary();

// Loads the library and binds every entry when not loaded; whether it is loaded. A second call
// while loaded changes nothing.
bool LoadUxTheme();
// Frees the library when loaded; the handle and every entry become nil.
void FreeUxTheme();
// The library is loaded, IsAppThemed answers non-zero and then IsThemeActive does (not called
// when the first fails).
bool UxThemeInUse();
// The module handle, nil while not loaded.
void* UxThemeLibraryHandle();
// The bound entry, nil while not loaded or when the library lacks it.
void* UxThemeEntry(TUxEntry entry);

}  // namespace mosaro
