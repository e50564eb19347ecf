// The image-list effects on a 16 x 16 image made here (quadrants black, white, mid-grey and
// masked out) over a known background, probed per quadrant.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>

#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXImageEffects.h"
#include "themes/win32/TXImageDraw.h"

using namespace mosaro;

namespace {

constexpr uint32_t kBack = 0x336699;  // pixel value
constexpr uint32_t kGrey = 0x808080;

struct ImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
using TImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

TImageList MakeQuadrants() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    TGdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return nullptr;
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int q = (y / 8) * 2 + x / 8;
            px[y * 16 + x] = q == 0 ? 0x000000 : q == 1 ? 0xFFFFFF : q == 2 ? kGrey : 0xFF00FF;
        }
    GdiFlush();
    TImageList list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    if (list) ImageList_AddMasked(list.get(), bitmap.Get(), RGB(255, 0, 255));
    return list;
}

class TXImageDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = MakeQuadrants();
        ASSERT_TRUE(list_);
        ASSERT_EQ(ImageList_GetImageCount(list_.get()), 1);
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
    TImageList list_;
    TDibSection dib_;
};

TEST_F(TXImageDrawTest, DisabledTurnsDarkToWhiteAndLightToBlackThenLightens) {
    ASSERT_TRUE(DrawImageDisabled(dib_.DC(), r_, list_.get(), 0, false));
    EXPECT_EQ(Quadrant(0), 0xFFFFFFu);  // black: white, lightened (saturating)
    EXPECT_EQ(Quadrant(1), 0x202020u);  // white: black + 32
    EXPECT_EQ(Quadrant(2), 0xA0A0A0u);  // grey keeps its colour + 32
    EXPECT_EQ(Quadrant(3), kBack);      // masked out
    EXPECT_EQ(Outside(), kBack);
}

TEST_F(TXImageDrawTest, EnabledDrawsTheImageAsItIs) {
    ASSERT_TRUE(DrawImageDisabled(dib_.DC(), r_, list_.get(), 0, true));
    EXPECT_EQ(Quadrant(0), 0u);
    EXPECT_EQ(Quadrant(1), 0xFFFFFFu);
    EXPECT_EQ(Quadrant(3), kBack);
}

TEST_F(TXImageDrawTest, FadedTintedAndShadedFollowTheirRules) {
    ASSERT_TRUE(DrawImageFaded(dib_.DC(), r_, list_.get(), 0, 128));
    EXPECT_EQ(Quadrant(1), FadedPixel(0xFFFFFF, kBack, 128));
    EXPECT_EQ(Quadrant(2), FadedPixel(kGrey, kBack, 128));
    EXPECT_EQ(Quadrant(3), kBack);

    SetUp();
    ASSERT_TRUE(DrawImageTinted(dib_.DC(), r_, list_.get(), 0, 100, 0x0000FF));  // red
    EXPECT_EQ(Quadrant(1), TintedPixel(0xFFFFFF, 0xFF0000, 100));
    EXPECT_EQ(Quadrant(3), kBack);

    for (int mode = 0; mode < 3; ++mode) {
        SetUp();
        ASSERT_TRUE(DrawImageShaded(dib_.DC(), r_, list_.get(), 0, mode));
        EXPECT_EQ(Quadrant(1), ShadedPixel(0xFFFFFF, kBack, mode)) << mode;
        EXPECT_EQ(Quadrant(0), ShadedPixel(0x000000, kBack, mode)) << mode;
        EXPECT_EQ(Quadrant(3), kBack);
    }
}

TEST_F(TXImageDrawTest, SilhouettePaintsTheDarkPixelsInTheColour) {
    ASSERT_TRUE(DrawImageSilhouette(dib_.DC(), r_, list_.get(), 0, 0x00FF00));
    EXPECT_EQ(Quadrant(0), 0x00FF00u);
    EXPECT_EQ(Quadrant(1), kBack);
    EXPECT_EQ(Quadrant(2), 0x00FF00u);  // grey: luma 32640, below the line
    EXPECT_EQ(Quadrant(3), kBack);
    EXPECT_FALSE(DrawImageSilhouette(dib_.DC(), r_, list_.get(), 0, clNone));
    EXPECT_FALSE(DrawImageFaded(dib_.DC(), r_, list_.get(), 5, 128));  // no such image
}

}  // namespace
