// Block transfer: clipping, draw modes, the checks and their messages, and TBitmap32's Draw and
// DrawTo between bitmaps; nearest-neighbour stretching's own cases.
#include "imaging/Transfers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "imaging/Blend.h"
#include "imaging/TransferPaths.h"
#include "TransferSupport.h"

namespace mosaro {
namespace {

using namespace transfer_test;

// Runs f and returns the message of the ETransformError it throws, or "" when it returns normally;
// any other exception type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ETransformError& e) {
        return e.what();
    }
    return "";
}

// Checks each message's wording and which check fires first: a nil or empty destination is
// reported even when the source is bad too, and CheckSrcRect returns false for an empty rectangle
// but throws for a non-empty one that reaches outside the bitmap.
TEST(TransferChecks, MessagesAndTheirOrder) {
    TBitmap32 full, empty;
    full.SetSize(4, 4);
    EXPECT_EQ(ErrorOf([&] { CheckBitmaps(nullptr, nullptr); }), "Destination bitmap is nil or empty");
    EXPECT_EQ(ErrorOf([&] { CheckBitmaps(&empty, &empty); }), "Destination bitmap is nil or empty");
    EXPECT_EQ(ErrorOf([&] { CheckBitmaps(&full, &empty); }), "Source bitmap is nil or empty");
    EXPECT_EQ(ErrorOf([&] { CheckBitmaps(&full, nullptr); }), "Source bitmap is nil or empty");
    EXPECT_EQ(ErrorOf([&] { CheckBitmaps(&full, &full); }), "");

    // Zero width (Left 2, Right 2), so the rectangle is empty and false comes back without an
    // exception.
    EXPECT_FALSE(CheckSrcRect(full, {2, 2, 2, 4}));
    EXPECT_FALSE(CheckSrcRect(full, {-9, 0, -10, 4}));  // empty wins over outside
    EXPECT_TRUE(CheckSrcRect(full, {0, 0, 4, 4}));
    // Each rectangle crosses exactly one edge of the 4x4 bitmap: left (-1), top (-1), right (5 >
    // 4) and bottom (5 > 4).
    for (const TRect r : {TRect{-1, 0, 2, 2}, TRect{0, -1, 2, 2}, TRect{0, 0, 5, 2}, TRect{0, 0, 2, 5}})
        EXPECT_EQ(ErrorOf([&] { CheckSrcRect(full, r); }), "Source rectangle is invalid");
}

// The transfers run the same checks themselves, and these cases fix the order: the source is
// looked at first, then the destination, then the source rectangle.
TEST(TransferChecks, TransfersCheckTheirBitmaps) {
    TBitmap32 full, empty;
    full.SetSize(4, 4);
    const TCombineOp op;
    // An empty or missing source draws nothing, before the destination is looked at.
    EXPECT_EQ(ErrorOf([&] { BlockTransfer(nullptr, 0, 0, {0, 0, 4, 4}, &empty, {0, 0, 4, 4}, op); }), "");
    EXPECT_EQ(ErrorOf([&] { StretchTransfer(nullptr, {0, 0, 8, 8}, {0, 0, 8, 8}, nullptr, {0, 0, 4, 4}, sfNearest, op); }),
              "");
    // With a full source, an empty destination now throws, unlike the case above.
    EXPECT_EQ(ErrorOf([&] { BlockTransfer(&empty, 0, 0, {0, 0, 4, 4}, &full, {0, 0, 4, 4}, op); }),
              "Destination bitmap is nil or empty");
    EXPECT_EQ(ErrorOf([&] { StretchTransfer(nullptr, {0, 0, 8, 8}, {0, 0, 8, 8}, &full, {0, 0, 4, 4}, sfLinear, op); }),
              "Destination bitmap is nil or empty");
    // Right edge 5 passes the width of the 4x4 source, so the rectangle check throws.
    EXPECT_EQ(ErrorOf([&] { StretchTransfer(&full, {0, 0, 8, 8}, {0, 0, 8, 8}, &full, {1, 1, 5, 4}, sfLinear, op); }),
              "Source rectangle is invalid");
    // An empty source rectangle draws nothing.
    EXPECT_EQ(ErrorOf([&] { StretchTransfer(&full, {0, 0, 8, 8}, {0, 0, 8, 8}, &full, {9, 9, 9, 4}, sfLinear, op); }),
              "");
    // Nearest neighbour tests the rectangle itself when called directly.
    EXPECT_EQ(ErrorOf([&] { transfer_detail::StretchNearest(full, {0, 0, 8, 8}, {0, 0, 4, 4}, full, {0, 0, 5, 4}, op); }),
              "Invalid SrcRect");
}

// --- Block transfer clipping ---------------------------------------------------------------------

