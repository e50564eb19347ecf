// The GIF picture as a graphic: conversion to and from bitmaps, rendering with transparency,
// copying, loading through TPicture, sorting colour tables by use.
#include <gtest/gtest.h>

#include <cmath>

#include "classlib/Bitmap.h"
#include "classlib/Random.h"
#include "gif/GifExtensions.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifImage.h"
#include "imaging/Bitmap32.h"

namespace mosaro {
namespace {

// Saves the picture into a memory stream and returns its bytes. Tests use it to compare encodings
// and also just to save, since a save clears the Modified flag.
std::vector<uint8_t> Bytes(const TGIFImage& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    const auto* p = stream.Memory();
    return {p, p + stream.Size()};
}

// Writing leaves the stream at its end, so the position is set back to 0 before loading. Otherwise
// the load would start after the last byte.
void Reload(const std::vector<uint8_t>& bytes, TGIFImage& image) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), bytes.size());
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

// Each pixel is written as a 32-bit scan-line value with opaque alpha and the low 24 bits of
// Colour(x, y). The format changes to 24 bits only after every pixel is filled.
std::unique_ptr<TBitmap> Picture(int w, int h, auto&& colour) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap->ScanLine(y)[x] = 0xFF000000u | (colour(x, y) & 0xFFFFFF);
    bitmap->SetPixelFormat(pf24bit);
    return bitmap;
}

