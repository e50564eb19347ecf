// The image-list effects on a 16 x 16 image made here (quadrants black, white, mid-grey and
// masked out) over a known background, probed per quadrant.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXImageEffects.h"
#include "themes/win32/TXImageDraw.h"
#include "toolbars/TBImageList.h"

using namespace mosaro;

namespace {

constexpr uint32_t kBack = 0x336699;  // pixel value
constexpr uint32_t kGrey = 0x808080;

// 0xAARRGGBB pixels: the three quadrants opaque, the fourth transparent.
std::unique_ptr<TTBImageList> MakeQuadrants() {
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int q = (y / 8) * 2 + x / 8;
            px[static_cast<size_t>(y * 16 + x)] =
                q == 0 ? 0xFF000000 : q == 1 ? 0xFFFFFFFF : q == 2 ? 0xFF000000 | kGrey : 0x00000000;
        }
    auto list = std::make_unique<TTBImageList>(16, 16);
    list->Add(px);
    return list;
}

class TXImageDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = MakeQuadrants();
        ASSERT_EQ(list_->Count(), 1);
        ASSERT_EQ(dib_.Create(24, 24), TDibSection::Made);
        for (int i = 0; i < 24 * 24; ++i) dib_.Bits()[i] = kBack;
    }
    // the pixel in the middle of quadrant Q of the image drawn at (4, 4); and outside it
    uint32_t Quadrant(int q) {
        GdiFlush();
        return dib_.Bits()[(4 + (q / 2) * 8 + 4) * 24 + 4 + (q % 2) * 8 + 4] & 0xFFFFFF;
    }
    uint32_t Outside() {
        GdiFlush();
        return dib_.Bits()[21 * 24 + 21] & 0xFFFFFF;
    }
    const RECT r_{4, 4, 24, 24};  // larger than the image: only 16 x 16 is touched
    std::unique_ptr<TTBImageList> list_;
    TDibSection dib_;
};

TEST_F(TXImageDrawTest, DisabledTurnsDarkToWhiteAndLightToBlackThenLightens) {
    ASSERT_TRUE(DrawImageDisabled(dib_.DC(), r_, *list_, 0, true));
    EXPECT_EQ(Quadrant(0), 0xFFFFFFu);  // black: white, lightened (saturating)
    EXPECT_EQ(Quadrant(1), 0x202020u);  // white: black + 32
    EXPECT_EQ(Quadrant(2), 0xA0A0A0u);  // grey keeps its colour + 32
    EXPECT_EQ(Quadrant(3), kBack);      // masked out
    EXPECT_EQ(Outside(), kBack);
}

TEST_F(TXImageDrawTest, DisabledWithoutItsFlagDrawsTheImageAsItIs) {
    ASSERT_TRUE(DrawImageDisabled(dib_.DC(), r_, *list_, 0, false));
    EXPECT_EQ(Quadrant(0), 0u);
    EXPECT_EQ(Quadrant(1), 0xFFFFFFu);
    EXPECT_EQ(Quadrant(2), kGrey);
    EXPECT_EQ(Quadrant(3), kBack);
    EXPECT_EQ(Outside(), kBack);
}

TEST_F(TXImageDrawTest, FadedTintedAndShadedFollowTheirRules) {
    ASSERT_TRUE(DrawImageFaded(dib_.DC(), r_, *list_, 0, 128));
    EXPECT_EQ(Quadrant(1), FadedPixel(0xFFFFFF, kBack, 128));
    EXPECT_EQ(Quadrant(2), FadedPixel(kGrey, kBack, 128));
    EXPECT_EQ(Quadrant(3), kBack);

    SetUp();
    ASSERT_TRUE(DrawImageTinted(dib_.DC(), r_, *list_, 0, 100, 0x0000FF));  // red
    EXPECT_EQ(Quadrant(1), TintedPixel(0xFFFFFF, 0xFF0000, 100));
    EXPECT_EQ(Quadrant(3), kBack);

    for (int mode = 0; mode < 3; ++mode) {
        SetUp();
        ASSERT_TRUE(DrawImageShaded(dib_.DC(), r_, *list_, 0, mode));
        EXPECT_EQ(Quadrant(1), ShadedPixel(0xFFFFFF, kBack, mode)) << mode;
        EXPECT_EQ(Quadrant(0), ShadedPixel(0x000000, kBack, mode)) << mode;
        EXPECT_EQ(Quadrant(3), kBack);
    }
}

TEST_F(TXImageDrawTest, SilhouettePaintsTheDarkPixelsInTheColour) {
    ASSERT_TRUE(DrawImageSilhouette(dib_.DC(), r_, *list_, 0, 0x00FF00));
    EXPECT_EQ(Quadrant(0), 0x00FF00u);
    EXPECT_EQ(Quadrant(1), kBack);
    EXPECT_EQ(Quadrant(2), 0x00FF00u);  // grey: luma 32640, below the line
    EXPECT_EQ(Quadrant(3), kBack);
    EXPECT_FALSE(DrawImageSilhouette(dib_.DC(), r_, *list_, 0, clNone));
    EXPECT_FALSE(DrawImageFaded(dib_.DC(), r_, *list_, 5, 128));  // no such image
}

}  // namespace
