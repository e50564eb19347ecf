// A TBitmap32 whose back end has no device context (the headless one): text and device drawing
// ask the back end, which has no canvas or font and copies nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "imaging/Bitmap32.h"
#include "imaging/BitmapSurface.h"

using namespace mosaro;

namespace {

// A bitmap made on the headless back end, whatever is installed.
class HeadlessBitmap : public ::testing::Test {
protected:
    HeadlessBitmap() {
        bitmap.SetSize(4, 3);
        bitmap.Clear(0xFF102030);
        bitmap.OnChange = [this](TThreadPersistent&) { ++changes; };
    }
    ~HeadlessBitmap() override { SetBitmapSurfaces(previous_); }

    IBitmapSurfaces* previous_ = SetBitmapSurfaces(nullptr);  // before the bitmap, which is made headless
    TBitmap32 bitmap;
    int changes = 0;
};

void ExpectNoDC(const std::function<void()>& call) {
    try {
        call();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kCantCreateDC);
    }
}

}  // namespace

TEST_F(HeadlessBitmap, HasNoDeviceContextCanvasOrFont) {
    EXPECT_EQ(bitmap.DC(), nullptr);
    EXPECT_EQ(bitmap.Handle(), nullptr);
    ExpectNoDC([&] { bitmap.Canvas(); });
    ExpectNoDC([&] { bitmap.Font(); });
    ExpectNoDC([&] { bitmap.TextExtent("text"); });
    bitmap.DeleteCanvas();
}

TEST_F(HeadlessBitmap, TextAndDeviceCopiesLeaveThePixelsAlone) {
    // Any handle will do: nothing is drawn on it.
    auto* target = reinterpret_cast<HDC__*>(&changes);
    bitmap.Textout(0, 0, "text");
    bitmap.DrawTo(target, 0, 0);
    bitmap.DrawTo(target, 1, 1, TRect{0, 0, 2, 2});
    EXPECT_EQ(changes, 0);
    bitmap.Draw(TRect{0, 0, 2, 2}, TRect{0, 0, 1, 1}, target);
    EXPECT_EQ(changes, 1);  // a copy from a device context announces itself, even one that drew nothing
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) EXPECT_EQ(bitmap.GetPixel(x, y), 0xFF102030u);
}
