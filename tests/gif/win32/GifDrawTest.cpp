// The GDI side of GIF pictures: palettes from the system, palette handles, drawing on a canvas.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "gif/GifCanvas.h"
#include "gif/GifExtensions.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifImage.h"
#include "gif/GifPainterClock.h"
#include "gif/win32/GifPalettes.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

// A 4 x 3 screen, one frame at (1, 1) of 2 x 2 pixels: red, green / blue, transparent.
void MakePicture(TGIFImage& gif) {
    TGIFColorMap& map = gif.Header().ColorMap();
    map.Add({255, 0, 0});
    map.Add({0, 255, 0});
    map.Add({0, 0, 255});
    map.Add({255, 255, 255});
    gif.Header().SetWidth(4);
    gif.Header().SetHeight(3);
    gif.Header().SetBackgroundColorIndex(2);
    auto frame = std::make_unique<TGIFSubImage>(&gif);
    frame->SetBounds(1, 1, 2, 2);
    frame->SetPixel(0, 0, 0);
    frame->SetPixel(1, 0, 1);
    frame->SetPixel(0, 1, 2);
    frame->SetPixel(1, 1, 3);
    auto gce = std::make_unique<TGIFGraphicControlExtension>(*frame);
    TGIFGraphicControlExtension* control = gce.get();
    frame->Extensions().Add(std::move(gce));
    control->SetTransparent(true);
    control->SetTransparentColorIndex(3);
    gif.Add(std::move(frame));
    gif.SetDrawOptions(doTransparent);
}

uint32_t At(TBitmap& bitmap, int x, int y) {
    bitmap.Flush();
    return bitmap.ScanLine(y)[x] & 0xFFFFFF;
}

TEST(GifGdiTest, SystemPalettes) {
    const TGIFPalette system = SystemPalette20();
    ASSERT_EQ(system.size(), 20u);
    EXPECT_EQ(system[0], (TGIFColor{0, 0, 0}));
    EXPECT_EQ(system[19], (TGIFColor{255, 255, 255}));
    const TGIFPalette halftone = HalftonePalette();
    EXPECT_GE(halftone.size(), 20u);
    EXPECT_LE(halftone.size(), 256u);

    const TGIFPalette web = WebSafePalette();
    TGdiPalette handle = CreateGIFPalette(web, false);
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_EQ(GIFPaletteColors(handle.Get()), web);
    PALETTEENTRY entry{};
    GetPaletteEntries(handle.Get(), 1, 1, &entry);
    EXPECT_EQ(entry.peFlags, 0);
    handle = CreateGIFPalette(Gray4Palette());
    GetPaletteEntries(handle.Get(), 2, 1, &entry);
    EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(entry.peRed, 0xC0);
    EXPECT_EQ(CreateGIFPalette({}).Get(), nullptr);
}

TEST(GifGdiTest, ColourMapsFromDibTablesAndPalettesRealisedOnADeviceContext) {
    // A 4-bit DIB section with its sixteen-colour table, selected into a memory device context.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[16];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 4;
    info.header.biHeight = 4;
    info.header.biPlanes = 1;
    info.header.biBitCount = 4;
    for (int i = 0; i < 16; ++i) info.colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(10 * i), static_cast<BYTE>(15 * i), 0};
    void* bits = nullptr;
    TGdiBitmap section(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(section);
    const TMemoryDC dc(nullptr);
    {
        const ScopedSelect select(dc.Get(), section.Get());
        TGIFColorMap map;
        map.LoadFromDIBTable(dc.Get());
        ASSERT_EQ(map.Count(), 16);
        EXPECT_EQ(map.Colors()[3], (TGIFColor{45, 30, 3}));
        EXPECT_EQ(map.Colors()[15], (TGIFColor{225, 150, 15}));
    }
    TGIFColorMap none;
    none.LoadFromDIBTable(dc.Get());  // a device context without a DIB section
    EXPECT_TRUE(none.Empty());

    // A map's palette realised on the context while it is selected; the old one comes back.
    TGIFColorMap map;
    map.LoadFromPalette({{1, 2, 3}, {40, 50, 60}});
    const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_PAL);
    {
        auto selected = GifCanvas().SelectPalette(dc.Get(), map.MakePalette());
        ASSERT_NE(selected, nullptr);
        const auto current = static_cast<HPALETTE>(GetCurrentObject(dc.Get(), OBJ_PAL));
        EXPECT_EQ(GIFPaletteColors(current), map.MakePalette());
        PALETTEENTRY entry{};
        GetPaletteEntries(current, 1, 1, &entry);
        EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PAL), before);
    {
        auto selected = GifCanvas().SelectPalette(dc.Get(), {});
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PAL), GetStockObject(DEFAULT_PALETTE)) << "no colours: the default palette";
    }
    EXPECT_EQ(GifCanvas().SelectPalette(nullptr, map.MakePalette()), nullptr);
}