// A picture with a Screen x Screen logical screen, a global table of four colours and one frame
// at (1, 2) whose pixel (x, y) has index (x + y) % 4; index 3 is transparent when asked.
void MakeFramed(TGIFImage& image, int width, int height, bool transparent) {
    // These four entries become indices 0 to 3 (red, green, blue, yellow), which the frame's
    // pixels use through (x + y) % 4.
    image.Header().ColorMap().Add({255, 0, 0});
    image.Header().ColorMap().Add({0, 255, 0});
    image.Header().ColorMap().Add({0, 0, 255});
    image.Header().ColorMap().Add({255, 255, 0});
    // The screen is one column and two rows larger than the frame because the frame sits at (1,
    // 2). A 6 x 5 frame, for example, gives a 9 x 9 screen.
    image.Header().SetWidth(width + 3);
    image.Header().SetHeight(height + 4);
    // Index 1 is green, so green shows wherever no frame pixel covers the screen.
    image.Header().SetBackgroundColorIndex(1);
    auto frame = std::make_unique<TGIFSubImage>(&image);
    frame->SetBounds(1, 2, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame->SetPixel(x, y, static_cast<uint8_t>((x + y) % 4));
    if (transparent) {
        auto gce = std::make_unique<TGIFGraphicControlExtension>(*frame);
        // The raw pointer is taken before the move, because gce is empty once the list owns the
        // extension.
        TGIFGraphicControlExtension* control = gce.get();
        frame->Extensions().Add(std::move(gce));
        control->SetTransparent(true);
        control->SetTransparentColorIndex(3);
    }
    image.Add(std::move(frame));
}

TEST(GifPictureTest, BitmapsOfFewColoursRoundTripExactly) {
    const auto sourceHolder = Picture(29, 17, [](int x, int y) { return static_cast<uint32_t>((((x % 10) * 25) << 16) | ((y * 15) << 8) | 7); });
    const TBitmap& source = *sourceHolder;
    TGIFImage gif;
    // With no reduction the bitmap's colours must fit one table. Here 10 reds (x % 10), 17 greens
    // (y < 17) and one blue give 170 colours, within 256.
    gif.SetColorReduction(crNone);
    gif.Assign(source);
    ASSERT_EQ(gif.Images().Count(), 1);
    EXPECT_EQ(gif.Width(), 29);
    EXPECT_EQ(gif.Height(), 17);

    TGIFImage loaded;
    Reload(Bytes(gif), loaded);
    TBitmap back;
    back.Assign(loaded);
    ASSERT_EQ(back.Width(), 29);
    ASSERT_EQ(back.Height(), 17);
    // Only the low 24 bits are compared, so any alpha byte that differs after the round trip is
    // ignored.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 29; ++x) ASSERT_EQ(back.ScanLine(y)[x] & 0xFFFFFF, source.ScanLine(y)[x] & 0xFFFFFF) << x << "," << y;
    // A frame that is the whole screen is rendered into the screen alone: no second picture of
    // its size stays with the frame.
    EXPECT_EQ(loaded.Images()[0]->Render(), nullptr);

    // An indexed bitmap keeps its palette and pixels without any reduction.
    const auto monoHolder = Picture(10, 3, [](int x, int) { return x % 3 ? 0xFFFFFFu : 0u; });
    // Pixels with x % 3 nonzero are white and the rest black. In the two-entry palette, (1, 0) is
    // white at index 1 and (3, 2) is black at index 0.
    TBitmap& mono = *monoHolder;
    mono.SetPixelFormat(pf1bit);
    mono.SetPalette({0x000000, 0xFFFFFF});
    TGIFImage two;
    two.Assign(mono);
    EXPECT_EQ(two.Images()[0]->ColorMap().Count(), 2);
    EXPECT_EQ(two.Images()[0]->Pixel(1, 0), 1);
    EXPECT_EQ(two.Images()[0]->Pixel(3, 2), 0);
}

TEST(GifPictureTest, TooManyColoursWithoutReductionOverflow) {
    // Red is 0 and green is x, so x = 0..256 gives 257 distinct colours, one more than a GIF
    // colour table holds. Assign throws.
    const auto sourceHolder = Picture(257, 1, [](int x, int) { return static_cast<uint32_t>(x); });
    const TBitmap& source = *sourceHolder;
    TGIFImage gif;
    gif.SetColorReduction(crNone);
    EXPECT_THROW(gif.Assign(source), GIFException);
}

TEST(GifPictureTest, PhotoLikePicturesAreReducedWithinTolerance) {
    // The three channels are red x * 4 (up to 252), green y * 5 (up to 235) and blue 127 + 120 v
    // (7 to 247), so none overflows a byte.
    const auto sourceHolder = Picture(64, 48, [](int x, int y) {
        const double v = std::sin(x * 0.2) * std::cos(y * 0.15);
        return static_cast<uint32_t>((x * 4) << 16 | (y * 5) << 8 | static_cast<int>(127 + 120 * v));
    });
    const TBitmap& source = *sourceHolder;
    struct Case {
        int method, mode, bits;
        double maxMeanError;
    } cases[] = {{crOctree, dtNearest, 8, 6.0}, {crWebSafe, dtFloydSteinberg, 8, 30.0}, {crOctree, dtStucki, 6, 20.0}};
    for (const Case& c : cases) {
        TGIFImage gif;
        gif.SetColorReduction(c.method);
        gif.SetDitherMode(c.mode);
        gif.SetReductionBits(c.bits);
        gif.Assign(source);
        // The reduced table has at most 2^bits entries, for example 64 for the six-bit Stucki
        // case.
        EXPECT_LE(gif.Images()[0]->ColorMap().Count(), 1 << c.bits);
        TGIFImage loaded;
        Reload(Bytes(gif), loaded);
        TBitmap back;
        back.Assign(loaded);
        double total = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint32_t a = source.ScanLine(y)[x], b = back.ScanLine(y)[x];
                // s takes the values 0, 8 and 16, which adds the absolute difference of each of
                // the three colour channels.
                for (int s = 0; s < 24; s += 8) total += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
            }
        // The sum is divided by 64 * 48 * 3 = 9216 channel samples, which gives the mean error per
        // channel.
        EXPECT_LE(total / (64 * 48 * 3), c.maxMeanError) << c.method << " " << c.mode;
    }
}