struct BlockCase {
    const char* name;
    // Where the top-left pixel of srcRect lands in the destination.
    int dstX, dstY;
    // dstClip limits which destination pixels may be written; srcRect may be inverted or leave the
    // source.
    TRect dstClip, srcRect;
};

// The source pixel that lands on each destination pixel, by definition: the top-left pixel of
// SrcRect goes to (DstX, DstY); only pixels inside DstClip, the destination, SrcRect and the source
// are written.
void BlockReference(TBitmap32& out, const TBitmap32& dst, const BlockCase& c, const TBitmap32& src) {
    // Starts from a copy of the destination, so every pixel the transfer must not touch keeps the
    // guard colour.
    out.Assign(dst);
    for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) {
            if (x < c.dstClip.Left || x >= c.dstClip.Right || y < c.dstClip.Top || y >= c.dstClip.Bottom) continue;
            // For "source part" (dstX 5, srcRect.Left 2), destination x = 5 reads source x = 2.
            const int sx = x - c.dstX + c.srcRect.Left, sy = y - c.dstY + c.srcRect.Top;
            // The source pixel must lie in both srcRect and the bitmap; for srcRect -2..9 on a
            // 7-wide source only 0..6 qualify.
            if (sx < std::max(0, c.srcRect.Left) || sx >= std::min(src.Width(), c.srcRect.Right)) continue;
            if (sy < std::max(0, c.srcRect.Top) || sy >= std::min(src.Height(), c.srcRect.Bottom)) continue;
            out.SetPixel(x, y, src.GetPixel(sx, sy));
        }
}

// Each case draws the 7x5 coded source onto a guard-filled 20x12 destination and compares every
// destination pixel with the reference, so any write outside the allowed area shows up.
TEST(BlockTransfer, ClipsToEveryRectangle) {
    const BlockCase cases[] = {
        {"inside", 3, 2, {0, 0, 20, 12}, {0, 0, 7, 5}},
        {"negative offset", -3, -2, {0, 0, 20, 12}, {0, 0, 7, 5}},
        {"past right and bottom", 16, 10, {0, 0, 20, 12}, {0, 0, 7, 5}},
        {"far outside", 40, 3, {0, 0, 20, 12}, {0, 0, 7, 5}},
        {"small clip", 2, 1, {4, 3, 6, 5}, {0, 0, 7, 5}},
        {"clip beyond destination", -1, -1, {-5, -5, 50, 50}, {0, 0, 7, 5}},
        {"source part", 5, 5, {0, 0, 20, 12}, {2, 1, 5, 4}},
        {"source rect leaves source", 5, 5, {0, 0, 20, 12}, {-2, -1, 9, 7}},
        {"empty clip", 0, 0, {5, 5, 5, 9}, {0, 0, 7, 5}},
        {"inverted source rect", 0, 0, {0, 0, 20, 12}, {5, 0, 2, 5}},
    };
    TBitmap32 src;
    FillCoded(src, 7, 5);
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap32 dst;
        dst.SetSize(20, 12);
        dst.Clear(kGuard);
        TBitmap32 expected;
        // The reference is built before the transfer, from the untouched destination.
        BlockReference(expected, dst, c, src);
        BlockTransfer(&dst, c.dstX, c.dstY, c.dstClip, &src, c.srcRect, CombineOpOf(src));
        EXPECT_EQ(FirstDifference(dst, dst.GetBoundsRect(), expected, 0, 0), "");
    }
}

// --- Draw modes -----------------------------------------------------------------------------------

struct ModeCase {
    const char* name;
    TDrawMode mode;
    TCombineMode combine;
    uint32_t masterAlpha;
    bool callback;
};

// What one pixel becomes under each mode, by the routines the mode names.
TColor32 ExpectedPixel(const ModeCase& c, TColor32 F, TColor32 B) {
    // Works on one pixel by calling the blenders the mode names, so the test checks the wiring,
    // not the blend arithmetic.
    switch (c.mode) {
        case dmOpaque: return F;
        case dmBlend:
            // Master alpha 0 leaves the background as it was.
            if (c.masterAlpha == 0) return B;
            // Below 255 the Ex blender takes the master alpha; at 255 the plain one is used; both
            // write into B as a one-pixel line.
            if (c.masterAlpha < 255)
                BlendSet.BlendLineExOf(c.combine)(&F, &B, 1, c.masterAlpha);
            else
                BlendSet.BlendLineOf(c.combine)(&F, &B, 1);
            return B;
        // Matches the callback set in the test; custom mode with no callback is expected to copy F
        // as opaque does.
        case dmCustom: return c.callback ? (F ^ B) + c.masterAlpha : F;
    }
    return 0;
}