TEST(GifGdiTest, DrawsFrameZeroTransparentlyAndScaled) {
    TGIFImage gif;
    MakePicture(gif);
    TBitmap target;
    target.SetSize(8, 6);
    std::fill(target.Bits(), target.Bits() + 48, 0xFF123456u);

    // The picture itself is transparent: pixels under the transparent index keep the target.
    gif.Draw(target.Canvas(), TRect{0, 0, 4, 3});
    EXPECT_EQ(At(target, 1, 1), 0xFF0000u);
    EXPECT_EQ(At(target, 2, 1), 0x00FF00u);
    EXPECT_EQ(At(target, 1, 2), 0x0000FFu);
    EXPECT_EQ(At(target, 2, 2), 0x123456u);
    EXPECT_EQ(At(target, 0, 0), 0x123456u);

    // Twice the size, at (4, 3)... clipped by the bitmap: frame pixel (0, 0) covers (6..7, 5).
    gif.Draw(target.Canvas(), TRect{4, 3, 12, 9});
    EXPECT_EQ(At(target, 6, 5), 0xFF0000u);
    EXPECT_EQ(At(target, 7, 5), 0xFF0000u);

    // Not transparent as a graphic: the rectangle is first filled with the background colour.
    gif.SetTransparent(false);
    std::fill(target.Bits(), target.Bits() + 48, 0xFF123456u);
    gif.Draw(target.Canvas(), TRect{0, 0, 4, 3});
    EXPECT_EQ(At(target, 0, 0), 0x0000FFu);
    EXPECT_EQ(At(target, 2, 2), 0x0000FFu);
    EXPECT_EQ(At(target, 1, 1), 0xFF0000u);

    // Without doTransparent the transparent pixels show their own colour.
    gif.SetDrawOptions(0);
    gif.Draw(target.Canvas(), TRect{0, 0, 4, 3});
    EXPECT_EQ(At(target, 2, 2), 0xFFFFFFu);
}

TEST(GifGdiTest, TilesAndAnimatedPicturesShowFrameZero) {
    TGIFImage gif;
    MakePicture(gif);
    gif.SetDrawOptions(doTransparent | doTile);
    TBitmap target;
    target.SetSize(8, 6);
    std::fill(target.Bits(), target.Bits() + 48, 0xFF123456u);
    gif.Draw(target.Canvas(), TRect{0, 0, 8, 6});
    EXPECT_EQ(At(target, 1, 1), 0xFF0000u);
    EXPECT_EQ(At(target, 5, 4), 0xFF0000u);
    EXPECT_EQ(At(target, 6, 5), 0x123456u);

    // A second, equal frame with doAnimate but no thread: the animation plays inside Draw (its
    // waits on a manual clock pass at once) over what the canvas showed (the picture itself is
    // transparent), and its last frame is what the canvas shows then.
    TManualGIFPainterClocks clocks;
    const mosaro::testing::ScopedInstall<IGIFPainterClocks> scoped{&SetGIFPainterClocks, clocks};
    TGIFImage copy;
    copy.Assign(gif);
    copy.Add(gif);
    copy.SetDrawOptions(doAnimate | doTransparent);
    std::fill(target.Bits(), target.Bits() + 48, 0xFF123456u);
    copy.Draw(target.Canvas(), TRect{0, 0, 4, 3});
    EXPECT_EQ(At(target, 0, 0), 0x123456u);
    EXPECT_EQ(At(target, 1, 1), 0xFF0000u);
    EXPECT_EQ(At(target, 2, 1), 0x00FF00u);
    EXPECT_EQ(At(target, 2, 2), 0x123456u);
    EXPECT_EQ(copy.PainterCount(), 0);
}