TEST(GifPictureTest, ScreenBitmapShowsFrameZeroOverTheBackground) {
    TGIFImage gif;
    // Dithering is turned off so the screen bitmap holds the table's colours exactly, and every
    // pixel can be checked against them.
    gif.SetDrawOptions(gif.DrawOptions() & ~doDither);
    MakeFramed(gif, 6, 5, true);
    const TBitmap* screen = gif.ScreenBitmap();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Width(), 9);
    ASSERT_EQ(screen->Height(), 9);
    // Entry 1 is (0, 255, 0), and green reads the same in either byte order.
    EXPECT_EQ(gif.BackgroundColor(), 0x00FF00);  // 0x00BBGGRR of entry 1
    const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Screen pixels are mapped to frame coordinates. For example, (4, 2) is frame (3, 0),
            // whose index 3 is transparent, so background is expected there.
            const int fx = x - 1, fy = y - 2;
            uint32_t expected = 0x00FF00;  // background outside the frame and under index 3
            if (fx >= 0 && fx < 6 && fy >= 0 && fy < 5 && (fx + fy) % 4 != 3) expected = colours[(fx + fy) % 4];
            ASSERT_EQ(screen->ScanLine(y)[x] & 0xFFFFFF, expected) << x << "," << y;
        }
    // A second call returns the same pointer, so the bitmap is not rebuilt.
    EXPECT_EQ(gif.ScreenBitmap(), screen);  // cached until the picture changes

    // Into a 32-bit bitmap by way of the screen bitmap.
    TBitmap viaBitmap;
    viaBitmap.Assign(gif);
    TBitmap32 b32;
    b32.Assign(viaBitmap);
    ASSERT_EQ(b32.Width(), 9);
    EXPECT_EQ(b32.GetPixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(b32.GetPixel(1, 2) & 0xFFFFFF, 0xFF0000u);

    // Drawing the frame transparently onto a bitmap leaves the transparent pixels alone.
    const auto targetHolder = Picture(8, 8, [](int, int) { return 0x123456u; });
    TBitmap& target = *targetHolder;
    // The frame is drawn at (-1, 4), so target x equals frame x - 1 and the frame's top row lands
    // on target row 4.
    DrawGIFFrame(*gif.Images()[0], target, -1, 4, true);
    EXPECT_EQ(target.ScanLine(4)[0] & 0xFFFFFF, 0x00FF00u);  // frame (1, 0): index 1
    EXPECT_EQ(target.ScanLine(4)[2] & 0xFFFFFF, 0x123456u);  // frame (3, 0): transparent
    EXPECT_EQ(target.ScanLine(3)[0] & 0xFFFFFF, 0x123456u);  // above the frame
    // Up and to the left of the target, drawn opaque: frame (2, 1) lands on (0, 0).
    DrawGIFFrame(*gif.Images()[0], target, -2, -1, false);
    // Frame (2, 1) has index 3, yellow, drawn opaque this time. Its neighbour frame (3, 1) has
    // index 0, red, and lands on (1, 0).
    EXPECT_EQ(target.ScanLine(0)[0] & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(target.ScanLine(0)[1] & 0xFFFFFF, 0xFF0000u);
}

TEST(GifPictureTest, MaskRowsCoverEveryWidth) {
    // The widths sit on both sides of 16-pixel boundaries, so each mask row stride is tested at
    // its edges.
    for (int w : {1, 15, 16, 17, 33})
        for (bool dither : {false, true}) {
            TGIFImage gif;
            MakeFramed(gif, w, 4, true);
            TGIFSubImage& frame = *gif.Images()[0];
            const std::unique_ptr<TGIFFrameBitmap> render = RenderGIFFrame(frame, dither);
            // Mask rows are padded to two bytes per 16 pixels. Width 1 or 16 gives 2 bytes, width
            // 17 gives 4 and width 33 gives 6.
            ASSERT_EQ(render->MaskStride, ((w + 15) / 16) * 2);
            EXPECT_EQ(render->Mask.size(), static_cast<std::size_t>(render->MaskStride) * 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < w; ++x) ASSERT_EQ(render->Masked(x, y), (x + y) % 4 == 3) << w << " " << dither;
            if (dither) {
                EXPECT_EQ(render->Bitmap.Palette().size(), 216u);
                // Transparent pixels hold the web-safe colour of the transparent entry (yellow).
                EXPECT_EQ(render->Bitmap.ScanLine(0)[std::min(3, w - 1)] & 0xFFFFFF, w > 3 ? 0xFFFF00u : 0xFF0000u);
            }
        }
    // No transparent pixel: no mask.
    TGIFImage gif;
    // A 2 x 1 frame has only indices 0 and 1, so index 3 never occurs, even though transparency is
    // set.
    MakeFramed(gif, 2, 1, true);
    EXPECT_FALSE(RenderGIFFrame(*gif.Images()[0], false)->HasMask());
}

TEST(GifPictureTest, SortByUseKeepsTheLookOfThePicture) {
    TGIFImage gif;
    gif.SetDrawOptions(0);
    MakeFramed(gif, 7, 3, true);
    // This fifth entry, index 4, is used by no pixel.
    gif.Header().ColorMap().Add({9, 9, 9});  // unused: dropped by the sort
    // Naming index 4 as the background keeps it in the table, so the sorted count is still 5.
    gif.Header().SetBackgroundColorIndex(4);
    TBitmap before;
    // The look before the sort is kept in its own bitmap and compared with the screen bitmap built
    // after the sort.
    before.Assign(*gif.ScreenBitmap());
    const TColor background = gif.BackgroundColor();
    gif.Header().ColorMap().SortByUse();
    EXPECT_TRUE(gif.Header().ColorMap().Sorted());
    // The background entry is named by the header, so it is kept and renumbered with the pixels.
    EXPECT_EQ(gif.BackgroundColor(), background);
    EXPECT_EQ(gif.Header().ColorMap().Count(), 5);
    const TBitmap* after = gif.ScreenBitmap();
    ASSERT_NE(after, nullptr);
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x) ASSERT_EQ(after->ScanLine(y)[x] & 0xFFFFFF, before.ScanLine(y)[x] & 0xFFFFFF);
}

