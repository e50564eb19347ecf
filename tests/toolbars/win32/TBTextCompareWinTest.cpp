// The system's comparison of captions with typed letters: the locale's own code page decides which
// bytes are capitals and small letters of one another.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "toolbars/TBSettings.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {
namespace {

constexpr unsigned long kRussian = 0x0419;  // code page 1251
constexpr unsigned long kEnglish = 0x0409;  // code page 1252

TEST(TBTextCompareWin, TheLocalesCodePagePairsTheLetters) {
    const struct {
        unsigned long locale;
        std::string a, b;
        bool same;
    } cases[] = {
        {kRussian, "\xD7", "\xF7", true},   // Ч ч
        {kRussian, "\xDF", "\xFF", true},   // Я я
        {kRussian, "\xA8", "\xB8", true},   // Ё ё
        {kRussian, "\xD7", "\xDF", false},  // Ч Я
        {kEnglish, "\xD7", "\xF7", false},  // × ÷
        {kEnglish, "\xC0", "\xE0", true},   // À à
        {kEnglish, "s", "S", true},
        {kEnglish, "s", "t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.locale) + " " + std::to_string(static_cast<uint8_t>(c.a[0])) + " " +
                     std::to_string(static_cast<uint8_t>(c.b[0])));
        EXPECT_EQ(SameTextIgnoreCaseIn(c.locale, c.a, c.b), c.same);
    }
    // The settings compare in the user's locale: plain letters pair whatever it is.
    EXPECT_TRUE(WindowsTBSysSettings().SameTextIgnoreCase("f", "F"));
    EXPECT_FALSE(WindowsTBSysSettings().SameTextIgnoreCase("f", "g"));
}

}  // namespace
}  // namespace mosaro