TEST(BlockTransfer, DrawModes) {
    const ModeCase cases[] = {
        {"opaque", dmOpaque, cmBlend, 255, false},
        {"blend", dmBlend, cmBlend, 255, false},
        {"blend with master alpha", dmBlend, cmBlend, 100, false},
        {"blend with master alpha 0", dmBlend, cmBlend, 0, false},
        {"merge", dmBlend, cmMerge, 255, false},
        {"merge with master alpha", dmBlend, cmMerge, 77, false},
        {"custom", dmCustom, cmBlend, 42, true},
        {"custom without callback", dmCustom, cmBlend, 42, false},
    };
    TBitmap32 src, background;
    // Alpha -1 makes FillCoded draw each pixel's alpha from the generator, so blend and merge see
    // varied alpha.
    FillCoded(src, 9, 6, 3, -1);
    FillCoded(background, 12, 8, 4, -1);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // src is reused across cases, so all three settings and the callback are set every time.
        src.SetDrawMode(c.mode);
        src.SetCombineMode(c.combine);
        src.SetMasterAlpha(c.masterAlpha);
        std::vector<std::pair<int, int>> calls;  // the destination pixels the callback saw, in order
        TBitmap32 dst;
        dst.Assign(background);
        src.OnPixelCombine = nullptr;
        if (c.callback)
            src.OnPixelCombine = [&](TColor32 F, TColor32& B, TColor32 M) {
                // B's offset in dst's pixel buffer, split by the row width 12 into (x, y); offset
                // 14 gives (2, 1).
                const auto offset = &B - dst.Bits();
                calls.emplace_back(static_cast<int>(offset % 12), static_cast<int>(offset / 12));
                B = (F ^ B) + M;
            };
        // The 9x6 source at (2, 1) covers x 2..10 and y 1..6, wholly inside the 12x8 destination.
        dst.Draw(2, 1, src);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= 2 && x < 11 && y >= 1 && y < 7;
                const TColor32 B = background.GetPixel(x, y);
                const TColor32 expected = inside ? ExpectedPixel(c, src.GetPixel(x - 2, y - 1), B) : B;
                ASSERT_EQ(dst.GetPixel(x, y), expected) << x << ", " << y;
            }
        if (c.callback) {
            // One call per source pixel, 9 * 6 = 54, row by row: call 9 is at (2, 2).
            ASSERT_EQ(calls.size(), 54u);
            for (std::size_t i = 0; i < calls.size(); ++i)
                EXPECT_EQ(calls[i], std::make_pair(2 + static_cast<int>(i % 9), 1 + static_cast<int>(i / 9)));
        }
    }
}

// --- TBitmap32's Draw and DrawTo ------------------------------------------------------------------

TEST(BitmapDraw, AnnouncesChangesAndHonoursTheClipRect) {
    TBitmap32 src, dst;
    FillCoded(src, 5, 5);
    dst.SetSize(10, 10);
    dst.Clear(kGuard);
    int changes = 0;
    dst.OnChange = [&](TThreadPersistent&) { ++changes; };

    // A null source draws nothing and sends no change notification.
    dst.Draw(0, 0, static_cast<const TBitmap32*>(nullptr));
    EXPECT_EQ(changes, 0);

    dst.SetClipRect({3, 3, 6, 7});
    dst.Draw(1, 2, src);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GuardDamage(dst, {3, 3, 6, 7}), "");
    // Drawn at (1, 2), so destination (3, 3) comes from source (2, 1).
    EXPECT_EQ(FirstDifference(dst, {3, 3, 6, 7}, src, -1, -2), "");

    dst.Clear(kGuard);
    changes = 0;
    // The clip rect set above still applies. Destination (5, 6) sits (3, 4) into the rectangle;
    // halved, that gives source (1, 2), as checked below.
    src.DrawTo(dst, TRect{2, 2, 12, 12}, TRect{0, 0, 5, 5});  // nearest, doubled, cut by the clip
    // Still one notification, though the clip cuts most of the stretch away.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GuardDamage(dst, {3, 3, 6, 7}), "");
    EXPECT_EQ(dst.GetPixel(3, 3), src.GetPixel(0, 0));
    EXPECT_EQ(dst.GetPixel(4, 3), src.GetPixel(1, 0));
    EXPECT_EQ(dst.GetPixel(5, 6), src.GetPixel(1, 2));
}

TEST(BitmapDraw, EmptyBitmaps) {
    TBitmap32 src, empty;
    FillCoded(src, 3, 3);
    int changes = 0;
    empty.OnChange = [&](TThreadPersistent&) { ++changes; };
    src.DrawTo(empty, 0, 0);  // DrawTo skips empty bitmaps
    empty.DrawTo(src, 0, 0);
    EXPECT_EQ(changes, 0);
    // An empty destination throws, while an empty source below just draws nothing.
    EXPECT_THROW(empty.Draw(0, 0, src), ETransformError);
    EXPECT_NO_THROW(src.Draw(0, 0, empty));
}

