#include <gtest/gtest.h>

#include <vector>

#include "themes/TXShadowModel.h"

namespace mosaro {
namespace {

TEST(TXShadowModel, OnePopupHasAStripBesideAndAStripBelow) {
    const auto strips = ShadowStrips(Rect(100, 100, 200, 300), TRect{}, 4, true);
    const std::vector<TShadowStrip> expected = {
        {Rect(200, 104, 204, 300), true, kShadowStartCorner},
        {Rect(104, 300, 204, 304), false, kShadowStartCorner | kShadowEndCorner}};
    EXPECT_EQ(strips, expected);
    // without blending the size is halved
    const auto plain = ShadowStrips(Rect(100, 100, 200, 300), TRect{}, 5, false);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].Rect, Rect(200, 102, 202, 300));
    EXPECT_EQ(plain[1].Rect, Rect(102, 300, 202, 302));
    EXPECT_TRUE(ShadowStrips(Rect(100, 100, 200, 300), TRect{}, 1, false).empty());
}

TEST(TXShadowModel, APopupUnderItsParentItemLeavesOutWhereTheyAdjoin) {
    // an item of a menu bar (10..60 x 0..20) with its popup below it, wider than the item
    const auto strips = ShadowStrips(Rect(10, 20, 150, 200), Rect(10, 0, 60, 20), 4, true);
    const std::vector<TShadowStrip> expected = {
        {Rect(150, 24, 154, 200), true, kShadowStartCorner},
        {Rect(14, 200, 154, 204), false, kShadowStartCorner | kShadowEndCorner},
        {Rect(60, 4, 64, 20), true, kShadowStartCorner},  // beside the item, down to the popup
    };
    EXPECT_EQ(strips, expected);
    // the strips never lie on either rectangle
    for (const auto& s : strips)
        for (const TRect& r : {Rect(10, 20, 150, 200), Rect(10, 0, 60, 20)})
            EXPECT_FALSE(s.Rect.Left < r.Right && s.Rect.Right > r.Left && s.Rect.Top < r.Bottom && s.Rect.Bottom > r.Top);
}

TEST(TXShadowModel, ASubmenuBesideAWiderItemCutsTheItemsStrips) {
    // a submenu whose top lies above the item's bottom, to the right of the item's popup row
    const auto strips = ShadowStrips(Rect(100, 40, 200, 140), Rect(0, 50, 100, 70), 4, true);
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ(strips[0].Rect, Rect(200, 44, 204, 140));
    EXPECT_EQ(strips[1].Rect, Rect(104, 140, 204, 144));
    EXPECT_EQ(strips[2].Rect, Rect(4, 70, 100, 74));  // below the item, up to the submenu
    EXPECT_EQ(strips[2].Corners, kShadowStartCorner);
}

TEST(TXShadowModel, TheModeFollowsWhatTheSystemOffers) {
    EXPECT_EQ(ChooseShadowMode(false, true, true), TShadowMode::Layered);
    EXPECT_EQ(ChooseShadowMode(false, false, true), TShadowMode::Blended);
    EXPECT_EQ(ChooseShadowMode(false, true, false), TShadowMode::Plain);
    EXPECT_EQ(ChooseShadowMode(true, true, true), TShadowMode::Plain);
}

TEST(TXShadowModel, AlphaFallsOffAcrossTheStrip) {
    const auto alpha = ShadowAlpha(4, 20, true, 0);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(alpha[static_cast<size_t>(y * 4) + 0], 255);
        EXPECT_EQ(alpha[static_cast<size_t>(y * 4) + 1], 191);
        EXPECT_EQ(alpha[static_cast<size_t>(y * 4) + 2], 127);
        EXPECT_EQ(alpha[static_cast<size_t>(y * 4) + 3], 63);
    }
    EXPECT_TRUE(ShadowAlpha(0, 5, true, 3).empty());
}

}  // namespace
}  // namespace mosaro
