/*
 * Tests the accelerator-text helpers: "&&" stands for a literal ampersand, and the first single
 * "&" marks the accelerator. Every helper takes a lead-byte rule, so in a double-byte code page
 * the second byte of a character is never read as "&" or ":". When no rule is passed, the rule
 * installed in the system-setting fakes is used. The remaining tests cover the rounding division
 * and the pointer-list helpers.
 */
#include <gtest/gtest.h>

#include "tests/toolbars/FakeTBPlatform.h"
#include "toolbars/TBText.h"

namespace mosaro {
namespace {

// A rule with no lead bytes treats every byte as a character of its own.
bool NoLead(uint8_t) { return false; }
// The lead bytes of the Japanese double-byte code page.
bool Cp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// One row gives the input, the text with accelerator marks removed, the accelerator character
// ('\0' for none), and the text with trailing punctuation removed.
struct TextCase {
    const char* in;
    const char* stripped;
    char accel;
    const char* punctuation;
};

// In "A&&&B", the "&&" becomes "&" and "&B" marks B. A trailing lone "&" is dropped with no
// accelerator. Only one trailing "..." or ":" is removed, so "a:..." keeps its colon, and ".." is
// not stripped. The last check requires that escaping and then stripping gives back the input.
TEST(TBText, AcceleratorAndPunctuationTable) {
    const TextCase cases[] = {
        {"&&Save As", "&Save As", '\0', "&&Save As"},
        {"Sa&ve", "Save", 'v', "Sa&ve"},
        {"A&&&B", "A&B", 'B', "A&&&B"},
        {"end&", "end", '\0', "end&"},
        {"&&a&b", "&ab", 'b', "&&a&b"},
        {"a&&", "a&", '\0', "a&&"},
        {"", "", '\0', ""},
        {"Open...", "Open...", '\0', "Open"},
        {"Name:", "Name:", '\0', "Name"},
        {"a:...", "a:...", '\0', "a:"},
        {"&Print:", "Print:", 'P', "&Print"},
        {"..", "..", '\0', ".."},
        {"&", "", '\0', "&"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StripAccelChars(c.in, NoLead), c.stripped);
        EXPECT_EQ(FindAccelChar(c.in, NoLead), c.accel);
        EXPECT_EQ(StripTrailingPunctuation(c.in, NoLead), c.punctuation);
        EXPECT_EQ(StripAccelChars(EscapeAmpersands(c.in, NoLead), NoLead), c.in);
    }
}

TEST(TBText, DoubleByteCharactersKeepTheirSecondByte) {
    // 0x81 0x26 is one character whose second byte is "&"; 0x83 0x3A one ending in ":".
    const std::string dbcsAmp = "\x81&x";
    // Under Cp932Lead, 0x81 takes the "&" as its second byte, so nothing is stripped, found or
    // escaped. Without the rule, the "&" marks the x.
    EXPECT_EQ(StripAccelChars(dbcsAmp, Cp932Lead), dbcsAmp);
    EXPECT_EQ(StripAccelChars(dbcsAmp, NoLead), "\x81x");
    EXPECT_EQ(FindAccelChar(dbcsAmp, Cp932Lead), '\0');
    EXPECT_EQ(EscapeAmpersands(dbcsAmp, Cp932Lead), dbcsAmp);
    EXPECT_EQ(StripTrailingPunctuation("\x83:", Cp932Lead), "\x83:");
    EXPECT_EQ(StripTrailingPunctuation("\x83:", NoLead), "\x83");
    // A lead byte at the very end stands alone.
    EXPECT_EQ(StripAccelChars("&a\x81", Cp932Lead), "a\x81");
}

TEST(TBText, TheInstalledLeadByteRuleIsUsedByDefault) {
    testing::ScopedTBFakes fakes;
    fakes.settings.leadByte = Cp932Lead;
    EXPECT_EQ(StripAccelChars("\x81&x"), "\x81&x");
    // A null installed rule behaves like NoLead.
    fakes.settings.leadByte = nullptr;
    EXPECT_EQ(StripAccelChars("\x81&x"), "\x81x");
}

// Every byte value, in every position of short strings, with both rules: the routines never read
// past the text, and stripping what was escaped gives the text back.
TEST(TBText, EveryByteValue) {
    // That is 2 rules × 256 first bytes × 8 second bytes × 4 string shapes. A lead byte in the
    // last position exercises the end-of-text handling.
    for (TLeadByteRule rule : {NoLead, Cp932Lead}) {
        for (int a = 0; a < 256; ++a) {
            for (int b : {0, int('&'), int(':'), int('.'), int('x'), 0x81, 0xE0, 0xFF}) {
                for (const std::string& s : {std::string(1, char(a)), std::string{char(a), char(b)},
                                             std::string{char(b), char(a), '&'}, std::string{'&', char(a), char(b), ':'}}) {
                    EXPECT_EQ(StripAccelChars(EscapeAmpersands(s, rule), rule), s);
                    const std::string stripped = StripAccelChars(s, rule);
                    EXPECT_LE(stripped.size(), s.size());
                    const int i = FindAccelCharIndex(s, rule);
                    // FindAccelCharIndex must stay below the text length; the test does not fix a
                    // value for "none".
                    EXPECT_LT(i, static_cast<int>(s.size()));
                    EXPECT_LE(StripTrailingPunctuation(s, rule).size(), s.size());
                }
            }
        }
    }
}

TEST(TBText, DivRoundUp) {
    // The magnitude is rounded up and the sign follows the quotient: 7/2 gives 4, -7/2 gives -4,
    // 7/-2 gives -4, and 26/3 gives 9.
    struct Case { int x, y, div; } divs[] = {{7, 2, 4}, {6, 2, 3}, {-7, 2, -4}, {7, -2, -4}, {-6, 3, -2}, {0, 5, 0}, {26, 3, 9}};
    for (auto c : divs) EXPECT_EQ(DivRoundUp(c.x, c.y), c.div) << c.x << "/" << c.y;
}

TEST(TBText, ListHelpers) {
    int a = 1, b = 2;
    std::vector<int*> list;
    EXPECT_TRUE(AddToList(list, &a));
    // Adding a pointer that is already in the list returns false and leaves the list unchanged.
    EXPECT_FALSE(AddToList(list, &a));
    EXPECT_TRUE(AddToFrontOfList(list, &b));
    EXPECT_EQ(list, (std::vector<int*>{&b, &a}));
    RemoveFromList(list, &b);
    RemoveFromList(list, &a);
    EXPECT_TRUE(list.empty());
    // Removing the last item also releases the list's storage.
    EXPECT_EQ(list.capacity(), 0u);
    // Sorting with extra data (here: which way), equal items keeping their order.
    int v[5] = {3, 1, 2, 1, 3};
    std::vector<int*> items;
    for (int& x : v) items.push_back(&x);
    // Passing -1 as the extra data reverses the comparison, giving descending order. Equal values
    // keep their input order: v[0] comes before v[4], and v[1] before v[3].
    ListSortEx(items, [](int* p, int* q, int sign) { return sign * (*p - *q); }, -1);
    EXPECT_EQ(items, (std::vector<int*>{&v[0], &v[4], &v[2], &v[1], &v[3]}));
}

}  // namespace
}  // namespace mosaro