TEST(GifPictureTest, SortByUseLeavesTheColoursOfAPictureWithoutFrames) {
    TGIFImage gif;
    TGIFColorMap& map = gif.Header().ColorMap();
    // Three grey entries with no frame, so no entry has any use to sort by.
    for (uint8_t c : {10, 20, 30}) map.Add({c, c, c});
    gif.Header().SetBackgroundColorIndex(2);
    map.SortByUse();
    EXPECT_EQ(map.Count(), 3);
    // With no frames the table keeps its order and is not marked sorted, and the background index
    // stays 2.
    EXPECT_FALSE(map.Sorted());
    EXPECT_EQ(map.Color(0).Red, 10);
    EXPECT_EQ(gif.Header().BackgroundColorIndex(), 2);
}

TEST(GifPictureTest, AssignCopiesFramesAndTheListedSettings) {
    TGIFImage source;
    MakeFramed(source, 5, 4, true);
    source.SetDrawOptions(doTile);
    source.SetColorReduction(crGray256);
    source.SetDitherMode(dtBurkes);
    source.SetPaintBackgroundColor(0x102030);
    source.SetThreadPriority(5);
    source.SetReductionBits(3);
    source.SetAnimationSpeed(50);
    source.SetCompression(ecRLE);
    int warnings = 0;
    // Handlers are set on the source to check that they are not copied.
    source.OnWarning = [&warnings](const void*, TGIFSeverity, const std::string&) { ++warnings; };
    int progress = 0;
    source.OnProgress = [&progress](const void*, TProgressStage, int, const std::string& message) {
        if (message == kMsgCopying) ++progress;
    };

    TGIFImage target;
    target.Assign(source);
    // The copy reports its work with the copying message at least three times.
    EXPECT_GE(progress, 3);
    EXPECT_FALSE(target.OnWarning);
    EXPECT_FALSE(target.OnProgress);
    EXPECT_EQ(target.DrawOptions(), doTile);
    EXPECT_EQ(target.ColorReduction(), crGray256);
    EXPECT_EQ(target.DitherMode(), dtBurkes);
    EXPECT_EQ(target.PaintBackgroundColor(), 0x102030);
    EXPECT_EQ(target.ThreadPriority(), 5);
    // Reduction bits, animation speed and compression are not copied. The target keeps its own 8,
    // 100 and LZW.
    EXPECT_EQ(target.ReductionBits(), 8);
    EXPECT_EQ(target.AnimationSpeed(), 100);
    EXPECT_EQ(target.Compression(), ecLZW);
    source.OnProgress = nullptr;
    // The copied frame carries the colours it used as its own table; it looks the same.
    ASSERT_EQ(target.Images().Count(), 1);
    EXPECT_EQ(target.Images()[0]->ColorMap().Count(), 4);
    const TBitmap* a = source.ScreenBitmap();
    const TBitmap* b = target.ScreenBitmap();
    ASSERT_EQ(a->Width(), b->Width());
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x) ASSERT_EQ(a->ScanLine(y)[x], b->ScanLine(y)[x]);
    // A copy of the copy writes the same bytes.
    TGIFImage again;
    again.Assign(target);
    // Copying a copy changes nothing further: both save the same bytes.
    EXPECT_EQ(Bytes(again), Bytes(target));

    // Through TPicture, and Add.
    TPicture picture;
    picture.SetGraphic(&source);
    TGIFImage viaPicture;
    viaPicture.Assign(picture);
    EXPECT_EQ(viaPicture.Images().Count(), 1);
    // Add of a picture appends its frame and returns the new frame's index, which is 1 here.
    EXPECT_EQ(viaPicture.Add(source), 1);
    EXPECT_EQ(viaPicture.Images().Count(), 2);
    // Adding a TPicture, unlike assigning one, throws.
    EXPECT_THROW(viaPicture.Add(picture), GIFException);
}

