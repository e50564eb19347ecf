// The "Default" and "Stripes" colour caches and the Stripes theme's stripe colours for the four
// system colour schemes, on a true-colour, a low-colour and a palette display, against what
// scheme_oracle.py works out from the formulas. Runs natively and under wine64 alike.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "FakeTXPlatform.h"
#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXDefaultRules.h"
#include "themes/TXStripesGeometry.h"
#include "themes/TXStripesRules.h"

namespace mosaro {
namespace {

struct TSchemeCacheCase {
    const char* Name;
    std::map<int, uint32_t> Colors;
    bool LowColor, Palette;
    // the panel colour, Stripes' gray colour, then light and dark stripes over the button face,
    // the window colour and the panel colour
    std::array<TColor, 8> Expected;
};

#include "SchemeOracle.inc"

// Each channel to the nearest multiple of 51, as the oracle's stand-in palette does.
uint32_t WebPalette(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= (((rgb >> shift & 0xFF) + 25) / 51 * 51) << shift;
    return out;
}

TEST(TXSchemeTables, DefaultAndStripesCachesMatchTheFormulaTables) {
    ASSERT_EQ(std::size(kSchemeCacheCases), 12u);
    for (const auto& c : kSchemeCacheCases) {
        SCOPED_TRACE(std::string(c.Name) + (c.LowColor ? " low colour" : "") + (c.Palette ? " palette" : ""));
        FakeTXPlatform platform;
        platform.Colors = c.Colors;
        if (c.Palette) platform.Nearest = WebPalette;
        TTXSysParams sys;
        sys.LowColor = c.LowColor;
        const TTXDefaultColors defaults = DefaultColorCache(sys, std::nullopt);
        EXPECT_EQ(defaults.ToolbarColor, clBtnFace);
        EXPECT_EQ(defaults.StatusBarColor, clBtnFace);
        EXPECT_EQ(ResolveColor(defaults.PanelColor), c.Expected[0]);

        const TTXStripesColors stripes = StripesColorCache(defaults, sys);
        EXPECT_EQ(stripes.Base.ToolbarColor, clBtnFace);
        EXPECT_EQ(ResolveColor(stripes.Base.PanelColor), c.Expected[0]);
        EXPECT_EQ(ResolveColor(stripes.GrayColor), c.Expected[1]);

        const TColor backgrounds[] = {clBtnFace, clWindow, stripes.Base.PanelColor};
        for (size_t i = 0; i < std::size(backgrounds); ++i) {
            const TTXStripeColors s = StripeColors(backgrounds[i]);
            EXPECT_EQ(ResolveColor(s.Light), c.Expected[2 + 2 * i]) << "background " << i;
            EXPECT_EQ(ResolveColor(s.Dark), c.Expected[3 + 2 * i]) << "background " << i;
        }
    }
}

}  // namespace
}  // namespace mosaro