TEST(BitmapDraw, OntoItselfReadsTheOriginalPixels) {
    TBitmap32 b, original;
    FillCoded(b, 8, 6);
    original.Assign(b);
    // The rows below and the pixels to the right are overwritten after being read, so a plain
    // forward copy would smear the first pixel.
    b.Draw(1, 1, b);  // every row and pixel overlaps the one it is read from
    EXPECT_EQ(FirstDifference(b, {1, 1, 8, 6}, original, -1, -1), "");
    EXPECT_EQ(FirstDifference(b, {0, 0, 8, 1}, original, 0, 0), "");

    b.Assign(original);
    // Nearest filtering makes the doubling an exact copy, so pixels can be compared for equality.
    b.SetStretchFilter(sfNearest);
    // The target covers the quarter it reads, so the check below holds only if the original pixels
    // are read.
    b.Draw(TRect{0, 0, 8, 6}, TRect{0, 0, 4, 3}, b);  // the top-left quarter doubled
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(b.GetPixel(x, y), original.GetPixel(x / 2, y / 2)) << x << ", " << y;
}

// --- Nearest neighbour ------------------------------------------------------------------------------

TEST(StretchNearest, OnePixelSpansTakeTheMiddlePixel) {
    TBitmap32 src, dst;
    FillCoded(src, 10, 7);
    dst.SetSize(3, 3);
    dst.Clear(kGuard);
    src.DrawTo(dst, TRect{1, 1, 2, 2}, TRect{2, 1, 8, 7});  // middle: (2 + 8 - 1) div 2, (1 + 7 - 1) div 2
    EXPECT_EQ(dst.GetPixel(1, 1), src.GetPixel(4, 3));
    EXPECT_EQ(GuardDamage(dst, {1, 1, 2, 2}), "");
    // A one-pixel-high stretch of a row keeps the columns.
    dst.Clear(kGuard);
    // Four rows squeezed into one take the middle row, (0 + 4 - 1) div 2 = 1, while the 3 columns
    // map one to one.
    src.DrawTo(dst, TRect{0, 0, 3, 1}, TRect{0, 0, 3, 4});
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.GetPixel(x, 0), src.GetPixel(x, 1));
}

TEST(StretchNearest, ExtremeDestinationStaysInsideTheSource) {
    // The last column of a 3-pixel source spread over 30 million columns maps, in single precision,
    // to column 3; it must be kept on column 2.
    TBitmap32 src, dst;
    FillCoded(src, 3, 1);
    dst.SetSize(16, 1);
    dst.Clear(kGuard);
    // The destination rectangle is 30000005 columns wide; only columns 0..15 are in the bitmap,
    // and column 15 is its last column, so it must show source column 2.
    src.DrawTo(dst, TRect{-29999989, 0, 16, 1}, TRect{0, 0, 3, 1});
    EXPECT_EQ(dst.GetPixel(15, 0), src.GetPixel(2, 0));
}

TEST(StretchNearest, BlendedRowsEqualBlendingTheOpaqueStretch) {
    TBitmap32 src, background, opaque, blended;
    FillCoded(src, 7, 5, 9, -1);
    FillCoded(background, 23, 17, 10, -1);
    const TRect dstRect{1, 2, 22, 16}, clip{3, 3, 20, 15};
    // Both full master alpha and a partial one, each of which takes a different blender.
    for (const uint32_t master : {255u, 128u}) {
        SCOPED_TRACE(master);
        // Opaque stretch onto a scratch bitmap, then a blended block copy of it...
        opaque.SetSize(23, 17);
        // Row by row, the blended stretch should blend exactly the pixels this opaque stretch
        // writes.
        StretchTransfer(&opaque, dstRect, clip, &src, src.GetBoundsRect(), sfNearest, TCombineOp{});
        TBitmap32 expected;
        expected.Assign(background);
        const TCombineOp blend{dmBlend, cmBlend, master, nullptr};
        // The copy keeps each pixel in place (drawn at the clip's corner from the same rectangle),
        // so only the clip area is blended.
        BlockTransfer(&expected, clip.Left, clip.Top, clip, &opaque, clip, blend);
        // ... equals the blended stretch.
        blended.Assign(background);
        StretchTransfer(&blended, dstRect, clip, &src, src.GetBoundsRect(), sfNearest, blend);
        // The whole bitmap is compared, so outside the clip both must still show the background.
        EXPECT_EQ(FirstDifference(blended, blended.GetBoundsRect(), expected, 0, 0), "");
    }
}

}  // namespace
}  // namespace mosaro
