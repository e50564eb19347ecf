// The values of style declarations: colours (names, "#rgb", "#rrggbb", "rgb()" and "rgba()",
// "transparent") and lengths (px, pt, pc, in, cm, mm, em, ex, rem, percentages, a bare 0).
#pragma once

#include <string>
#include <string_view>

#include "classlib/Graphics.h"

namespace mosaro {

// A length as the layout needs it: automatic, pixels, or a percentage of what it is measured
// against.
struct TCssLength {
    enum class TUnit : uint8_t { Auto, Px, Percent };
    TUnit Unit = TUnit::Auto;
    double Value = 0;

    static TCssLength Px(double v) { return {TUnit::Px, v}; }
    bool IsAuto() const { return Unit == TUnit::Auto; }
    // In pixels: a percentage of Base, Auto as given.
    int Resolve(int Base, int Auto = 0) const;
    bool operator==(const TCssLength&) const = default;
};

// The colour named or written by Text; "transparent" (and a colour of no opacity) give clNone.
// False for anything else.
bool ParseCssColor(std::string_view Text, TColor& Color);

// Text as a length: FontSize is the size an em stands for (ex half of it), RootSize that of a
// rem. Percentages only with AllowPercent. False for anything else, also for lengths of more
// than a million pixels either way.
bool ParseCssLength(std::string_view Text, double FontSize, double RootSize, bool AllowPercent, TCssLength& Length);

// A plain number ("1.5", "-2", ".5"); false for anything else.
bool ParseCssNumber(std::string_view Text, double& Number);

// The text of a url(...) value without quotes (empty when Text is no url).
std::string CssUrl(std::string_view Text);

// ASCII lower case.
std::string CssLower(std::string_view Text);

}  // namespace mosaro
