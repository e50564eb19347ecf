/*
 * Tests the color name registry and the reading of color text. The fixture registers two names
 * before each test and unregisters them after, so no test's names leak into the next. Name lookups
 * ignore case, while a reverse lookup returns the registered spelling. StringToColor accepts a
 * name, a signed decimal, or a $ or 0x hex value that fits in 32 bits, and leaves its output
 * untouched on failure.
 */
#include "classlib/ColorNames.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaro {
namespace {

class ColorNames : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterColorName("clMoneyGreen", 0xC0DCC0);
        RegisterColorName("clSkyBlue", 0xF0CAA6);
    }
    void TearDown() override {
        UnregisterColorName("clMoneyGreen");
        UnregisterColorName("clSkyBlue");
    }
};

TEST_F(ColorNames, NamesAreFoundInAnyCaseBothWays) {
    TColor color = 0;
    EXPECT_TRUE(IdentToColor("CLMONEYGREEN", color));
    EXPECT_EQ(color, 0xC0DCC0);
    EXPECT_FALSE(IdentToColor("clCream", color));
    std::string name;
    EXPECT_TRUE(ColorToIdent(0xF0CAA6, name));
    EXPECT_EQ(name, "clSkyBlue");
    EXPECT_FALSE(ColorToIdent(0x123456, name));
}

TEST_F(ColorNames, ANameRegisteredAgainTakesTheNewValueAndUnregisteringRemovesIt) {
    // Registering the lower-case spelling replaces the existing entry's value rather than adding a
    // second name.
    RegisterColorName("clskyblue", 0x010203);
    TColor color = 0;
    ASSERT_TRUE(IdentToColor("clSkyBlue", color));
    EXPECT_EQ(color, 0x010203);
    UnregisterColorName("CLSKYBLUE");
    EXPECT_FALSE(IdentToColor("clSkyBlue", color));
    UnregisterColorName("clSkyBlue");  // not there: nothing
}

TEST_F(ColorNames, TextIsReadAsANameOrANumber) {
    struct Case {
        const char* text;
        bool ok;
        TColor color;
    };
    // Hex values above 0x7FFFFFFF wrap to a negative TColor, so $FFFFFFFF reads as -1. $100000000
    // needs 33 bits and fails, as do decimals outside the signed 32-bit range. Trailing spaces, a
    // leading plus and a sign after $ are all rejected.
    const Case cases[] = {
        {"clMoneyGreen", true, 0xC0DCC0},
        {"255", true, 255},
        {"-2147483633", true, static_cast<TColor>(0x8000000F)},
        {"$00FF00", true, 0x00FF00},
        {"0x1FFFFFFF", true, 0x1FFFFFFF},
        {"$80000005", true, static_cast<TColor>(0x80000005)},
        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"12 ", false, 0},
        {"+5", false, 0},
        {"$-1", false, 0},
        {"clNowhere", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TColor color = 7;
        EXPECT_EQ(StringToColor(c.text, color), c.ok);
        EXPECT_EQ(color, c.ok ? c.color : 7);  // untouched when not read
    }
}

}  // namespace
}  // namespace mosaro
