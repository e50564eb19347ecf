// Items with images painted the classic way: a bar with a plain, a hot, a disabled and a checked
// button and a menu with image items. The hot image comes from the hot companion list, the
// disabled one is embossed in the button shadow and highlight colours. With MOSARO_SHOTS set, the
// picture is written there as "toolbars-images.bmp".
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "classlib/BmpCodec.h"
#include "imaging/Bitmap32.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBView.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"
#include "tests/toolbars/win32/OffscreenViewHost.h"

namespace mosaro {
namespace {


// A 16 x 16 image: a 12 x 12 square of Color with a transparent border of 2.
std::vector<uint32_t> Square(uint32_t color) {
    std::vector<uint32_t> p(256, 0);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) p[y * 16 + x] = 0xFF000000 | color;
    return p;
}

uint32_t PixelOfSys(int index) {
    const COLORREF c = GetSysColor(index);
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

constexpr uint32_t kBlue = 0x2040C0, kGreen = 0x20A040;

void Shot(TBitmap32& shot, const char* name) {
    const char* dir = std::getenv("MOSARO_SHOTS");
    if (!dir || !*dir) return;
    std::vector<uint32_t> pixels(shot.Bits(), shot.Bits() + shot.Width() * shot.Height());
    const std::vector<uint8_t> bmp = WriteBmp(shot.Width(), shot.Height(), pixels.data(), 24, {});
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

// Paints the view at (X, Y) of the shot over a background of the given system colour.
void PaintView(TBitmap32& shot, TTBView& view, int x, int y, const TSize& size, int background) {
    HDC dc = shot.DC();
    RECT area{x, y, x + size.cx, y + size.cy};
    FillRect(dc, &area, GetSysColorBrush(background));
    SetViewportOrgEx(dc, x, y, nullptr);
    {
        TTBCanvas canvas(dc);
        view.DrawSubitems(canvas);
    }
    SetViewportOrgEx(dc, 0, 0, nullptr);
    GdiFlush();
}

uint32_t At(TBitmap32& shot, int x, int y) { return shot.Bits()[y * shot.Width() + x] & 0xFFFFFF; }

TEST(TBImagePaintWin, ItemsDrawTheirImagesByState) {
    TTBCustomImageList images(16, 16), hot(16, 16);
    images.Add(Square(kBlue));
    hot.Add(Square(kGreen));
    images.SetHotImages(&hot);

    TTBRootItem barRoot;
    const char* captions[] = {"&Open", "&Save", "&Cut", "&Bold"};
    for (const char* c : captions) {
        auto* item = new TTBItem();
        item->SetCaption(c);
        item->SetImageIndex(0);
        item->SetImages(&images);
        barRoot.Add(item);
    }
    barRoot.Items(0)->SetDisplayMode(nbdmImageAndText);
    barRoot.Items(2)->SetEnabled(false);
    barRoot.Items(3)->SetChecked(true);
    testing::OffscreenViewHost barHost{TSize{400, 30}};
    TTBView bar(nullptr, nullptr, &barRoot, &barHost, true, false, false);
    bar.State |= vsShowAccels;
    const TSize barSize = bar.UpdatePositions();
    bar.SetSelected(bar.Find(barRoot.Items(1)));

    TTBRootItem menuRoot;
    menuRoot.SetSubMenuImages(&images);
    for (const char* c : {"&New game", "&Load...", "&Pause"}) {
        auto* item = new TTBItem();
        item->SetCaption(c);
        item->SetImageIndex(0);
        menuRoot.Add(item);
    }
    menuRoot.Items(1)->SetEnabled(false);
    menuRoot.Items(2)->SetChecked(true);
    testing::OffscreenViewHost menuHost{TSize{400, 30}};
    TTBView menu(nullptr, nullptr, &menuRoot, &menuHost, false, false, false);
    menu.State |= vsShowAccels;
    const TSize menuSize = menu.UpdatePositions();
    ASSERT_GT(barSize.cx, 0);
    ASSERT_GT(menuSize.cy, 0);

    TBitmap32 shot;
    const int menuTop = barSize.cy + 8;
    shot.SetSize(std::max(barSize.cx, menuSize.cx) + 8, menuTop + menuSize.cy + 4);
    PaintView(shot, bar, 4, 4, barSize, COLOR_BTNFACE);
    PaintView(shot, menu, 4, menuTop, menuSize, COLOR_MENU);
    Shot(shot, "toolbars-images.bmp");

    // Toolbar buttons: the image's middle. The plain and checked items show the list's own
    // image, the hot one its hot companion's, the disabled one the embossed shadow.
    auto barMiddle = [&](int i, bool besideCaption) {
        const TRect& r = bar.Find(barRoot.Items(i))->BoundsRect;
        const int x = besideCaption ? r.Left + 2 + 9 : (r.Left + r.Right) / 2;
        return At(shot, 4 + x, 4 + (r.Top + r.Bottom) / 2);
    };
    EXPECT_EQ(barMiddle(0, true), kBlue);
    EXPECT_EQ(barMiddle(1, false), kGreen);
    EXPECT_EQ(barMiddle(2, false), PixelOfSys(COLOR_BTNSHADOW));
    EXPECT_EQ(barMiddle(3, false), kBlue);

    // Menu rows: the image centred in the image column.
    auto menuMiddle = [&](int i) {
        const TRect& r = menu.Find(menuRoot.Items(i))->BoundsRect;
        const int column = MulDiv(16 + 3, r.Height(), 16 + 3);
        return At(shot, 4 + r.Left + column / 2, menuTop + (r.Top + r.Bottom) / 2);
    };
    EXPECT_EQ(menuMiddle(0), kBlue);
    EXPECT_EQ(menuMiddle(1), PixelOfSys(COLOR_BTNSHADOW));
    EXPECT_EQ(menuMiddle(2), kBlue);
    const TRect& first = menu.Find(menuRoot.Items(0))->BoundsRect;
    EXPECT_EQ(At(shot, 4 + first.Left + 1, menuTop + first.Top + 1), PixelOfSys(COLOR_MENU));
}

}  // namespace
}  // namespace mosaro
