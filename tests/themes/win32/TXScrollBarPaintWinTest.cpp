// A list's scroll bar painted in visual-style parts (a style library of the test's own, which
// records the parts drawn): the thumb's gripper is drawn only on a thumb longer than the gripper
// plus the thumb's content margins along the bar. With MOSARO_SHOTS set, the bars are written there
// as themes-scrollbar-gripper.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include "FakeVisualStyles.h"
#include "ThemeCanvasFixture.h"
#include "themes/TXListScrollBar.h"
#include "themes/win32/TXScrollBarPaint.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

constexpr int kThumbHorz = 2, kThumbVert = 3, kGripperHorz = 8, kGripperVert = 9;
constexpr int kContentMargins = 3602;

class TXScrollBarPaint : public ThemeCanvasTest {};

TEST_F(TXScrollBarPaint, TheGripperNeedsRoomForItselfAndTheThumbsMargins) {
    FakeVisualStyles styles;
    ASSERT_TRUE(ThemeSysParams().VisualStylesActive);
    // a vertical gripper 10 high in 2 + 3 of margins needs a thumb over 15; a horizontal one 12
    // wide in 3 + 4 a thumb over 19
    FakeVisualStyles::PartSizes[{kGripperVert, 0}] = SIZE{8, 10};
    FakeVisualStyles::PartSizes[{kGripperHorz, 0}] = SIZE{12, 8};
    FakeVisualStyles::Margins[{kThumbVert, kContentMargins}] = MARGINS{0, 0, 2, 3};
    FakeVisualStyles::Margins[{kThumbHorz, kContentMargins}] = MARGINS{3, 4, 0, 0};
    const struct {
        bool Vertical;
        int Thumb;
        bool Gripper;
    } cases[] = {
        {true, 15, false}, {true, 16, true}, {true, 40, true},
        {false, 16, false}, {false, 19, false}, {false, 20, true},
    };
    Fresh(200, 150);
    int vx = 0, hy = 0;  // where the next bar goes in the picture
    for (const auto& c : cases) {
        // a track of 100 pixels between the two 17-pixel buttons, a page of Thumb in a range of 100
        TTXScrollBar bar;
        bar.SetKind(c.Vertical ? sbkVertical : sbkHorizontal);
        bar.SetBoundsRect(c.Vertical ? TRect{0, 0, 17, 134} : TRect{0, 0, 134, 17});
        bar.SetRange(100);
        bar.SetPageSize(c.Thumb);
        bar.SetPosition(0);
        const TRect thumb = bar.PartRect(sbpThumb);
        ASSERT_EQ(c.Vertical ? thumb.Height() : thumb.Width(), c.Thumb);
        FakeVisualStyles::Drawn.clear();
        TXPaintScrollBar(DC(), bar, c.Vertical ? vx : 60, c.Vertical ? 0 : hy);
        (c.Vertical ? vx : hy) += 20;
        EXPECT_EQ(FakeVisualStyles::DrawnCount(L"SCROLLBAR", c.Vertical ? kThumbVert : kThumbHorz), 1) << c.Thumb;
        EXPECT_EQ(FakeVisualStyles::DrawnCount(L"SCROLLBAR", c.Vertical ? kGripperVert : kGripperHorz),
                  c.Gripper ? 1 : 0)
            << (c.Vertical ? "vertical " : "horizontal ") << c.Thumb;
    }
    WriteShot("themes-scrollbar-gripper.bmp");

    // a style that cannot say how large its gripper is gets none
    FakeVisualStyles::PartSizes.clear();
    FakeVisualStyles::Drawn.clear();
    TTXScrollBar bar;
    bar.SetKind(sbkVertical);
    bar.SetBoundsRect({0, 0, 17, 134});
    bar.SetRange(100);
    bar.SetPageSize(60);
    TXPaintScrollBar(DC(), bar, 0, 0);
    EXPECT_EQ(FakeVisualStyles::DrawnCount(L"SCROLLBAR", kThumbVert), 1);
    EXPECT_EQ(FakeVisualStyles::DrawnCount(L"SCROLLBAR", kGripperVert), 0);
}

}  // namespace
