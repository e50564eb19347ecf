/*
 * Exercises the theme registry: registering named factories, finding names in any case, and the
 * shared, reference-counted instances handed out by acquire and release. Acquire builds an
 * instance through the factory only when none is held. Every acquire adds to the count, and the
 * last release destroys the instance and sets the caller's pointer to null. Failures surface as
 * the library's Exception carrying a message, except that a factory's own exception passes through
 * unchanged. Live instances join the theme manager's listeners, so the manager has to be running
 * around every test.
 */
#include "themes/TXThemeRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "classlib/Exceptions.h"
#include "tests/themes/NullTheme.h"
#include "themes/TXThemeManager.h"

namespace mosaro {
namespace {

// The registry empty at start and at end, with the manager running (themes join its listeners).
class ThemeRegistry : public ::testing::Test {
protected:
    void SetUp() override { StartThemeManager(); }
    void TearDown() override { StopThemeManager(); }
};

// Gives the message of a library Exception thrown by f, or an empty string when f returns
// normally; any other exception type passes out of the helper.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST_F(ThemeRegistry, RegisteringRejectsBadAndDuplicateNamesAndChangesNothing) {
    RegisterTheme("Default", ThemeFactory<TNullTheme>());
    struct Case {
        std::string name;
        bool factory;
        std::string error;
    };
    // An empty name, a null factory and a 256-character name all fail with one message. Duplicates
    // differing only in case are refused, and the message quotes the name as given.
    const Case cases[] = {
        {"", true, "Cannot register theme"},
        {"Stripes", false, "Cannot register theme"},
        {std::string(256, 'x'), true, "Cannot register theme"},
        {"default", true, "Theme default is already registered"},
        {"DEFAULT", true, "Theme DEFAULT is already registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        EXPECT_EQ(ErrorOf([&] { RegisterTheme(c.name, c.factory ? ThemeFactory<TNullTheme>() : nullptr); }), c.error);
        // A refused registration leaves the registry as it was, still holding only "Default".
        EXPECT_EQ(ThemeCount(), 1);
    }
    // 255 characters is the longest name accepted.
    RegisterTheme(std::string(255, 'x'), ThemeFactory<TNullTheme>());
    EXPECT_EQ(ThemeCount(), 2);
}

TEST_F(ThemeRegistry, NamesAreFoundInAnyCaseInRegistrationOrder) {
    RegisterTheme("Default", ThemeFactory<TNullTheme>());
    RegisterTheme("OfficeXP", ThemeFactory<TNullTheme>());
    // Indices follow registration order and lookup ignores case; an unknown name gives -1.
    EXPECT_EQ(FindThemeIndex("officexp"), 1);
    EXPECT_EQ(FindThemeIndex("DEFAULT"), 0);
    EXPECT_EQ(FindThemeIndex("Stripes"), -1);
    EXPECT_TRUE(IsThemeRegistered("OFFICEXP"));
    EXPECT_FALSE(IsThemeRegistered("Office"));
    EXPECT_EQ(ThemeName(1), "OfficeXP");
}

TEST_F(ThemeRegistry, AcquireInAnyCaseGivesTheRegisteredNameAndOneSharedInstance) {
    RegisterTheme("OfficeXP", ThemeFactory<TNullTheme>());
    // Both acquires return the same instance and count twice; it keeps the registered spelling of
    // its name, not the one asked for.
    TTXTheme* a = &AcquireTheme("OFFICEXP");
    TTXTheme* b = &AcquireTheme("officexp");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Name(), "OfficeXP");
    EXPECT_EQ(ThemeRefCount("OfficeXP"), 2);
    ReleaseTheme(b);
    ReleaseTheme(a);
}

TEST_F(ThemeRegistry, TheLastReleaseFreesTheInstanceAndClearsTheVariable) {
    int made = 0;
    RegisterTheme("Default", [&made](const std::string& name) {
        ++made;
        return std::make_unique<TNullTheme>(name);
    });
    TTXTheme* first = &AcquireTheme("Default");
    TTXTheme* second = &AcquireTheme("Default");
    TTXTheme* const instance = first;
    // ReleaseTheme takes the pointer by reference: while another holder remains it leaves the
    // pointer alone, and only the last release sets it to null.
    ReleaseTheme(first);
    EXPECT_EQ(first, instance);  // still held by the second acquire
    EXPECT_EQ(ThemeRefCount("Default"), 1);
    ReleaseTheme(second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(ThemeRefCount("Default"), 0);
    EXPECT_EQ(made, 1);
    // With no instance held, the next acquire calls the factory again.
    TTXTheme* again = &AcquireTheme("Default");  // a new instance for a new holder
    EXPECT_EQ(made, 2);
    ReleaseTheme(again);
}

TEST_F(ThemeRegistry, AcquireAndReleaseErrors) {
    RegisterTheme("Default", ThemeFactory<TNullTheme>());
    EXPECT_EQ(ErrorOf([] { AcquireTheme("Stripes"); }), "Unknown theme Stripes");
    TNullTheme foreign("Default");
    TTXTheme* theme = &foreign;
    // A theme the registry did not make cannot be released, and the caller's pointer is left as it
    // was.
    EXPECT_EQ(ErrorOf([&] { ReleaseTheme(theme); }), "Cannot release theme");
    EXPECT_EQ(theme, &foreign);
    // Nil never matches an entry without an instance.
    TTXTheme* none = nullptr;
    EXPECT_EQ(ErrorOf([&] { ReleaseTheme(none); }), "Cannot release theme");
    EXPECT_EQ(ThemeRefCount("Default"), 0);
}

TEST_F(ThemeRegistry, AFactoryThatThrowsLeavesTheEntryWithoutAnInstance) {
    bool fail = true;
    // The factory's exception reaches the caller as it was thrown, no holder is counted, and a
    // later acquire retries the factory.
    RegisterTheme("Default", [&fail](const std::string& name) -> std::unique_ptr<TTXTheme> {
        if (fail) throw std::runtime_error("no glyphs");
        return std::make_unique<TNullTheme>(name);
    });
    EXPECT_THROW(AcquireTheme("Default"), std::runtime_error);
    EXPECT_EQ(ThemeRefCount("Default"), 0);
    fail = false;
    TTXTheme* theme = &AcquireTheme("Default");
    EXPECT_EQ(ThemeRefCount("Default"), 1);
    ReleaseTheme(theme);
    EXPECT_EQ(theme, nullptr);
}

TEST_F(ThemeRegistry, ThemesListenToTheManagerWhileTheyLive) {
    RegisterTheme("Default", ThemeFactory<TNullTheme>());
    TTXTheme* theme = &AcquireTheme("Default");
    // The acquired theme is the manager's only listener.
    EXPECT_EQ(ThemeManager()->ListenerCount(), 1u);
    ThemeManager()->NotifyAll();
    const auto& heard = static_cast<TNullTheme*>(theme)->Heard;
    // NotifyAll sends three messages, the middle one being the system-change message with the
    // parameters code.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].Msg, kTXSysChangeMessage);
    EXPECT_EQ(heard[1].WParam, tscSysParams);
    ReleaseTheme(theme);
    EXPECT_EQ(ThemeManager()->ListenerCount(), 0u);
}

// Runs without the fixture because StopThemeManager here ends the test itself: it destroys the
// still-held instance without a release and empties the registry.
TEST(ThemeRegistryLifetime, StoppingTheThemesFreesHeldInstancesAndEmptiesTheRegistry) {
    StartThemeManager();
    RegisterTheme("Default", ThemeFactory<TNullTheme>());
    AcquireTheme("Default");
    StopThemeManager();
    EXPECT_EQ(ThemeCount(), 0);
    EXPECT_EQ(ThemeManager(), nullptr);
}

}  // namespace
}  // namespace mosaro