TEST(GifPictureTest, SizeAndLoadingRules) {
    TGIFImage gif;
    MakeFramed(gif, 5, 4, false);
    // The frame reaches x = 1 + 5 = 6 and y = 2 + 4 = 6. A width of 5 or a height of 3 would cut
    // it, so both throw.
    EXPECT_THROW(gif.SetWidth(5), GIFException);
    EXPECT_THROW(gif.SetHeight(3), GIFException);
    gif.SetWidth(20);
    EXPECT_EQ(gif.Width(), 20);
    // A negative width falls back to the largest frame extent, which is 6.
    gif.SetWidth(-1);  // out of range: the largest frame extent
    EXPECT_EQ(gif.Width(), 6);
    // No frame has an extension, so the oldest version is enough.
    EXPECT_EQ(gif.Version(), vr87a);
    EXPECT_TRUE(gif.Transparent());

    TMemoryStream stream;
    const char bad[] = "xxPNG89a and some more bytes than a header";
    stream.WriteBuffer(bad, sizeof bad);
    // Loading starts two bytes into the stream, where the text does not begin with a GIF
    // signature.
    stream.SetPosition(2);
    try {
        gif.LoadFromStream(stream);
        FAIL() << "no exception";
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), kMsgInvalidSignature);
    }
    // After the failed load the stream is back at the position the load began from, and the
    // picture is left empty with no screen bitmap.
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_TRUE(gif.Empty());
    EXPECT_EQ(gif.ScreenBitmap(), nullptr);
}

