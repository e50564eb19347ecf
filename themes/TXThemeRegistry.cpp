/*
 * Keeps a name-to-factory list of themes and shares one counted instance per name. AcquireTheme
 * finds an entry by case-insensitive name, makes the instance at the first hold and raises the
 * count. ReleaseTheme finds the entry by instance pointer and frees the instance when the count
 * reaches 0. ClearThemeRegistry drops every entry at shut-down.
 */
#include "themes/TXThemeRegistry.h"

#include <utility>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

namespace {

struct TThemeEntry {
    std::string Name;
    TTXThemeFactory Factory;
    // Present exactly while RefCount is above 0.
    std::unique_ptr<TTXTheme> Instance;  // nil while nobody holds the theme
    int RefCount = 0;
};

std::vector<TThemeEntry>& Entries() {
    // A function-local static, created at its first use.
    static std::vector<TThemeEntry> entries;
    return entries;
}

// Only ASCII letters fold, so non-ASCII bytes must match exactly.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "Toolbar" and "TOOLBAR" are the same name; names of different lengths never are.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace

void RegisterTheme(const std::string& name, TTXThemeFactory factory) {
    if (name.empty() || name.size() > 255 || !factory) throw Exception("Cannot register theme");
    // The duplicate check ignores case, so "toolbar" is refused after "Toolbar".
    if (FindThemeIndex(name) >= 0) throw Exception("Theme " + name + " is already registered");
    Entries().push_back({name, std::move(factory), nullptr, 0});
}

int FindThemeIndex(const std::string& name) {
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (SameText(entries[i].Name, name)) return static_cast<int>(i);
    return -1;
}

bool IsThemeRegistered(const std::string& name) { return FindThemeIndex(name) >= 0; }

int ThemeCount() { return static_cast<int>(Entries().size()); }

// An out-of-range index throws std::out_of_range from at().
std::string ThemeName(int index) { return Entries().at(static_cast<std::size_t>(index)).Name; }

TTXTheme& AcquireTheme(const std::string& name) {
    const int index = FindThemeIndex(name);
    if (index < 0) throw Exception("Unknown theme " + name);
    // The factory may run anything (it registers the theme as a listener): look the entry up by
    // index again afterwards rather than keep a reference into the array.
    if (Entries()[static_cast<std::size_t>(index)].RefCount == 0) {
        // The factory and name are copied because the factory may grow the vector and move its
        // elements.
        TTXThemeFactory factory = Entries()[static_cast<std::size_t>(index)].Factory;
        const std::string entryName = Entries()[static_cast<std::size_t>(index)].Name;
        std::unique_ptr<TTXTheme> instance = factory(entryName);
        // A null result throws before anything is stored, so RefCount stays 0 and no instance is
        // kept.
        if (!instance) throw Exception("Cannot create theme " + entryName);
        Entries()[static_cast<std::size_t>(index)].Instance = std::move(instance);
    }
    TThemeEntry& entry = Entries()[static_cast<std::size_t>(index)];
    ++entry.RefCount;
    return *entry.Instance;
}

void ReleaseTheme(TTXTheme*& theme) {
    if (theme) {
        for (TThemeEntry& entry : Entries()) {
            if (entry.Instance.get() != theme) continue;
            if (entry.RefCount < 1) throw Exception("Cannot release theme " + entry.Name);
            if (--entry.RefCount == 0) {
                // The instance leaves the entry before its destructor runs, so the entry is
                // already empty if that destructor looks at the registry.
                std::unique_ptr<TTXTheme> instance = std::move(entry.Instance);
                theme = nullptr;
                instance.reset();
            }
            return;
        }
    }
    // Reached for a nil theme or a pointer that no entry owns.
    throw Exception("Cannot release theme");
}

int ThemeRefCount(const std::string& name) {
    const int index = FindThemeIndex(name);
    return index < 0 ? 0 : Entries()[static_cast<std::size_t>(index)].RefCount;
}

void ClearThemeRegistry() {
    // Instances first (a theme's destructor may look at the registry), then the entries.
    std::vector<TThemeEntry> entries = std::move(Entries());
    // Puts the moved-from vector into a known empty state before any destructor runs.
    Entries().clear();
    for (TThemeEntry& entry : entries) entry.Instance.reset();
}

}  // namespace mosaro
