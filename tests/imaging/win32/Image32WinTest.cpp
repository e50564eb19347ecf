/*
 * Tests TImage32 as a child window of a host form: its bitmap painted into the window, a
 * window-only repaint copied from a kept buffer without running paint stages again, and child
 * windows left unpainted. Mouse presses must capture the mouse, and an image without a parent must
 * never create a window. Each check reads pixels back from the image window's DC after the paint
 * has been forced.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "classlib/Application.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "imaging/Image32.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/WindowTest.h"

using namespace mosaro;

namespace {

struct Blue : TCustomControl {
    using TCustomControl::TCustomControl;
    // Fills its whole client area blue so the child can be told apart from the image's green.
    void Paint() override {
        RECT r{0, 0, Width(), Height()};
        const TGdiBrush brush(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(Canvas()->Handle(), &r, brush.Get());
    }
};

class Image32WinTest : public mosaro::testing::HostWindowTest {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        form->SetBounds(20, 20, 200, 150);
        image = new TImage32(form.get());
        image->SetBounds(0, 0, 64, 48);
        // The form owns the image, and SetParent makes it a child window before ShowHost shows the
        // host.
        image->SetParent(form.get());
        ShowHost();
    }

    // The window's pixels, read back through the screen.
    TColor32 WindowPixel(int x, int y) {
        HDC dc = GetDC(ControlHandle(*image));
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(ControlHandle(*image), dc);
        // COLORREF keeps red in its low byte, so the channels are repacked as opaque 0xAARRGGBB to
        // compare with TColor32.
        return 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    }

    TImage32* image = nullptr;
};

TEST_F(Image32WinTest, PaintsItsBitmapIntoTheWindow) {
    TBitmap32& b = image->Bitmap();
    b.SetSize(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) b.SetPixel(x, y, 0xFF000000u | (x * 4) << 16 | (y * 5) << 8 | 0x80);
    // Forces the pending paint now, before the window is read back.
    UpdateWindow(ControlHandle(*image));
    // Read the whole client area back into a bitmap and compare.
    TBitmap32 back;
    back.SetSize(64, 48);
    HDC dc = GetDC(ControlHandle(*image));
    back.Draw(Rect(0, 0, 64, 48), Rect(0, 0, 64, 48), dc);
    ReleaseDC(ControlHandle(*image), dc);
    // Flush makes sure GDI has finished the copy before the pixels are read.
    back.Flush();
    int same = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) same += (back.GetPixel(x, y) & 0xFFFFFF) == (b.GetPixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(same, 64 * 48);
    EXPECT_TRUE(image->BufferValid());
}

TEST_F(Image32WinTest, RepaintsFromTheBufferUntilInvalidated) {
    image->SetColor(RGB(0, 255, 0));
    int stages = 0;
    // A custom stage runs OnPaintStage once per buffer redraw, so stages counts redraws.
    TPaintStage& s = image->PaintStages().Add();
    s.Stage = PST_CUSTOM;
    image->OnPaintStage = [&](TObject*, TBitmap32&, uint32_t) { ++stages; };
    image->Invalidate();
    UpdateWindow(ControlHandle(*image));
    EXPECT_EQ(stages, 1);
    EXPECT_EQ(WindowPixel(10, 10), 0xFF00FF00u);
    // The window alone is repainted: the buffer is copied, not redrawn.
    InvalidateRect(ControlHandle(*image), nullptr, TRUE);
    UpdateWindow(ControlHandle(*image));
    EXPECT_EQ(stages, 1);
    EXPECT_EQ(WindowPixel(10, 10), 0xFF00FF00u);
}

TEST_F(Image32WinTest, ChildWindowIsNotPaintedOver) {
    image->SetColor(RGB(0, 255, 0));
    auto* child = new Blue(form.get());
    child->SetBounds(10, 10, 20, 20);
    child->SetParent(image);
    image->Repaint();
    child->Repaint();
    image->Repaint();
    // (15, 15) is inside the child's 10..29 area.
    EXPECT_EQ(WindowPixel(15, 15), 0xFF0000FFu);
    EXPECT_EQ(WindowPixel(40, 40), 0xFF00FF00u);
}

TEST_F(Image32WinTest, PressCapturesAndReleaseFrees) {
    HWND wnd = ControlHandle(*image);
    HWND during = nullptr;
    int ups = 0;
    image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int, TCustomLayer* layer) {
        during = GetCapture();
        EXPECT_EQ(layer, nullptr);
    };
    image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int, TCustomLayer*) { ++ups; };
    PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The posted messages go through the queue, so this pumps it until the up handler has run.
    mosaro::testing::PumpUntil([&] { return ups != 0; });
    EXPECT_EQ(during, wnd);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Image32WinTest, CanvasDrawsOutsidePaint) {
    image->SetColor(RGB(0, 255, 0));
    image->Repaint();
    TBitmap32 frame;
    frame.SetSize(8, 8);
    frame.Clear(0xFFFF0000);
    // Drawn through the image's canvas outside any paint: (6, 6) is inside the 8 x 8 frame at
    // 4..11, and (20, 20) is outside it.
    frame.DrawTo(image->Canvas()->Handle(), 4, 4);
    EXPECT_EQ(WindowPixel(6, 6), 0xFFFF0000u);
    EXPECT_EQ(WindowPixel(20, 20), 0xFF00FF00u);
}

TEST_F(Image32WinTest, ImageWithoutParentMakesNoWindow) {
    TImage32 display;
    display.Bitmap().SetSize(30, 30);
    display.Bitmap().Clear(0xFF123456);
    display.Invalidate();
    display.MouseDown(mbLeft, ssLeft, 1, 1);
    display.MouseUp(mbLeft, 0, 1, 1);
    EXPECT_FALSE(display.HandleAllocated());
}

}  // namespace