// The version is the highest any frame needs, and the header's sorted table or aspect ratio need
// 89a too; without frames there is no version, whatever the header holds.
TEST(GifPictureTest, VersionCountsTheFramesAndTheHeader) {
    struct Case {
        const char* name;
        bool frame, transparentFrame, sortedMap;
        uint8_t aspect;
        TGIFVersion version;
    };
    for (const Case& k : {Case{"plain", true, false, false, 0, vr87a},
                          Case{"a frame's extension", true, true, false, 0, vr89a},
                          Case{"a sorted global table", true, false, true, 0, vr89a},
                          Case{"an aspect ratio", true, false, false, 49, vr89a},
                          Case{"no frames", false, false, true, 49, vrUnknown}}) {
        SCOPED_TRACE(k.name);
        TGIFImage gif;
        if (k.frame) {
            MakeFramed(gif, 5, 4, k.transparentFrame);
        } else {
            // Without frames the header still gets one table entry, so the sorted flag is set on a
            // table that is not empty.
            gif.Header().ColorMap().Add({1, 2, 3});
        }
        gif.Header().ColorMap().SetSorted(k.sortedMap);
        gif.Header().SetAspectRatio(k.aspect);
        EXPECT_EQ(gif.Version(), k.version);
    }
}

TEST(GifPictureTest, RegisteringWhileAnotherGifClassIsRegisteredIsAnError) {
    // The unit registered itself when it started; doing it again finds that registration.
    ASSERT_EQ(TPicture::GraphicExtension("TGIFImage"), "gif");
    try {
        // The format is already registered, so a second registration throws with this message.
        RegisterGIFImageFormats();
        FAIL() << "registered twice";
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), "Another TGIFImage class has already been registered with TPicture");
    }
    // Under another extension too; once the class is unknown it registers again.
    TPicture::UnregisterFileFormat("GIF");
    // The class is registered under another extension. Registering again still throws, because the
    // check is on the class and not on the extension.
    TPicture::RegisterFileFormat("animated", "Animated", [] { return std::make_unique<TGIFImage>(); });
    EXPECT_THROW(RegisterGIFImageFormats(), GIFException);
    TPicture::UnregisterFileFormat("animated");
    EXPECT_EQ(TPicture::GraphicExtension("TGIFImage"), "");
    RegisterGIFImageFormats();
    EXPECT_EQ(TPicture::GraphicExtension("TGIFImage"), "gif");
    EXPECT_TRUE(TPicture::SupportsClipboardFormat(TGIFImage::ClipboardFormat()));
}

TEST(GifPictureTest, UnregisteringTakesTheExtensionAndTheClipboardFormatBack) {
    ASSERT_EQ(TPicture::GraphicExtension("TGIFImage"), "gif");
    // Unregistering removes the extension, the factory for it and the clipboard format.
    // Registering again brings back both the extension and the clipboard format.
    UnregisterGIFImageFormats();
    EXPECT_EQ(TPicture::GraphicExtension("TGIFImage"), "");
    EXPECT_EQ(TPicture::CreateForExtension("gif"), nullptr);
    EXPECT_FALSE(TPicture::SupportsClipboardFormat(TGIFImage::ClipboardFormat()));
    RegisterGIFImageFormats();
    EXPECT_EQ(TPicture::GraphicExtension("TGIFImage"), "gif");
    EXPECT_TRUE(TPicture::SupportsClipboardFormat(TGIFImage::ClipboardFormat()));
}

