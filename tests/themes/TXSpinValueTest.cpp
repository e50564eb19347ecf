// Spin values: text to value (the left-to-right calculator, prefixes and postfixes, overflow and
// malformed text refused), value to text, stepping with and without snapping, and the bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "themes/TXSpinValue.h"

namespace mosaro {
namespace {

// Builds a format from only the value type, prefix, postfix and decimal count, with no affixes and
// two decimals by default. Other fields, such as the spacing flags, keep their TTXSpinFormat
// defaults, so a spaced format must set them afterwards.
TTXSpinFormat Format(TTXSpinValueType type, const char* prefix = "", const char* postfix = "", int decimals = 2) {
    TTXSpinFormat f;
    f.ValueType = type;
    f.Prefix = prefix;
    f.Postfix = postfix;
    f.Decimals = decimals;
    return f;
}

// Each case gives the text, the format, whether the text is accepted, and the value it must yield.
// The text is worked left to right without precedence, so "10 - 4 / 2" gives 10 - 4 = 6, then 6 /
// 2 = 3. An integer format refuses "1.5" as written, yet "7/2" is accepted as 3.5. "4000000000"
// passes, while the 64-bit maximum and "4000000000*4000000000" are refused.
TEST(TXSpinValue, Parsing) {
    struct Case {
        std::string text;
        TTXSpinFormat format;
        bool ok;
        double value;
    } cases[] = {
        {"42", Format(svtInteger), true, 42},
        {"  -42\t", Format(svtInteger), true, -42},
        {"+7", Format(svtInteger), true, 7},
        {"1+2*3", Format(svtInteger), true, 9},       // left to right, no precedence
        {"10 - 4 / 2", Format(svtInteger), true, 3},
        {"7/2", Format(svtInteger), true, 3.5},
        {"2.5*2", Format(svtFloat), true, 5},
        {".5+1.", Format(svtFloat), true, 1.5},
        {"FF", Format(svtHex), true, 255},
        {"ff+1", Format(svtHex), true, 256},
        {"-a", Format(svtHex), true, -10},
        {"$10", Format(svtHex, "$"), true, 16},
        {"$ 10 + $2", Format(svtHex, "$"), true, 18},
        {"$-10", Format(svtHex, "$"), true, -16},  // a negative value as it is written
        {"-$10", Format(svtHex, "$"), true, -16},
        {"-$-10", Format(svtHex, "$"), false, 0},
        {"12 px", Format(svtInteger, "", "px"), true, 12},
        {"12PX*2px", Format(svtInteger, "", "px"), true, 24},
        {"w=3 cm", Format(svtFloat, "w=", "cm"), true, 3},
        // Refused: the value stays.
        {"", Format(svtInteger), false, 0},
        {"   ", Format(svtInteger), false, 0},
        {"abc", Format(svtInteger), false, 0},
        {"1.5", Format(svtInteger), false, 0},
        {"10/0", Format(svtInteger), false, 0},
        {"1+", Format(svtInteger), false, 0},
        {"--1", Format(svtInteger), false, 0},
        {"2*-1", Format(svtInteger), false, 0},
        {"1e30", Format(svtInteger), false, 0},
        {"1e3", Format(svtFloat), false, 0},
        {"G", Format(svtHex), false, 0},
        {"12 cm", Format(svtInteger, "", "px"), false, 0},
        // Overflow instead of wrapping.
        {"99999999999999999999", Format(svtInteger), false, 0},
        {"FFFFFFFFFFFFFFFF", Format(svtHex), false, 0},
        {"9223372036854775807", Format(svtInteger), false, 0},
        {"4000000000*4000000000", Format(svtInteger), false, 0},
        {"4000000000", Format(svtInteger), true, 4000000000.0},
        {"1" + std::string(400, '0'), Format(svtFloat), false, 0},
        {"100000000000000000000*1" + std::string(300, '0'), Format(svtFloat), false, 0},
    };
    // The value starts at -1234 so a refused text can be seen to leave it untouched. An accepted
    // text must overwrite it with exactly the expected double, since EXPECT_EQ compares exactly.
    for (const auto& c : cases) {
        double value = -1234;
        EXPECT_EQ(SpinTextToValue(c.text, c.format, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -1234) << c.text;
    }
}

// The spaced format puts a space after the prefix "x" and before the postfix "mm", with one
// decimal. 12.25 is exact in binary, so "12.2" shows a tie going to even. -0.001 prints as "0.00"
// with no minus sign, and 1e300 in an integer format stops at the 64-bit maximum.
TEST(TXSpinValue, Formatting) {
    TTXSpinFormat spaced = Format(svtFloat, "x", "mm", 1);
    spaced.SpaceAfterPrefix = true;
    spaced.SpaceBeforePostfix = true;
    struct Case {
        double value;
        TTXSpinFormat format;
        const char* text;
    } cases[] = {
        {42, Format(svtInteger), "42"},
        {2.5, Format(svtInteger), "2"},   // ties to even
        {3.5, Format(svtInteger), "4"},
        {-7.4, Format(svtInteger), "-7"},
        {255, Format(svtHex), "FF"},
        {-255, Format(svtHex), "-FF"},
        {1.0 / 3, Format(svtFloat, "", "", 3), "0.333"},
        {0.1 + 0.2, Format(svtFloat, "", "", 17), "0.30000000000000000"},  // 15 significant digits
        {-0.001, Format(svtFloat), "0.00"},
        {12, Format(svtInteger, "$", "px"), "$12px"},
        {12.25, spaced, "x 12.2 mm"},
        {1e300, Format(svtInteger), "9223372036854775807"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpinValueToText(c.value, c.format), c.text) << c.value;
}

// Each value is formatted and then parsed back with the same format, and must come back exactly.
// The cases cover a postfix that starts with a space (" px"), a hex prefix "0x" and a float
// postfix "%".
TEST(TXSpinValue, TextRoundTrips) {
    const TTXSpinFormat formats[] = {Format(svtInteger, "$", " px"), Format(svtHex, "0x"), Format(svtFloat, "", "%", 3)};
    for (const auto& f : formats) {
        for (double v : {0.0, 1.0, -17.0, 4096.0}) {
            double back = 99;
            ASSERT_TRUE(SpinTextToValue(SpinValueToText(v, f), f, back)) << SpinValueToText(v, f);
            EXPECT_EQ(back, v);
        }
    }
}

// Without snapping, a step adds or subtracts the increment. With snapping it goes to the next
// multiple in the given direction, and a value already on a multiple moves a whole step: 10 up
// gives 15, and -7 down gives -10. In floating point, 0.3 / 0.1 is 2.9999999999999996, yet 0.3 up
// must still give 0.4 and not 0.3. EXPECT_NEAR allows for 0.4 not being exact.
TEST(TXSpinValue, SteppingAndBounds) {
    struct Case {
        double value, increment;
        bool snap;
        int direction;
        double result;
    } cases[] = {
        {7, 5, false, 1, 12},
        {7, 5, false, -1, 2},
        {7, 5, true, 1, 10},     // the next multiple up
        {7, 5, true, -1, 5},     // the next multiple down
        {10, 5, true, 1, 15},
        {10, 5, true, -1, 5},
        {-7, 5, true, 1, -5},
        {-7, 5, true, -1, -10},
        {0.3, 0.1, true, 1, 0.4},  // 0.3 / 0.1 is a multiple but for the last bits
        {1, 0, true, 1, 1},        // no increment: nothing to snap to
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SpinStep(c.value, c.increment, c.snap, c.direction), c.result, 1e-12)
            << c.value << " " << c.increment << " " << c.snap << " " << c.direction;
    // The arguments are value, lower, upper. Bounds apply only when upper is not below lower, so
    // reversed bounds return the value unchanged, and equal bounds pin it.
    EXPECT_EQ(SpinClamp(15, 0, 10), 10);
    EXPECT_EQ(SpinClamp(-3, 0, 10), 0);
    EXPECT_EQ(SpinClamp(15, 10, 0), 15);  // bounds only when the upper is not below the lower
    EXPECT_EQ(SpinClamp(5, 5, 5), 5);
}

}  // namespace
}  // namespace mosaro