TEST(GifGdiTest, GraphicsDrawnIntoFrames) {
    // A picture drawn through the canvas becomes a frame; a GIF holding a GIF copies it.
    TGIFImage gif;
    MakePicture(gif);
    TPicture picture;
    picture.SetGraphic(&gif);
    TGIFImage other;
    other.Assign(*picture.Graphic());
    EXPECT_EQ(other.Images().Count(), 1);
    TBitmap back;
    back.Assign(other);
    EXPECT_EQ(At(back, 1, 1), 0xFF0000u);
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

TEST(GifGdiTest, IconsBecomeTransparentFrames) {
    // 16 x 16, see-through but for a red square at 4..11 with one black pixel at (5, 5).
    TIcon icon;
    icon.LoadFromFile(std::filesystem::path(MOSARO_FIXTURES_DIR) / "gif" / "red-square.ico");
    TGIFImage gif;
    gif.SetColorReduction(crNone);
    gif.Assign(icon);
    ASSERT_EQ(gif.Images().Count(), 1);
    TGIFSubImage& frame = *gif.Images()[0];
    ASSERT_EQ(frame.Width(), 16);
    ASSERT_TRUE(frame.Transparent());
    const int clear = frame.TransparentColorIndex();
    EXPECT_EQ(frame.Pixel(0, 0), clear);
    EXPECT_EQ(frame.Pixel(15, 15), clear);
    EXPECT_NE(frame.Pixel(4, 4), clear);
    EXPECT_EQ(frame.ColorMap().Color(frame.Pixel(4, 4)), (TGIFColor{255, 0, 0}));
    // A black pixel of the icon itself stays opaque.
    EXPECT_NE(frame.Pixel(5, 5), clear);
    EXPECT_EQ(frame.ColorMap().Color(frame.Pixel(5, 5)), (TGIFColor{0, 0, 0}));
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

TEST(GifGdiTest, ClipboardData) {
    TGIFImage empty;
    unsigned format = 1;
    void* data = &format;
    void* palette = &format;
    empty.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(palette, nullptr);

    TGIFImage gif;
    MakePicture(gif);
    gif.SaveToClipboardFormat(format, data, palette);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(format, RegisterClipboardFormatA("GIF Image"));
    TGIFImage back;
    back.LoadFromClipboardFormat(format, data, nullptr);
    GlobalFree(data);
    TMemoryStream a, b;
    gif.SaveToStream(a);
    back.SaveToStream(b);
    ASSERT_EQ(a.Size(), b.Size());
    EXPECT_EQ(std::memcmp(a.Memory(), b.Memory(), static_cast<std::size_t>(a.Size())), 0);

    // A bitmap handle becomes one frame.
    TGdiBitmap handle;
    {
        const TWindowDC screen(nullptr, GetDC(nullptr));
        handle.Reset(CreateCompatibleBitmap(screen.Get(), 5, 4));
        const TMemoryDC dc(screen.Get());
        const ScopedSelect select(dc.Get(), handle.Get());
        const TGdiBrush red(CreateSolidBrush(RGB(255, 0, 0)));
        RECT all{0, 0, 5, 4};
        FillRect(dc.Get(), &all, red.Get());
    }
    TGIFImage fromBitmap;
    fromBitmap.LoadFromClipboardFormat(CF_BITMAP, handle.Get(), nullptr);
    handle.Reset();
    ASSERT_EQ(fromBitmap.Width(), 5);
    ASSERT_EQ(fromBitmap.Height(), 4);
    EXPECT_EQ(fromBitmap.Images()[0]->ColorMap().Color(fromBitmap.Images()[0]->Pixel(2, 2)), (TGIFColor{255, 0, 0}));

    EXPECT_THROW(fromBitmap.LoadFromClipboardFormat(CF_TEXT, &format, nullptr), EInvalidGraphic);
}

}  // namespace
}  // namespace mosaro