TEST(GifPictureTest, EqualsOnlyItselfWhereOtherGraphicsCompareTheirBytes) {
    TGIFImage gif;
    MakeFramed(gif, 3, 2, false);
    TGIFImage copy;
    Reload(Bytes(gif), copy);
    ASSERT_EQ(Bytes(copy), Bytes(gif));
    EXPECT_TRUE(gif.Equals(gif));
    // A picture equals only itself: a reload with identical bytes is still unequal.
    EXPECT_FALSE(gif.Equals(copy));
    EXPECT_FALSE(copy.Equals(gif));
    // The graphics that keep the library's comparison: same class, same bytes.
    const auto red = [](int, int) { return 0xFF0000u; };
    // Bitmaps compare class and bytes, so two separately built red bitmaps are equal.
    EXPECT_TRUE(Picture(2, 2, red)->Equals(*Picture(2, 2, red)));
    EXPECT_FALSE(Picture(2, 2, red)->Equals(*Picture(2, 2, [](int x, int) { return x ? 0xFF0000u : 0u; })));
    EXPECT_FALSE(Picture(2, 2, red)->Equals(gif));
    EXPECT_TRUE(TBitmap().Equals(TBitmap()));
}

TEST(GifPictureTest, ASaveClearsTheModifiedFlagThatAChangeSets) {
    TGIFImage gif;
    MakeFramed(gif, 3, 2, false);
    // The saved bytes are thrown away; the call is made only because saving clears Modified.
    Bytes(gif);
    EXPECT_FALSE(gif.Modified());
    gif.Add(*Picture(2, 2, [](int, int) { return 0x00FF00u; }));
    EXPECT_TRUE(gif.Modified());
    Bytes(gif);
    EXPECT_FALSE(gif.Modified());
}

TEST(GifPictureTest, APaletteThatReplacesTheCachedBitmapsSetsThePaletteModifiedFlag) {
    TGIFImage gif;
    MakeFramed(gif, 3, 2, false);
    // No screen bitmap has been built yet, so the new palette replaces nothing shown.
    gif.SetPalette({{1, 2, 3}});  // no cached bitmap: nothing shown changes
    EXPECT_FALSE(gif.PaletteModified());
    gif.SetPalette({});
    // Building the screen bitmap now gives the next palette a cached bitmap to replace.
    ASSERT_NE(gif.ScreenBitmap(), nullptr);
    gif.SetPalette({{1, 2, 3}, {4, 5, 6}});
    EXPECT_TRUE(gif.PaletteModified());
}

// The picture's palette: none while empty; the global table's before frame 0's; once chosen it is
// kept; the web-safe one when dithering applies; a palette given replaces it.
TEST(GifPictureTest, ThePaletteIsChosenInItsOrder) {
    // Adds a 2 x 2 frame at the origin with its own two-entry table.
    const auto withLocalFrame = [](TGIFImage& gif) {
        auto frame = std::make_unique<TGIFSubImage>(&gif);
        frame->ColorMap().Add({1, 1, 1});
        frame->ColorMap().Add({2, 2, 2});
        frame->SetBounds(0, 0, 2, 2);
        gif.Add(std::move(frame));
    };
    TGIFImage gif;
    gif.SetDrawOptions(gif.DrawOptions() & ~doDither);
    EXPECT_TRUE(gif.Palette().empty());
    withLocalFrame(gif);
    // With no global table, the palette is taken from frame 0's local table.
    EXPECT_EQ(gif.Palette(), (TGIFPalette{{1, 1, 1}, {2, 2, 2}}));
    gif.Header().ColorMap().Add({9, 8, 7});
    // Once the header has a table, that table comes before the frame's.
    EXPECT_EQ(gif.Palette(), (TGIFPalette{{9, 8, 7}}));
    gif.SetDrawOptions(gif.DrawOptions() | doDither);
    gif.SetDrawOptions(gif.DrawOptions() & ~doAutoDither);
    EXPECT_EQ(gif.Palette(), (TGIFPalette{{9, 8, 7}})) << "the palette once chosen is kept";
    gif.SetPalette({{4, 5, 6}});
    EXPECT_EQ(gif.Palette(), (TGIFPalette{{4, 5, 6}}));

    // Dithering is on before any palette is chosen, so the palette is the web-safe one from the
    // start, not the global table.
    TGIFImage dithered;
    dithered.SetDrawOptions(static_cast<uint16_t>((dithered.DrawOptions() | doDither) & ~doAutoDither));
    withLocalFrame(dithered);
    dithered.Header().ColorMap().Add({9, 8, 7});
    EXPECT_EQ(dithered.Palette(), WebSafePalette());
}

