// The skinned look's rules apart from any window: which button commands run on the press, which
// play rectangles are taken, button pictures from stored pixels, and clock sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Graphics.h"
#include "data/ProjectData.h"
#include "shell/SkinLayout.h"

namespace mosaro {
namespace {

TEST(SkinLayoutTest, OnlyTheCommandsThatStartAGameOrChangeTheSkinRunOnThePress) {
    // By number, as projects store them: open a saved game, select a skin, play picture n, new
    // game, difficulty. Every other command, and numbers that are no command, run on the click.
    const std::set<int32_t> onPress{1, 9, 14, 15, 23};
    for (int32_t code = -1; code <= 27; ++code) EXPECT_EQ(RunsOnPress(code), onPress.count(code) == 1) << code;
    for (const int32_t code : {INT32_MIN, -2, 28, 65536 + 1, 65536 + 15, INT32_MAX})
        EXPECT_FALSE(RunsOnPress(code)) << code;
}

TEST(SkinLayoutTest, APlayRectangleIsTakenOnlyWhenAPictureOfItsSizeCanBeMade) {
    const struct {
        int32_t width, height;
        bool fits;
    } cases[] = {
        {200, 150, true},
        {0, 150, false},
        {200, 0, false},
        {-5, 150, false},
        {TBitmap::kMaxSide, 1, true},
        {TBitmap::kMaxSide + 1, 1, false},
        {1, TBitmap::kMaxSide + 1, false},
        {TBitmap::kMaxSide, TBitmap::kMaxSide, int64_t{TBitmap::kMaxSide} * TBitmap::kMaxSide <= TBitmap::kMaxPixels},
    };
    for (const auto& c : cases) {
        TPlayRect r;
        r.Left = 10;
        r.Top = 20;
        r.Width = c.width;
        r.Height = c.height;
        EXPECT_EQ(PlayRectFits(r), c.fits) << c.width << " x " << c.height;
    }
}

TEST(SkinLayoutTest, AButtonPictureTakesTheStoredPixelsInOrderAndZerosTheRest) {
    // Three stored pixels (blue, green, red, alpha bytes) of a 2 x 2 button; a stray byte at the end.
    const std::vector<uint8_t> pixels{0x10, 0x20, 0x30, 0x40, 0x11, 0x21, 0x31, 0x41, 0x12, 0x22, 0x32, 0x42, 0x99};
    TPicture picture;
    ButtonPicture(pixels, 2, 2, picture);
    ASSERT_NE(picture.Graphic(), nullptr);
    const TBitmap& bmp = picture.Bitmap();
    ASSERT_EQ(bmp.Width(), 2);
    ASSERT_EQ(bmp.Height(), 2);
    EXPECT_EQ(bmp.ScanLine(0)[0] & 0xFFFFFFu, 0x302010u);
    EXPECT_EQ(bmp.ScanLine(0)[1] & 0xFFFFFFu, 0x312111u);
    EXPECT_EQ(bmp.ScanLine(1)[0] & 0xFFFFFFu, 0x322212u);
    EXPECT_EQ(bmp.ScanLine(1)[1] & 0xFFFFFFu, 0u);
}

TEST(SkinLayoutTest, NoPixelsOrAnImpossibleSizeGiveNoPicture) {
    TPicture picture;
    ButtonPicture(std::vector<uint8_t>(16, 0xFF), 2, 2, picture);
    ASSERT_NE(picture.Graphic(), nullptr);
    ButtonPicture({}, 2, 2, picture);  // an earlier picture goes too
    EXPECT_EQ(picture.Graphic(), nullptr);
    ButtonPicture(std::vector<uint8_t>(16, 0xFF), 0, 2, picture);
    EXPECT_EQ(picture.Graphic(), nullptr);
    ButtonPicture(std::vector<uint8_t>(16, 0xFF), 0x10000, 0x10000, picture);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST(SkinLayoutTest, ClockSidesAreKeptWithinTheLimit) {
    EXPECT_EQ(ClockSide(-3), 0);
    EXPECT_EQ(ClockSide(0), 0);
    EXPECT_EQ(ClockSide(120), 120);
    EXPECT_EQ(ClockSide(kMaxClockSide), kMaxClockSide);
    EXPECT_EQ(ClockSide(kMaxClockSide + 1), kMaxClockSide);
}

}  // namespace
}  // namespace mosaro
