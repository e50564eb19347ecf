/*
 * Keeps one process-wide binding of the visual-styles library: a module handle and a table of
 * entry points looked up by the names in kNames. Loading, lookup and freeing go through the
 * installed IUxThemeLibrary. When none is installed it falls back to a headless one that loads
 * nothing, so LoadUxTheme fails and every entry stays null. The binding and the installed pointer
 * are plain namespace-level globals.
 */
#include "themes/UxTheme.h"

namespace mosaro {

namespace {

// Indexed by TUxEntry's value, so this array and the enum must list the same entries in the same
// order.
constexpr std::array<const char*, kUxEntryCount> kNames = {
    "OpenThemeData",
    "CloseThemeData",
    "DrawThemeBackground",
    "DrawThemeText",
    "GetThemeBackgroundContentRect",
    "GetThemePartSize",
    "GetThemeTextExtent",
    "GetThemeTextMetrics",
    "GetThemeBackgroundRegion",
    "HitTestThemeBackground",
    "DrawThemeEdge",
    "DrawThemeIcon",
    "IsThemePartDefined",
    "IsThemeBackgroundPartiallyTransparent",
    "GetThemeColor",
    "GetThemeMetric",
    "GetThemeString",
    "GetThemeBool",
    "GetThemeInt",
    "GetThemeEnumValue",
    "GetThemePosition",
    "GetThemeFont",
    "GetThemeRect",
    "GetThemeMargins",
    "GetThemeIntList",
    "GetThemePropertyOrigin",
    "SetWindowTheme",
    "GetThemeFilename",
    "GetThemeSysColor",
    "GetThemeSysColorBrush",
    "GetThemeSysBool",
    "GetThemeSysSize",
    "GetThemeSysFont",
    "GetThemeSysString",
    "GetThemeSysInt",
    "IsThemeActive",
    "IsAppThemed",
    "GetWindowTheme",
    "EnableThemeDialogTexture",
    "IsThemeDialogTextureEnabled",
    "GetThemeAppProperties",
    "SetThemeAppProperties",
    "GetCurrentThemeName",
    "GetThemeDocumentationProperty",
    "DrawThemeParentBackground",
    "EnableTheming",
};

class THeadlessUxThemeLibrary final : public IUxThemeLibrary {
public:
    // Every call yields nothing; with no module, LoadUxTheme reports false and leaves the binding
    // empty.
    void* Load() override { return nullptr; }
    void* Entry(void*, const char*) override { return nullptr; }
    void Free(void*) override {}
    int CallBool(void*) override { return 0; }
};

// Null means the headless library is in use.
IUxThemeLibrary* installed = nullptr;

struct TBinding {
    void* Module = nullptr;
    // Value-initialised, so each entry is null until it is bound.
    std::array<void*, kUxEntryCount> Entries{};
};

TBinding binding;

}  // namespace

const char* UxEntryName(TUxEntry entry) { return kNames[static_cast<std::size_t>(entry)]; }

IUxThemeLibrary& HeadlessUxThemeLibrary() {
    static THeadlessUxThemeLibrary library;
    return library;
}

IUxThemeLibrary& UxThemeLibrary() { return installed ? *installed : HeadlessUxThemeLibrary(); }

IUxThemeLibrary* SetUxThemeLibrary(IUxThemeLibrary* library) {
    // Returns the headless library rather than null when none was installed, so a caller can
    // reinstall exactly what it got back.
    IUxThemeLibrary* previous = installed ? installed : &HeadlessUxThemeLibrary();
    installed = library;
    return previous;
}

bool LoadUxTheme() {
    // When already loaded, the entries stay as bound, even if another library has been installed
    // since.
    if (binding.Module) return true;
    IUxThemeLibrary& library = UxThemeLibrary();
    void* module = library.Load();
    if (!module) return false;
    binding.Module = module;
    // Every name is looked up. A missing entry is stored as null and is not treated as a failure.
    for (std::size_t i = 0; i < kUxEntryCount; ++i) binding.Entries[i] = library.Entry(module, kNames[i]);
    return true;
}

void FreeUxTheme() {
    if (!binding.Module) return;
    void* module = binding.Module;
    // The binding is cleared before Free, so the handle and the entries already read null once the
    // module is released.
    binding = {};
    UxThemeLibrary().Free(module);
}

bool UxThemeInUse() {
    if (!binding.Module) return false;
    void* isAppThemed = UxThemeEntry(TUxEntry::IsAppThemed);
    void* isThemeActive = UxThemeEntry(TUxEntry::IsThemeActive);
    IUxThemeLibrary& library = UxThemeLibrary();
    // Short-circuits: IsThemeActive is called only when IsAppThemed is bound and answers non-zero.
    // A missing entry gives false.
    return isAppThemed && library.CallBool(isAppThemed) != 0 && isThemeActive && library.CallBool(isThemeActive) != 0;
}

void* UxThemeLibraryHandle() { return binding.Module; }

void* UxThemeEntry(TUxEntry entry) { return binding.Entries[static_cast<std::size_t>(entry)]; }

}  // namespace mosaro