TEST(GifPictureTest, PictureLoadsGifFilesByExtension) {
    TPicture picture;
    picture.LoadFromFile(std::filesystem::path(MOSARO_FIXTURES_DIR) / "gif" / "gs-colors5.gif");
    auto* gif = dynamic_cast<TGIFImage*>(picture.Graphic());
    ASSERT_NE(gif, nullptr);
    EXPECT_GT(gif->Width(), 0);
    TBitmap bitmap;
    bitmap.Assign(*gif);
    EXPECT_EQ(bitmap.Width(), gif->Width());
    EXPECT_EQ(bitmap.Height(), gif->Height());
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

// Palette bitmaps made by a tool are taken without reduction: the same colours, pixel for pixel,
// and a colour table no larger than the bitmap's palette.
TEST(GifPictureTest, PaletteBitmapsAreTakenUnchanged) {
    for (const char* name : {"p4.bmp", "p8.bmp"}) {
        TBitmap bitmap;
        bitmap.LoadFromFile(std::filesystem::path(MOSARO_FIXTURES_DIR) / "gif" / name);
        ASSERT_TRUE(bitmap.PixelFormat() == pf4bit || bitmap.PixelFormat() == pf8bit) << name;
        TGIFImage gif;
        // A black-and-white reduction would change the colours, so equal colours below show that
        // no reduction ran.
        gif.SetColorReduction(crBlackWhite);  // would be visible if it were applied
        gif.Assign(bitmap);
        TGIFSubImage& frame = *gif.Images()[0];
        EXPECT_EQ(frame.ColorMap().Count(), static_cast<int>(bitmap.Palette().size())) << name;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                ASSERT_EQ(GIFColorValue(frame.ColorMap().Color(frame.Pixel(x, y))),
                          ((bitmap.ScanLine(y)[x] & 0xFF) << 16) | (bitmap.ScanLine(y)[x] & 0xFF00) | ((bitmap.ScanLine(y)[x] >> 16) & 0xFF))
                    << name << " " << x << "," << y;
    }
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

TEST(GifPictureTest, GivenPaletteAndProgress) {
    const auto source = Picture(40, 33, [](int x, int y) { return static_cast<uint32_t>((x * 6) << 16 | (y * 7) << 8); });
    TGIFImage gif;
    const TGIFPalette given = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}};
    gif.SetPalette(given);
    EXPECT_EQ(gif.Palette(), given);
    gif.SetColorReduction(crGivenPalette);
    int converting = 0, rendering = 0;
    gif.OnProgress = [&](const void*, TProgressStage, int, const std::string& message) {
        converting += message == kMsgConverting;
        rendering += message == kMsgRendering;
    };
    EXPECT_EQ(gif.Add(*source), 0);
    TGIFSubImage& frame = *gif.Images()[0];
    EXPECT_EQ(frame.ColorMap().Colors(), given);
    // Pixel (39, 32) is (234, 224, 0), and of the four given colours yellow (255, 255, 0) is
    // nearest, at index 3.
    EXPECT_EQ(frame.Pixel(39, 32), 3);  // (234, 224, 0) is nearest to yellow
    gif.ScreenBitmap();
    // The 33 rows report at rows 0 and 32, so there are two converting messages and two rendering
    // messages.
    EXPECT_EQ(converting, 2);  // every 32 rows: 0 and 32
    EXPECT_EQ(rendering, 2);

    // Without a palette to give, the reduction raises.
    TGIFImage none;
    none.SetColorReduction(crGivenPalette);
    // crGivenPalette with no palette given makes Assign throw, and the picture gains no frame.
    EXPECT_THROW(none.Assign(*source), GIFException);
    EXPECT_TRUE(none.Empty());
}

}  // namespace
}  // namespace mosaro
