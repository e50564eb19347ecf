// The visual-styles binding over a fake library: what is loaded, bound, called and freed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "themes/UxTheme.h"

namespace mosaro {
namespace {

// Puts itself in place as the visual-styles library for its lifetime. On destruction it frees the
// binding before restoring the previous library, so the next test starts unloaded.
class FakeUxThemeLibrary final : public IUxThemeLibrary {
public:
    FakeUxThemeLibrary() : previous_(SetUxThemeLibrary(this)) {}
    ~FakeUxThemeLibrary() override {
        FreeUxTheme();
        SetUxThemeLibrary(previous_);
    }
    FakeUxThemeLibrary(const FakeUxThemeLibrary&) = delete;
    FakeUxThemeLibrary& operator=(const FakeUxThemeLibrary&) = delete;

    // Counts every load; only a present library gives a module, whose address the other calls
    // check.
    void* Load() override {
        ++Loads;
        return Present ? &module_ : nullptr;
    }
    // Records each name in the order asked. A name in Missing binds to null; any other gets its
    // own slot in entries_, and the slot's address stands for that entry.
    void* Entry(void* module, const char* name) override {
        EXPECT_EQ(module, &module_);
        Bound.push_back(name);
        if (Missing.count(name)) return nullptr;
        return &entries_[name];
    }
    void Free(void* module) override {
        EXPECT_EQ(module, &module_);
        ++Frees;
    }
    // Maps the entry address back to its name by searching the slots, logs the call and returns
    // the configured answer. Map nodes keep their addresses as slots are added, so earlier entries
    // stay valid.
    int CallBool(void* entry) override {
        for (auto& [name, slot] : entries_)
            if (&slot == entry) {
                Calls.push_back(name);
                return Answers[name];
            }
        ADD_FAILURE() << "called an entry that was never bound";
        return 0;
    }
    void* Module() { return &module_; }

    bool Present = true;
    std::set<std::string> Missing;
    // By default both queries answer 1, so styles count as in use.
    std::map<std::string, int> Answers{{"IsAppThemed", 1}, {"IsThemeActive", 1}};
    int Loads = 0, Frees = 0;
    std::vector<std::string> Bound, Calls;

private:
    IUxThemeLibrary* previous_;
    char module_ = 0;
    std::map<std::string, char> entries_;
};

// True only when every entry index from 0 below kUxEntryCount is unbound.
bool AllEntriesNil() {
    for (std::size_t i = 0; i < kUxEntryCount; ++i)
        if (UxThemeEntry(static_cast<TUxEntry>(i))) return false;
    return true;
}

TEST(UxTheme, WithoutTheLibraryNothingIsBoundOrCalled) {
    FakeUxThemeLibrary library;
    library.Present = false;
    // Without a module no entry is bound, and the later free never reaches the library.
    EXPECT_FALSE(LoadUxTheme());
    EXPECT_EQ(UxThemeLibraryHandle(), nullptr);
    EXPECT_TRUE(AllEntriesNil());
    EXPECT_FALSE(UxThemeInUse());
    EXPECT_TRUE(library.Bound.empty());
    EXPECT_TRUE(library.Calls.empty());
    FreeUxTheme();
    EXPECT_EQ(library.Frees, 0);
}

// A missing entry does not fail the load; only that entry stays nil.
TEST(UxTheme, LoadingBindsEveryEntryByNameInOrderOnce) {
    FakeUxThemeLibrary library;
    library.Missing = {"GetThemeSysInt"};
    ASSERT_TRUE(LoadUxTheme());
    EXPECT_EQ(UxThemeLibraryHandle(), library.Module());
    ASSERT_EQ(library.Bound.size(), kUxEntryCount);
    EXPECT_EQ(library.Bound.front(), "OpenThemeData");
    EXPECT_EQ(library.Bound[23], "GetThemeMargins");
    EXPECT_EQ(library.Bound.back(), "EnableTheming");
    for (std::size_t i = 0; i < kUxEntryCount; ++i) {
        const auto entry = static_cast<TUxEntry>(i);
        EXPECT_EQ(library.Bound[i], UxEntryName(entry));
        // only the missing entry is nil
        EXPECT_EQ(UxThemeEntry(entry) == nullptr, library.Bound[i] == "GetThemeSysInt") << library.Bound[i];
    }
    // A load while already loaded neither loads again nor binds again.
    EXPECT_TRUE(LoadUxTheme());  // a second load changes nothing
    EXPECT_EQ(library.Loads, 1);
    EXPECT_EQ(library.Bound.size(), kUxEntryCount);
}

TEST(UxTheme, FreeingClearsEverythingAndALoadBindsAfresh) {
    FakeUxThemeLibrary library;
    ASSERT_TRUE(LoadUxTheme());
    FreeUxTheme();
    EXPECT_EQ(library.Frees, 1);
    EXPECT_EQ(UxThemeLibraryHandle(), nullptr);
    EXPECT_TRUE(AllEntriesNil());
    EXPECT_FALSE(UxThemeInUse());
    // A second free after the first does nothing.
    FreeUxTheme();
    EXPECT_EQ(library.Frees, 1);
    library.Missing = {"OpenThemeData"};
    // After a free, loading starts over, so the new Missing set takes effect.
    ASSERT_TRUE(LoadUxTheme());
    EXPECT_EQ(library.Loads, 2);
    EXPECT_EQ(UxThemeEntry(TUxEntry::OpenThemeData), nullptr);
    EXPECT_NE(UxThemeEntry(TUxEntry::CloseThemeData), nullptr);
}

// IsThemeActive is asked only after IsAppThemed answers nonzero; a zero there ends the check with
// one call.
TEST(UxTheme, InUseAsksIsAppThemedFirstAndIsThemeActiveOnlyThen) {
    struct TCase {
        int AppThemed, ThemeActive;
        bool InUse;
        std::vector<std::string> Calls;
    };
    const TCase cases[] = {
        {1, 1, true, {"IsAppThemed", "IsThemeActive"}},
        {1, 0, false, {"IsAppThemed", "IsThemeActive"}},
        {0, 1, false, {"IsAppThemed"}},
        {0, 0, false, {"IsAppThemed"}},
    };
    for (const TCase& c : cases) {
        // A fresh fake for each case: the previous one's destructor freed the binding, so each
        // case starts unloaded and asks nothing before its load.
        FakeUxThemeLibrary library;
        library.Answers = {{"IsAppThemed", c.AppThemed}, {"IsThemeActive", c.ThemeActive}};
        EXPECT_FALSE(UxThemeInUse());  // not loaded: nothing asked
        EXPECT_TRUE(library.Calls.empty());
        ASSERT_TRUE(LoadUxTheme());
        EXPECT_EQ(UxThemeInUse(), c.InUse) << c.AppThemed << c.ThemeActive;
        EXPECT_EQ(library.Calls, c.Calls) << c.AppThemed << c.ThemeActive;
    }
    FakeUxThemeLibrary library;
    // With IsAppThemed unbound the answer is false without calling anything.
    library.Missing = {"IsAppThemed"};
    ASSERT_TRUE(LoadUxTheme());
    EXPECT_FALSE(UxThemeInUse());
    EXPECT_TRUE(library.Calls.empty());
}

TEST(UxTheme, TheHeadlessLibraryIsMissing) {
    // With no library installed loading fails, and the one in place before is restored at the end.
    IUxThemeLibrary* previous = SetUxThemeLibrary(nullptr);
    EXPECT_FALSE(LoadUxTheme());
    EXPECT_FALSE(UxThemeInUse());
    SetUxThemeLibrary(previous);
}

}  // namespace
}  // namespace mosaro
