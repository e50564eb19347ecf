// Colour lookups, ditherers, the octree quantizer, fixed palettes and the reduction routine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "classlib/Bitmap.h"
#include "classlib/Random.h"
#include "gif/GifColorReduction.h"

namespace mosaro {
namespace {

// One row of a lookup table: the colour asked for, the palette index expected, and the colour
// expected back for that index.
struct LookupCase {
    const char* name;
    int red, green, blue;
    int index;
    int r, g, b;
};

TEST(GifColorLookupTest, FixedLookupsMapKnownColours) {
    // The web-safe index is 36 times the red step, plus 6 times the green step, plus the blue
    // step. So 48,48,48 is step 1 on each channel: 36 + 6 + 1 = 43. Pure red at step 5 gives 180,
    // and white gives 215. A value of 47 still falls in step 0.
    const LookupCase netscape[] = {
        {"black", 0, 0, 0, 0, 0, 0, 0},
        {"below the first step", 47, 47, 47, 0, 0, 0, 0},
        {"first step", 48, 48, 48, 43, 51, 51, 51},
        {"white", 255, 255, 255, 215, 255, 255, 255},
        {"red only", 255, 0, 0, 180, 255, 0, 0},
        {"blue only", 0, 0, 255, 5, 0, 0, 255},
    };
    TNetscapeColorLookup web;
    EXPECT_EQ(web.Colors(), 216);
    for (const LookupCase& c : netscape) {
        int r, g, b;
        EXPECT_EQ(web.Lookup(c.red, c.green, c.blue, r, g, b), c.index) << c.name;
        EXPECT_EQ(r, c.r) << c.name;
        EXPECT_EQ(g, c.g) << c.name;
        EXPECT_EQ(b, c.b) << c.name;
    }

    // The monochrome lookup splits at 128: grey 128 gives index 1 (white), and 127 gives index 0
    // (black).
    TMonochromeLookup mono;
    int r, g, b;
    EXPECT_EQ(mono.Lookup(128, 128, 128, r, g, b), 1);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(mono.Lookup(127, 127, 127, r, g, b), 0);
    EXPECT_EQ(g, 0);

    // The grey weights 77, 150 and 29 add up to 256, so an even grey v gives (256 * v) >> 8 = v.
    // Pure red gives (77 * 255) >> 8 = 76.
    TGrayScaleLookup grey;
    for (int v : {0, 1, 77, 128, 254, 255}) {
        EXPECT_EQ(grey.Lookup(v, v, v, r, g, b), v);
        EXPECT_EQ(b, v);
    }
    EXPECT_EQ(grey.Lookup(255, 0, 0, r, g, b), (77 * 255) >> 8);
    EXPECT_EQ(grey.Lookup(10, 200, 30, r, g, b), (77 * 10 + 150 * 200 + 29 * 30) >> 8);
}

TEST(GifColorLookupTest, FastLookupAgreesWithAFullSearchPerKey) {
    TGIFPalette palette = HalftonePalette();
    // Appending a copy of entry 5 checks how ties are broken: the final lookup must still return
    // 5, not the appended index.
    palette.push_back(palette[5]);  // a duplicate: the first entry keeps answering
    TFastColorLookup fast(palette);
    // A reference search by sum of absolute channel differences. It keeps the first of several
    // equally near entries because it only replaces on a strictly smaller distance.
    auto brute = [&palette](int red, int green, int blue) {
        int best = 0, bestD = 1 << 30;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const int d = std::abs(palette[i].Red - red) + std::abs(palette[i].Green - green) + std::abs(palette[i].Blue - blue);
            if (d < bestD) {
                bestD = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    };
    // The first colour asked for under each key decides the cached answer for the whole key.
    for (int key = 0; key < 65536; key += 7) {
        // A key packs 5 bits of red, then 6 bits of green, then 5 bits of blue. Shifting each
        // field back up gives the lowest colour with that key, so the assert checks that Key
        // inverts this packing.
        const int red = (key & 0x1F) << 3, green = ((key >> 5) & 0x3F) << 2, blue = ((key >> 11) & 0x1F) << 3;
        ASSERT_EQ(TFastColorLookup::Key(red, green, blue), key);
        int r, g, b;
        const int index = fast.Lookup(red, green, blue, r, g, b);
        const int own = TFastColorLookup::Key(palette[static_cast<std::size_t>(index)].Red, palette[static_cast<std::size_t>(index)].Green,
                                              palette[static_cast<std::size_t>(index)].Blue);
        // When the answer's own key is not the query key, the answer came from a search and must
        // equal the reference. When the keys match, it is a palette entry that falls in the key,
        // so no search comparison applies.
        if (own != key) {
            EXPECT_EQ(index, brute(red, green, blue)) << key;
        }
        // Another colour of the same key gets the same answer.
        EXPECT_EQ(fast.Lookup(red | 7, green | 3, blue | 7, r, g, b), index);
    }
    int r, g, b;
    // An exact palette colour that also has a later duplicate resolves to the earlier index, 5.
    EXPECT_EQ(fast.Lookup(palette[5].Red, palette[5].Green, palette[5].Blue, r, g, b), 5);
}

// A W x H picture of 0x00RRGGBB pixels.
std::vector<uint32_t> Pixels(int w, int h, auto&& colour) {
    // Row-major order, y outer and x inner, and the top byte of each colour is masked off. A
    // lookup at (x, y) is therefore index y * w + x.
    std::vector<uint32_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back(colour(x, y) & 0xFFFFFF);
    return v;
}

// Parameterised by dither mode, so each check below runs once per ditherer listed in the
// instantiation.
class GifDitherModeTest : public ::testing::TestWithParam<int> {};

TEST_P(GifDitherModeTest, PaletteColourStaysUniform) {
    // The colour 0x336699 has channels 51, 102 and 153, which are web-safe steps 1, 2 and 3. It
    // matches a palette entry exactly, so no error builds up, and every pixel must be 36 + 12 + 3
    // = 51 in every mode.
    const std::vector<uint32_t> pixels = Pixels(13, 9, [](int, int) { return 0x336699u; });
    const TGIFIndexedPicture out = ReduceColorsIndexed(pixels, 13, 9, crWebSafe, GetParam(), 8, nullptr);
    ASSERT_EQ(out.Pixels.size(), pixels.size());
    for (uint8_t p : out.Pixels) ASSERT_EQ(p, 36 * 1 + 6 * 2 + 3);
}

TEST_P(GifDitherModeTest, NarrowAndExtremePicturesStayInRangeAndKeepTheMean) {
    for (int w : {1, 2, 3, 5, 64}) {
        // Pure black and white on a black-and-white palette are exact. No error is spread, so even
        // one-pixel-wide pictures must come back unchanged.
        const std::vector<uint32_t> checker = Pixels(w, 6, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; });
        const TGIFIndexedPicture bw = ReduceColorsIndexed(checker, w, 6, crBlackWhite, GetParam(), 8, nullptr);
        for (std::size_t i = 0; i < checker.size(); ++i) ASSERT_EQ(bw.Pixels[i], checker[i] ? 1 : 0) << w;
    }
    // Mid grey on black and white: the diffusing ditherers make about half the pixels white.
    const std::vector<uint32_t> grey = Pixels(40, 40, [](int, int) { return 0x808080u; });
    const TGIFIndexedPicture out = ReduceColorsIndexed(grey, 40, 40, crBlackWhite, GetParam(), 8, nullptr);
    int white = 0;
    for (uint8_t p : out.Pixels) white += p;
    // Nearest mapping sends grey 128 to white (threshold 128), so all 40 * 40 = 1600 pixels are
    // white. The diffusers should land near half, 800, within 120.
    if (GetParam() == dtNearest)
        EXPECT_EQ(white, 1600);
    else
        EXPECT_NEAR(white, 800, 120);
}

INSTANTIATE_TEST_SUITE_P(AllModes, GifDitherModeTest,
                         ::testing::Values(dtNearest, dtFloydSteinberg, dtStucki, dtSierra, dtJarvisJudiceNinke,
                                           dtStevensonArce, dtBurkes));

TEST(GifDitherTest, RowsAreWalkedInSerpentineOrder) {
    TMonochromeLookup lookup;
    // A Floyd-Steinberg ditherer over a 4-pixel row, used here only to watch its column and
    // direction counters.
    TFloydSteinbergDitherer ditherer(4, lookup);
    EXPECT_EQ(ditherer.Direction(), 1);
    EXPECT_EQ(ditherer.Column(), 0);
    int r, g, b;
    for (int i = 0; i < 4; ++i) ditherer.Dither(100, 100, 100, r, g, b);
    // After a full left-to-right row, the next row starts at the right end, column 3, and runs
    // leftward.
    ditherer.NextLine();
    EXPECT_EQ(ditherer.Direction(), -1);
    EXPECT_EQ(ditherer.Column(), 3);
    // Skip advances one column in the current direction, so on a leftward row it goes from 3 to 2.
    ditherer.Skip();
    EXPECT_EQ(ditherer.Column(), 2);
    ditherer.NextLine();
    // The third row runs left to right again, from column 0.
    EXPECT_EQ(ditherer.Column(), 0);

    // The error of a pixel travels in the walking direction: on a right-to-left row the
    // rightmost pixel's error reaches its left neighbour.
    TFloydSteinbergDitherer walk(2, lookup);
    walk.NextLine();  // second row, right to left
    EXPECT_EQ(walk.Dither(120, 120, 120, r, g, b), 0);  // error +120, 7/16 of it to the left
    // The 53 carried from the right pixel is clipped to 32, and 100 + 32 = 132 is at least 128, so
    // the pixel becomes white.
    EXPECT_EQ(walk.Dither(100, 100, 100, r, g, b), 1);  // 100 + limit(53) = 132: white
}

TEST(GifDitherTest, ErrorLimitTables) {
    TMonochromeLookup lookup;
    struct Case {
        std::unique_ptr<TDitherEngine> engine;
        int e[6];
        int limit[6];
    };
    // Each row gives six errors and the limit each engine must return. The base engine passes
    // errors unchanged. The others pass small errors through, compress larger ones and cap them,
    // with the same shape for negative errors; for Floyd-Steinberg that means 15 and 16 unchanged,
    // 47 to 31, and 48 or more to 32.
    Case cases[] = {
        {std::make_unique<TDitherEngine>(4, lookup), {0, 15, 16, 100, 255, -255}, {0, 15, 16, 100, 255, -255}},
        {std::make_unique<TFloydSteinbergDitherer>(4, lookup), {15, 16, 47, 48, 255, -47}, {15, 16, 31, 32, 32, -31}},
        {std::make_unique<TBurkesDitherer>(4, lookup), {15, 17, 47, 48, 255, -17}, {15, 16, 31, 32, 32, -16}},
        {std::make_unique<TStuckiDitherer>(4, lookup), {7, 8, 31, 32, 200, -31}, {7, 8, 19, 20, 20, -19}},
        {std::make_unique<TSierraDitherer>(4, lookup), {7, 9, 31, 32, 200, -9}, {7, 8, 19, 20, 20, -8}},
        {std::make_unique<TJaJuNiDitherer>(4, lookup), {7, 8, 31, 32, 200, -200}, {7, 8, 19, 20, 20, -20}},
        {std::make_unique<TSteveArcheDitherer>(4, lookup), {7, 8, 15, 16, 255, -15}, {7, 8, 11, 12, 12, -11}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(c.engine->Limit(c.e[i]), c.limit[i]) << i;
    // Modes 7 and -1 lie outside the listed dither modes, and CreateDitherer answers with no
    // engine for them.
    EXPECT_EQ(CreateDitherer(7, 4, lookup), nullptr);
    EXPECT_EQ(CreateDitherer(-1, 4, lookup), nullptr);
}

TEST(GifOctreeTest, LeavesNeverExceedTheTarget) {
    // Fifty copies of one colour make a single leaf, and the palette gives that colour back
    // exactly.
    TColorQuantizer single(256, 8);
    for (int i = 0; i < 50; ++i) single.AddColor(10, 20, 30);
    ASSERT_EQ(single.Leaves(), 1);
    EXPECT_EQ(single.Palette(), (TGIFPalette{{10, 20, 30}}));

    // With a target of 2, the 64 distinct colours must be merged down to one or two leaves, with
    // one palette entry per leaf.
    TColorQuantizer two(2, 8);
    for (int i = 0; i < 64; ++i) two.AddColor(i * 4, 255 - i * 4, i);
    EXPECT_LE(two.Leaves(), 2);
    EXPECT_GE(two.Leaves(), 1);
    EXPECT_EQ(static_cast<int>(two.Palette().size()), two.Leaves());

    TColorQuantizer many(256, 8);
    // The fixed seed makes the 300 colours repeatable. The assert below ensures more than 256
    // distinct ones were added, so the quantizer really had to reduce.
    ScopedRandSeed seed(7);
    std::set<uint32_t> seen;
    for (int i = 0; i < 300; ++i) {
        const int r = Random(256), g = Random(256), b = Random(256);
        many.AddColor(r, g, b);
        seen.insert(static_cast<uint32_t>((r << 16) | (g << 8) | b));
    }
    ASSERT_GT(seen.size(), 256u);
    EXPECT_LE(many.Leaves(), 256);
    EXPECT_EQ(static_cast<int>(many.Palette().size()), many.Leaves());
}

TEST(GifOctreeTest, ExactForFewColoursAndSystemEntriesKept) {
    // Up to the target, every distinct colour is a leaf of its own and comes back exactly.
    const std::vector<uint32_t> pixels = Pixels(16, 8, [](int x, int y) { return static_cast<uint32_t>((x * 16) << 16 | (y * 30) << 8 | 7); });
    // Red x * 16 and green y * 30 make all 16 * 8 = 128 colours distinct. That is under the 256
    // target, so each stays its own leaf.
    TGIFPalette palette = OctreePalette(pixels, 256, 8, false);
    EXPECT_EQ(palette.size(), 128u);
    std::set<uint32_t> colours;
    for (const TGIFColor& c : palette) colours.insert((uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue);
    EXPECT_EQ(colours, std::set<uint32_t>(pixels.begin(), pixels.end()));

    const TGIFPalette system = SystemPalette20();
    // With system entries kept, the palette is 10 system colours, then up to 236 quantized
    // colours, then the last 10 system colours. That puts the tail at indices 246 to 255, for 256
    // entries in all.
    const TGIFPalette kept = OctreePalette(pixels, 236, 8, true);
    ASSERT_EQ(kept.size(), 256u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(kept[static_cast<std::size_t>(i)], system[static_cast<std::size_t>(i)]);
        EXPECT_EQ(kept[static_cast<std::size_t>(246 + i)], system[static_cast<std::size_t>(10 + i)]);
    }
}

TEST(GifPaletteTest, FixedPalettes) {
    const TGIFPalette web = WebSafePalette();
    ASSERT_EQ(web.size(), 216u);
    // Blue changes fastest in the web-safe order: index 1 is blue step 1, and index 36 is red step
    // 1.
    EXPECT_EQ(web[1], (TGIFColor{0, 0, 51}));
    EXPECT_EQ(web[36], (TGIFColor{51, 0, 0}));
    EXPECT_EQ(web[215], (TGIFColor{255, 255, 255}));
    EXPECT_EQ(Gray4Palette(), (TGIFPalette{{0, 0, 0}, {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {255, 255, 255}}));
    EXPECT_EQ(BlackWhitePalette().size(), 2u);
    EXPECT_EQ(Gray256Palette()[77], (TGIFColor{77, 77, 77}));
    EXPECT_EQ(SystemPalette20().size(), 20u);
    EXPECT_EQ(SystemPalette20().front(), (TGIFColor{0, 0, 0}));
    EXPECT_EQ(SystemPalette20().back(), (TGIFColor{255, 255, 255}));
    EXPECT_LE(HalftonePalette().size(), 256u);
    // A given-palette reduction throws both when no palette is passed and when the passed palette
    // is empty.
    EXPECT_THROW(ReductionPalette(crGivenPalette, {}, 8, nullptr), GIFException);
    const TGIFPalette empty;
    EXPECT_THROW(ReductionPalette(crGivenPalette, {}, 8, &empty), GIFException);
}

// Every method and dither mode: colour counts never exceed the palette, and the chosen colours
// belong to it.
TEST(GifReduceTest, EveryMethodStaysWithinItsPalette) {
    // The channels come from different products of x and y, so the 37 by 23 picture has many
    // unrelated colours.
    const std::vector<uint32_t> photo = Pixels(37, 23, [](int x, int y) {
        return static_cast<uint32_t>(((x * 7) & 0xFF) << 16 | ((y * 11 + x) & 0xFF) << 8 | ((x * y) & 0xFF));
    });
    const TGIFPalette given = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
    // This loops over every method from crSystem20 to crGivenPalette and every mode from dtNearest
    // to dtBurkes, relying on those enum values being consecutive.
    for (int method = crSystem20; method <= crGivenPalette; ++method)
        for (int mode = dtNearest; mode <= dtBurkes; ++mode) {
            const TGIFIndexedPicture out = ReduceColorsIndexed(photo, 37, 23, method, mode, 4, &given);
            ASSERT_FALSE(out.Palette.empty()) << method;
            // With 4 reduction bits the octree may use at most 1 << 4 = 16 colours, and the given
            // palette has 3. The other methods are only held to 256.
            const std::size_t limit = method == crOctree ? 16 : method == crGivenPalette ? 3 : 256;
            EXPECT_LE(out.Palette.size(), limit) << method;
            for (uint8_t p : out.Pixels) ASSERT_LT(p, out.Palette.size()) << method << " " << mode;
        }
    // Method 10 and mode 7 are outside the loops' ranges, and both produce an empty palette.
    EXPECT_TRUE(ReduceColorsIndexed(photo, 37, 23, 10, dtNearest, 8, nullptr).Palette.empty());
    EXPECT_TRUE(ReduceColorsIndexed(photo, 37, 23, crWebSafe, 7, 8, nullptr).Palette.empty());
}

TEST(GifReduceTest, ReductionBitsAreClamped) {
    const std::vector<uint32_t> pixels = Pixels(64, 64, [](int x, int y) { return static_cast<uint32_t>(x << 18 | y << 10 | (x ^ y)); });
    // Nine bits still yield no more than 256 colours.
    EXPECT_LE(ReduceColorsIndexed(pixels, 64, 64, crOctree, dtNearest, 9, nullptr).Palette.size(), 256u);
    // Zero bits still yield one or two colours, as if one bit had been asked for.
    const TGIFIndexedPicture low = ReduceColorsIndexed(pixels, 64, 64, crOctree, dtNearest, 0, nullptr);
    EXPECT_GE(low.Palette.size(), 1u);
    EXPECT_LE(low.Palette.size(), 2u);
}

TEST(GifReduceTest, BitmapReduction) {
    TBitmap source;
    source.SetSize(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) source.ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 12) << 16 | static_cast<uint32_t>(y * 25);
    // crNone gives a 24-bit copy whose pixels equal the source.
    const auto copy = ReduceColors(source, crNone, dtNearest, 8, nullptr);
    EXPECT_EQ(copy->PixelFormat(), pf24bit);
    EXPECT_EQ(copy->ScanLine(3)[5], source.ScanLine(3)[5]);

    // A 256-grey reduction gives an 8-bit bitmap with a 256-entry palette. Every pixel reads back
    // with equal red, green and blue.
    const auto grey = ReduceColors(source, crGray256, dtFloydSteinberg, 8, nullptr);
    EXPECT_EQ(grey->PixelFormat(), pf8bit);
    EXPECT_EQ(grey->Palette().size(), 256u);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t p = grey->ScanLine(y)[x] & 0xFFFFFF;
            ASSERT_EQ(p >> 16, p & 0xFF);
            ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
        }
    // Method 12 is not a reduction method, and the result is an empty bitmap.
    EXPECT_TRUE(ReduceColors(source, 12, dtNearest, 8, nullptr)->Empty());
}

}  // namespace
}  // namespace mosaro
