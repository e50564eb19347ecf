// An animated GIF banner in the game's window: its frames change on the painter clock (a manual
// one here), shown from the GUI thread; hiding the banners stops the painter before the image
// goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Streams.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "gif/GifPainterClock.h"
#include "shell/MainForm.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"

using namespace mosaro;
using mosaro::testing::PumpUntil;
using mosaro::testing::main_window::MainFormTest;

namespace {

constexpr int kWidth = 48, kHeight = 20;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Two frames filling the screen, red then blue, 10 hundredths each, looping forever, written by
// the picture class.
std::vector<uint8_t> RedBlueAnimation() {
    TGIFImage gif;
    gif.Header().ColorMap().Add({255, 0, 0});
    gif.Header().ColorMap().Add({0, 0, 255});
    gif.Header().SetWidth(kWidth);
    gif.Header().SetHeight(kHeight);
    for (int index = 0; index < 2; ++index) {
        auto frame = std::make_unique<TGIFSubImage>(&gif);
        frame->SetBounds(0, 0, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) frame->SetPixel(x, y, static_cast<uint8_t>(index));
        if (index == 0) {
            auto loop = std::make_unique<TGIFAppExtNSLoop>(*frame);
            loop->SetLoops(0);
            frame->Extensions().Add(std::move(loop));
        }
        auto control = std::make_unique<TGIFGraphicControlExtension>(*frame);
        control->SetDelay(10);
        frame->Extensions().Add(std::move(control));
        gif.Add(std::move(frame));
    }
    TMemoryStream out;
    gif.SaveToStream(out);
    return out.TakeData();
}

class BannerAnimationTest : public MainFormTest {
protected:
    void FreeWindows() override { form.reset(); }

    // The colour the banner panel shows at the middle of the banner image.
    COLORREF Shown() {
        TBannerImage* image = form->Banners->BannerImages->GetImage(0);
        const HWND panel = ControlHandle(*form->Banners->pnlBanner);
        const TWindowDC dc(panel, GetDC(panel));
        return GetPixel(dc.Get(), image->Left() + image->Width() / 2, image->Top() + image->Height() / 2);
    }
    TGIFImage* Picture() {
        return dynamic_cast<TGIFImage*>(form->Banners->BannerImages->GetImage(0)->Picture().Graphic());
    }
    // The painter has painted and now waits on the clock for its next frame.
    bool Resting() { return PumpUntil([&] { return clocks.Waiting() == 1; }); }

    TManualGIFPainterClocks clocks;
    const mosaro::testing::ScopedInstall<IGIFPainterClocks> scopedClocks{&SetGIFPainterClocks, clocks};
};

TEST_F(BannerAnimationTest, AnAnimatedBannerChangesFramesOnThePainterClock) {
    const std::vector<uint8_t> bytes = RedBlueAnimation();
    {
        TGIFImage check;
        TMemoryStream in;
        in.Data() = bytes;
        check.LoadFromStream(in);
        ASSERT_EQ(check.Images().Count(), 2);
    }
    Create({WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
                TBanner* banner = p.Banners.Add();
                banner->TypeData = tdGIF;
                banner->Data().Data() = bytes;
                banner->Interval = 60000;
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    form->Show();
    ASSERT_EQ(form->Banners->BannerImages->Count(), 1);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(form->Banners->BannerImages->GetImage(0)->Width(), kWidth);

    // The first paint starts the painter; its first frame shows at once.
    ASSERT_TRUE(PumpUntil([&] { return Picture()->CurrentPainter() != nullptr && Shown() == kRed; }));
    ASSERT_TRUE(Resting());
    EXPECT_EQ(Picture()->PainterCount(), 1);
    EXPECT_EQ(Shown(), kRed);
    clocks.Advance(119);
    ASSERT_TRUE(Resting());
    Application().ProcessMessages();
    EXPECT_EQ(Shown(), kRed);
    clocks.Advance(1);
    EXPECT_TRUE(PumpUntil([&] { return Shown() == kBlue; }));
    mosaro::testing::WriteShot(*form->Banners->pnlBanner, "banner-animation-second-frame");
    ASSERT_TRUE(Resting());
    clocks.Advance(120);
    EXPECT_TRUE(PumpUntil([&] { return Shown() == kRed; }));
    // Repainting the banner goes on with the same painter.
    TGIFPainterThread* painter = Picture()->CurrentPainter();
    form->Banners->BannerImages->GetImage(0)->Invalidate();
    Application().ProcessMessages();
    EXPECT_EQ(Picture()->CurrentPainter(), painter);

    // Hiding the banners stops the painter at once, before the image itself goes.
    TGIFImage* picture = Picture();
    ASSERT_TRUE(Resting());
    form->Banners->Hide();
    EXPECT_EQ(picture->PainterCount(), 0);
    EXPECT_EQ(clocks.Waiting(), 0);
    Application().ProcessMessages();
}

TEST_F(BannerAnimationTest, TheGameWindowGoesWhileTheBannerAnimates) {
    const std::vector<uint8_t> bytes = RedBlueAnimation();
    Create({WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
                TBanner* banner = p.Banners.Add();
                banner->TypeData = tdGIF;
                banner->Data().Data() = bytes;
                banner->Interval = 60000;
            }).string()});
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Picture() && Picture()->CurrentPainter() != nullptr; }));
    clocks.Advance(120);
    // Frames handed over but not shown yet are left in the queue when the window goes.
    form.reset();
    Application().ProcessMessages();
    EXPECT_EQ(clocks.Waiting(), 0);
}

}  // namespace
