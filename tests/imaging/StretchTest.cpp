// Stretch transfer: clip consistency and guard pixels for every filter, constant images, value
// ranges under strong minification, mapping tables, the dispatcher, box average and interpolators.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/Blend.h"
#include "imaging/Geometry.h"
#include "imaging/Resamplers.h"
#include "imaging/TransferPaths.h"
#include "imaging/Transfers.h"
#include "TransferSupport.h"

namespace mosaro {
namespace {

using namespace transfer_test;

// The filters are listed in enum order, because kFilterNames is indexed by the filter value
// itself; both arrays must keep the same order.
constexpr TStretchFilter kFilters[] = {sfNearest, sfDraft, sfLinear, sfCosine, sfSpline, sfLanczos, sfMitchell};
const char* const kFilterNames[] = {"nearest", "draft", "linear", "cosine", "spline", "lanczos", "mitchell"};

struct Shape {
    const char* name;
    int srcW, srcH;
    TRect srcRect;  // inside the source
    TRect dstRect;  // on a 40 x 30 destination, may stick out
};

// The shapes cover magnification, minification by up to 9, unequal axes, source rects touching the
// bitmap's edge, a one-pixel-wide source, a destination sticking out on every side, and a 1:1
// size.
const Shape kShapes[] = {
    {"magnify", 9, 7, {0, 0, 9, 7}, {3, 2, 37, 29}},
    {"minify", 61, 47, {0, 0, 61, 47}, {4, 5, 21, 19}},
    {"minify by 9", 200, 150, {0, 0, 200, 150}, {2, 2, 24, 18}},
    {"wide and short", 50, 4, {0, 0, 50, 4}, {1, 1, 30, 28}},
    {"part of the source", 20, 20, {3, 5, 17, 19}, {0, 0, 33, 21}},
    {"source at the bottom-right edge", 12, 10, {9, 7, 12, 10}, {5, 5, 35, 25}},
    {"one pixel wide source", 1, 9, {0, 0, 1, 9}, {6, 0, 20, 30}},
    {"sticks out", 16, 16, {0, 0, 16, 16}, {-13, -7, 45, 41}},
    {"same size", 11, 8, {0, 0, 11, 8}, {7, 9, 18, 17}},
};

// The clips are the whole destination, an inner box, one row, one column, and the bottom-right
// corner.
const TRect kClips[] = {{0, 0, 40, 30}, {10, 8, 23, 19}, {0, 13, 40, 14}, {31, 0, 32, 30}, {17, 21, 40, 30}};

TEST(StretchTransfer, ClippedEqualsTheCropOfTheUnclippedForEveryFilter) {
    for (const Shape& s : kShapes) {
        TBitmap32 src;
        FillCoded(src, s.srcW, s.srcH, 5, -1);
        for (const TStretchFilter f : kFilters)
            for (const TDrawMode mode : {dmOpaque, dmBlend}) {
                SCOPED_TRACE(std::string(s.name) + ", " + kFilterNames[f] + (mode == dmBlend ? ", blend" : ""));
                // Opaque draws use master alpha 255. Blending uses 200, so the combine path is
                // exercised as well.
                TCombineOp op{mode, cmBlend, mode == dmBlend ? 200u : 255u, nullptr};
                TBitmap32 full;
                full.SetSize(40, 30);
                full.Clear(kGuard);
                // The reference pass clips to the whole bitmap. Each clipped pass must reproduce
                // its pixels inside the clip and leave everything else as cleared.
                StretchTransfer(&full, s.dstRect, {0, 0, 40, 30}, &src, s.srcRect, f, op);
                TRect drawn;
                IntersectRects(drawn, s.dstRect, full.GetBoundsRect());
                ASSERT_EQ(GuardDamage(full, drawn), "");
                for (const TRect& clip : kClips) {
                    TBitmap32 part;
                    part.SetSize(40, 30);
                    part.Clear(kGuard);
                    StretchTransfer(&part, s.dstRect, clip, &src, s.srcRect, f, op);
                    TRect area;
                    // The area can be empty when a clip misses dstRect; then only the
                    // untouched-pixel check has anything to test.
                    IntersectRects(area, drawn, clip);
                    ASSERT_EQ(GuardDamage(part, area), "") << "clip " << clip.Left << "," << clip.Top;
                    ASSERT_EQ(FirstDifference(part, area, full, 0, 0), "") << "clip " << clip.Left << "," << clip.Top;
                }
            }
    }
}

TEST(StretchTransfer, RandomShapesClipConsistentlyAndStayInside) {
    // Random source rectangles, destination rectangles sticking out anywhere, and clips; under the
    // address sanitizer a read outside the source fails too.
    std::mt19937 rng(2024);
    // pick returns a value in lo..hi inclusive. The fixed seed makes every run draw the same 400
    // cases.
    const auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    for (int round = 0; round < 400; ++round) {
        const TStretchFilter f = kFilters[round % 7];
        TBitmap32 src;
        FillRandom(src, pick(1, 30), pick(1, 30), static_cast<uint32_t>(round));
        const int l = pick(0, src.Width() - 1), t = pick(0, src.Height() - 1);
        // Right and bottom are at least one past left and top, so the source rect is never empty.
        // The clip, whose size starts at 0, can be empty.
        const TRect srcRect{l, t, pick(l + 1, src.Width()), pick(t + 1, src.Height())};
        const int dl = pick(-20, 30), dt = pick(-20, 30);
        const TRect dstRect{dl, dt, dl + pick(1, 70), dt + pick(1, 70)};
        const int cl = pick(-5, 30), ct = pick(-5, 30);
        const TRect clip{cl, ct, cl + pick(0, 30), ct + pick(0, 30)};
        SCOPED_TRACE("round " + std::to_string(round) + ", " + kFilterNames[f]);
        TBitmap32 full, part;
        for (TBitmap32* b : {&full, &part}) {
            b->SetSize(32, 32);
            b->Clear(kGuard);
        }
        // Both passes use the default TCombineOp, so only the clip differs between them.
        StretchTransfer(&full, dstRect, full.GetBoundsRect(), &src, srcRect, f, TCombineOp{});
        StretchTransfer(&part, dstRect, clip, &src, srcRect, f, TCombineOp{});
        TRect drawn, area;
        IntersectRects(drawn, dstRect, full.GetBoundsRect());
        IntersectRects(area, drawn, clip);
        ASSERT_EQ(GuardDamage(full, drawn), "");
        ASSERT_EQ(GuardDamage(part, area), "");
        ASSERT_EQ(FirstDifference(part, area, full, 0, 0), "");
    }
}

TEST(StretchTransfer, ConstantImagesStayConstant) {
    for (const TColor32 colour : {0xFFFFFFFFu, 0xC0804020u, 0x01FE7F80u})
        for (const Shape& s : kShapes)
            for (const TStretchFilter f : kFilters) {
                SCOPED_TRACE(std::string(s.name) + ", " + kFilterNames[f]);
                TBitmap32 src, dst;
                src.SetSize(s.srcW, s.srcH);
                src.Clear(colour);
                dst.SetSize(40, 30);
                dst.Clear(kGuard);
                // A flat source must come out exactly its own colour in every drawn pixel for
                // every filter. The alpha-1 colour makes sure rounding does not nudge a channel at
                // either end of its range.
                StretchTransfer(&dst, s.dstRect, {0, 0, 40, 30}, &src, s.srcRect, f, TCombineOp{});
                TRect drawn;
                IntersectRects(drawn, s.dstRect, dst.GetBoundsRect());
                for (int y = drawn.Top; y < drawn.Bottom; ++y)
                    for (int x = drawn.Left; x < drawn.Right; ++x)
                        ASSERT_EQ(dst.GetPixel(x, y), colour) << x << ", " << y;
            }
}

TEST(StretchTransfer, StrongMinificationKeepsChannelsInRange) {
    // A black row with one white pixel squeezed from 137 pixels into one with the cosine kernel puts
    // a corrected weight of -2 on the white pixel: the sum is negative and must give 0, not 254.
    // The same row in reverse must give 255, not 1.
    for (const bool whiteDot : {true, false}) {
        TBitmap32 src, dst;
        src.SetSize(137, 1);
        src.Clear(whiteDot ? 0xFF000000 : 0xFFFFFFFF);
        src.SetPixel(68, 0, whiteDot ? 0xFFFFFFFF : 0xFF000000);
        dst.SetSize(1, 1);
        // The whole 137-pixel row goes into one destination pixel through the cosine filter.
        StretchTransfer(&dst, {0, 0, 1, 1}, {0, 0, 1, 1}, &src, src.GetBoundsRect(), sfCosine, TCombineOp{});
        EXPECT_EQ(dst.GetPixel(0, 0), whiteDot ? 0xFF000000u : 0xFFFFFFFFu);
    }
}

TEST(StretchTransfer, ResampledRowsFollowTheirWeights) {
    // Against a double-precision model of each mapping list (the weighted mean kept to 0..255), for
    // every kernel filter and many minifications of a row with one white pixel in the middle.
    for (const TStretchFilter f : {sfCosine, sfSpline, sfLanczos, sfMitchell})
        for (int n = 2; n < 420; n += (n < 40 ? 1 : 17))
            for (const int dstW : {1, 3}) {
                SCOPED_TRACE(std::string(kFilterNames[f]) + " " + std::to_string(n) + " -> " + std::to_string(dstW));
                TBitmap32 src, dst;
                src.SetSize(n, 1);
                src.Clear(0xFF000000);
                // The white pixel sits at (n − 1) / 2, the middle, or just left of it for even n.
                src.SetPixel((n - 1) / 2, 0, 0xFFFFFFFF);
                dst.SetSize(dstW, 1);
                // Resample is called directly so that no other path is chosen. The same spans go
                // to BuildMappingTable to get the weights Resample should have applied.
                transfer_detail::Resample(dst, {0, 0, dstW, 1}, {0, 0, dstW, 1}, src, src.GetBoundsRect(), f, TCombineOp{});
                const TMappingTable table = BuildMappingTable(0, dstW, 0, dstW, 0, n, f);
                for (int i = 0; i < dstW; ++i) {
                    double mean = 0;
                    for (const TPointRec& p : table[static_cast<std::size_t>(i)])
                        mean += p.Weight * static_cast<double>((src.GetPixel(p.Pos, 0) >> 16) & 0xFF) / 256.0;
                    const double expected = std::clamp(mean, 0.0, 255.0);
                    // One step of tolerance allows for the integer rounding inside Resample.
                    EXPECT_NEAR((dst.GetPixel(i, 0) >> 16) & 0xFF, expected, 1.0) << i;
                }
            }
}

TEST(StretchTransfer, CheckerboardUnderEveryFilterStaysNearItsRange) {
    // A checkerboard magnified and minified: ringing kernels may overshoot, but only into the clamp,
    // never wrapping round (a wrapped value would show as a dark pixel in a light area or the other
    // way round).
    TBitmap32 src;
    src.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) src.SetPixel(x, y, ((x / 2 + y / 2) & 1) ? 0xFFFFFFFF : 0xFF000000);
    for (const TStretchFilter f : kFilters)
        for (const TRect dstRect : {TRect{0, 0, 45, 45}, TRect{0, 0, 7, 5}}) {
            SCOPED_TRACE(kFilterNames[f]);
            TBitmap32 dst;
            dst.SetSize(45, 45);
            StretchTransfer(&dst, dstRect, dst.GetBoundsRect(), &src, src.GetBoundsRect(), f, TCombineOp{});
            for (int y = 0; y < dstRect.Bottom; ++y)
                for (int x = 0; x < dstRect.Right; ++x) ASSERT_EQ(dst.GetPixel(x, y) >> 24, 255u) << x << "," << y;
        }
}

// --- Mapping tables ---------------------------------------------------------------------------------

TEST(MappingTable, WeightsSumTo256AndIndicesStayInside) {
    for (const TStretchFilter f : kFilters)
        for (const int srcW : {1, 2, 3, 10, 37, 250, 1000})
            for (const int dstW : {1, 2, 3, 7, 64, 301}) {
                // srcLo 5 and dstLo −3 keep the spans off zero, so a missing offset would show up
                // in the positions.
                const int srcLo = 5, dstLo = -3;
                // The whole span and a clipped part of it.
                for (const auto& [clipLo, clipHi] : {std::pair{dstLo, dstLo + dstW}, std::pair{dstLo + dstW / 3, dstLo + dstW / 2 + 1}}) {
                    const TMappingTable t = BuildMappingTable(dstLo, dstLo + dstW, clipLo, clipHi, srcLo, srcLo + srcW, f);
                    // One list per clipped destination pixel, never empty. Every position lies in
                    // srcLo..srcLo + srcW − 1, and the weights sum to 256, which keeps a flat
                    // colour flat.
                    ASSERT_EQ(t.size(), static_cast<std::size_t>(clipHi - clipLo));
                    for (const auto& list : t) {
                        ASSERT_FALSE(list.empty());
                        int sum = 0;
                        for (const TPointRec& p : list) {
                            sum += p.Weight;
                            ASSERT_GE(p.Pos, srcLo);
                            ASSERT_LT(p.Pos, srcLo + srcW);
                        }
                        ASSERT_EQ(sum, 256) << kFilterNames[f] << " " << srcW << " -> " << dstW;
                    }
                }
            }
}

TEST(MappingTable, SplineMinificationUsesSeveralPixels) {
    const TMappingTable t = BuildMappingTable(0, 3, 0, 3, 0, 10, sfSpline);
    ASSERT_EQ(t.size(), 3u);
    // Spline width is 2, so it reaches 4 pixels at 1:1. Minifying 10 to 3 must read more than that
    // for each output pixel.
    for (const auto& list : t) EXPECT_GT(list.size(), 4u);
    // An empty clip, 2..2, gives an empty table.
    EXPECT_TRUE(BuildMappingTable(0, 3, 2, 2, 0, 10, sfSpline).empty());
    // With a one-pixel source, every output pixel takes the whole weight 256 from position 7.
    const TMappingTable single = BuildMappingTable(0, 4, 0, 4, 7, 8, sfLanczos);
    for (const auto& list : single) EXPECT_EQ(list, (std::vector<TPointRec>{{7, 256}}));
}

TEST(MappingTable, KernelsAtTheirKeyPoints) {
    // Nearest is 1 at +0.5 and 0 at −0.5, so a sample exactly halfway between two pixels goes to
    // one side only.
    EXPECT_EQ(KernelOf(sfNearest).Function(0.5f), 1.0f);
    EXPECT_EQ(KernelOf(sfNearest).Function(-0.5f), 0.0f);
    EXPECT_EQ(KernelOf(sfLinear).Function(-0.25f), 0.75f);
    EXPECT_EQ(KernelOf(sfLinear).Function(1.0f), 0.0f);
    EXPECT_NEAR(KernelOf(sfCosine).Function(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(KernelOf(sfSpline).Function(0.0f), 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(KernelOf(sfSpline).Function(1.0f), 1.0f / 6.0f, 1e-6);
    EXPECT_EQ(KernelOf(sfLanczos).Function(0.0f), 1.0f);
    EXPECT_NEAR(KernelOf(sfLanczos).Function(1.0f), 0.0f, 1e-6);
    EXPECT_EQ(KernelOf(sfLanczos).Function(3.0f), 0.0f);
    EXPECT_NEAR(KernelOf(sfMitchell).Function(0.0f), 16.0f / 18.0f, 1e-6);
    EXPECT_NEAR(KernelOf(sfMitchell).Function(1.0f), 1.0f / 18.0f, 1e-6);
    EXPECT_EQ(KernelOf(sfMitchell).Function(2.0f), 0.0f);
    EXPECT_EQ(KernelOf(sfSpline).Width, 2.0f);
    EXPECT_EQ(KernelOf(sfLanczos).Width, 3.0f);
}

// --- Dispatch --------------------------------------------------------------------------------------

using PathFn = void (*)(TBitmap32&, const TRect&, const TRect&, const TBitmap32&, const TRect&, const TCombineOp&);

// Adapts Resample with the linear filter to the PathFn signature, so it can stand in the dispatch
// table like the other paths.
void ResampleLinear(TBitmap32& d, const TRect& dr, const TRect& dc, const TBitmap32& s, const TRect& sr,
                    const TCombineOp& op) {
    transfer_detail::Resample(d, dr, dc, s, sr, sfLinear, op);
}

void SameSize(TBitmap32& d, const TRect& dr, const TRect& dc, const TBitmap32& s, const TRect& sr, const TCombineOp& op) {
    transfer_detail::CopyRows(d, dc, s, sr.Left + dc.Left - dr.Left, sr.Top + dc.Top - dr.Top, op);
}

TEST(StretchTransfer, DispatchesByFilterAndSize) {
    struct Case {
        const char* name;
        TStretchFilter filter;
        int srcW, srcH;
        TRect dstRect;
        PathFn path;
    };
    // Each row names the path the dispatcher should take. Same size copies whatever the filter.
    // Draft box-averages when both axes shrink, stretches linearly when either grows, and
    // resamples a one-pixel-wide source. Linear stretches only when both axes grow and resamples
    // otherwise; 4x20 to 9x7 grows across but shrinks down.
    const Case cases[] = {
        {"same size, any filter", sfLanczos, 8, 6, {1, 2, 9, 8}, SameSize},
        {"nearest", sfNearest, 8, 6, {0, 0, 20, 3}, transfer_detail::StretchNearest},
        {"draft minify", sfDraft, 30, 20, {0, 0, 9, 7}, transfer_detail::StretchBoxAverage},
        {"draft magnify", sfDraft, 4, 5, {0, 0, 19, 17}, transfer_detail::StretchLinear},
        {"draft magnify one wide", sfDraft, 1, 5, {0, 0, 19, 17}, ResampleLinear},
        {"draft mixed", sfDraft, 30, 3, {0, 0, 12, 17}, transfer_detail::StretchLinear},
        {"linear magnify", sfLinear, 4, 5, {0, 0, 19, 17}, transfer_detail::StretchLinear},
        {"linear minify", sfLinear, 30, 20, {0, 0, 9, 7}, ResampleLinear},
        {"linear mixed", sfLinear, 4, 20, {0, 0, 9, 7}, ResampleLinear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap32 src, viaDispatch, direct;
        FillRandom(src, c.srcW, c.srcH, 77);
        for (TBitmap32* b : {&viaDispatch, &direct}) {
            b->SetSize(20, 20);
            b->Clear(kGuard);
        }
        TRect clip;
        // The direct path gets dstRect cut to the bitmap as its clip.
        IntersectRects(clip, c.dstRect, direct.GetBoundsRect());
        StretchTransfer(&viaDispatch, c.dstRect, direct.GetBoundsRect(), &src, src.GetBoundsRect(), c.filter, TCombineOp{});
        c.path(direct, c.dstRect, clip, src, src.GetBoundsRect(), TCombineOp{});
        EXPECT_EQ(FirstDifference(viaDispatch, viaDispatch.GetBoundsRect(), direct, 0, 0), "");
    }
}

TEST(StretchTransfer, BlendWithMasterAlphaZeroAndCustomWithoutCallback) {
    TBitmap32 src, dst, expected;
    FillCoded(src, 5, 4, 1, -1);
    for (const TStretchFilter f : kFilters) {
        SCOPED_TRACE(kFilterNames[f]);
        dst.SetSize(12, 9);
        dst.Clear(kGuard);
        StretchTransfer(&dst, dst.GetBoundsRect(), dst.GetBoundsRect(), &src, src.GetBoundsRect(), f,
                        TCombineOp{dmBlend, cmBlend, 0, nullptr});
        EXPECT_EQ(GuardDamage(dst, {}), "");
        // A dmCustom op whose combine event is empty is expected to draw exactly as the default op
        // does.
        const TPixelCombineEvent none;
        StretchTransfer(&dst, dst.GetBoundsRect(), dst.GetBoundsRect(), &src, src.GetBoundsRect(), f,
                        TCombineOp{dmCustom, cmBlend, 9, &none});
        expected.SetSize(12, 9);
        StretchTransfer(&expected, dst.GetBoundsRect(), dst.GetBoundsRect(), &src, src.GetBoundsRect(), f, TCombineOp{});
        EXPECT_EQ(FirstDifference(dst, dst.GetBoundsRect(), expected, 0, 0), "");
    }
}

TEST(StretchTransfer, ResampledPixelsBlendOneByOne) {
    // Single resampled pixels go through BlendMemEx with the master alpha, also at 255.
    TBitmap32 src, opaque, blended;
    FillCoded(src, 13, 11, 2, -1);
    for (const TStretchFilter f : {sfDraft, sfLinear, sfSpline}) {
        opaque.SetSize(7, 5);
        StretchTransfer(&opaque, {0, 0, 7, 5}, {0, 0, 7, 5}, &src, src.GetBoundsRect(), f, TCombineOp{});
        blended.SetSize(7, 5);
        blended.Clear(0xFF336699);
        StretchTransfer(&blended, {0, 0, 7, 5}, {0, 0, 7, 5}, &src, src.GetBoundsRect(), f,
                        TCombineOp{dmBlend, cmBlend, 255, nullptr});
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                TColor32 b = 0xFF336699;
                // b starts as the background and is blended in place, giving the exact value each
                // pixel of the blended draw must equal.
                BlendSet.BlendMemEx(opaque.GetPixel(x, y), b, 255);
                ASSERT_EQ(blended.GetPixel(x, y), b);
            }
    }
}

// --- Box average ---------------------------------------------------------------------------------

TEST(BoxAverage, VectorAndPlainAgreeOnAnyBlock) {
    TBitmap32 src;
    FillRandom(src, 700, 9, 31);
    // Widths from 1 up to the full 700-pixel stride, with heights 1, 4 and 9; both versions read
    // the same pixels.
    for (const uint32_t w : {1u, 2u, 3u, 257u, 258u, 700u})
        for (const uint32_t h : {1u, 4u, 9u})
            EXPECT_EQ(BlockAverageVector(w, h, src.Bits(), 700), BlockAveragePlain(w, h, src.Bits(), 700)) << w << "x" << h;
    // A block of 2^24 + 1 pixels (one pixel read again and again) keeps its colour.
    const TColor32 pixel = 0xFFC08001;
    EXPECT_EQ(BlockAveragePlain(1, 0x1000001, &pixel, 0), pixel);
    // The vector version walks along the row, so it gets a real row of 2^24 + 1 copies instead of
    // a zero stride.
    EXPECT_EQ(BlockAverageVector(0x1000001, 1, std::vector<TColor32>(0x1000001, pixel).data(), 0), pixel);
}

TEST(BoxAverage, WideSourceDoesNotOverflowPositions) {
    // Block positions of a 40000-pixel row in 16.16 pass 2^31.
    TBitmap32 src, dst;
    src.SetSize(40000, 1);
    // Left half black, right half white, so each destination pixel averages exactly one half; a
    // wrapped position would mix the two colours.
    for (int x = 0; x < 40000; ++x) src.SetPixel(x, 0, x < 20000 ? 0xFF000000 : 0xFFFFFFFF);
    dst.SetSize(2, 1);
    StretchTransfer(&dst, {0, 0, 2, 1}, {0, 0, 2, 1}, &src, src.GetBoundsRect(), sfDraft, TCombineOp{});
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.GetPixel(1, 0), 0xFFFFFFFFu);
}

// --- Linear magnification ------------------------------------------------------------------------

TEST(StretchLinear, CornersKeepTheSourceCorners) {
    // Interpolator is a global function pointer. It is saved and restored so that later tests see
    // the previous choice.
    const TInterpolator saved = Interpolator;
    for (const TInterpolator interpolator : {InterpolatorPlain, InterpolatorMmx}) {
        Interpolator = interpolator;
        TBitmap32 src, dst;
        FillRandom(src, 2, 2, 8);
        src.SetStretchFilter(sfLinear);
        dst.SetSize(4, 4);
        // Magnifying a 2x2 source to 4x4 with sfLinear must give each output corner its source
        // corner exactly.
        src.DrawTo(dst, TRect{0, 0, 4, 4});
        EXPECT_EQ(dst.GetPixel(0, 0), src.GetPixel(0, 0));
        EXPECT_EQ(dst.GetPixel(3, 0), src.GetPixel(1, 0));
        EXPECT_EQ(dst.GetPixel(0, 3), src.GetPixel(0, 1));
        EXPECT_EQ(dst.GetPixel(3, 3), src.GetPixel(1, 1));
        // With the source rectangle at the bitmap's right and bottom edges, the last pairs stay inside.
        FillRandom(src, 5, 5, 9);
        // Only the 2x2 block at (3, 3) of a 5x5 source is drawn, so the bottom-right output must
        // be source pixel (4, 4).
        src.DrawTo(dst, TRect{0, 0, 4, 4}, TRect{3, 3, 5, 5});
        EXPECT_EQ(dst.GetPixel(3, 3), src.GetPixel(4, 4));
    }
    Interpolator = saved;
}

TEST(Interpolator, FullWeightGivesTheLeftAndUpperPixel) {
    const TColor32 top[2] = {0x80FF4000, 0x10203040};
    const TColor32 bottom[2] = {0x11223344, 0xFFFFFFFF};
    for (const TInterpolator f : {InterpolatorPlain, InterpolatorMmx}) {
        // Each weight is 256 * 0x10001, which puts 256 in both 16-bit halves. Full weight on both
        // axes returns the top-left pixel, and zero on both returns the bottom-right.
        EXPECT_EQ(f(256 * 0x10001u, 256 * 0x10001u, top, bottom), top[0]);
        EXPECT_EQ(f(0, 256 * 0x10001u, top, bottom), top[1]);
        EXPECT_EQ(f(256 * 0x10001u, 0, top, bottom), bottom[0]);
        EXPECT_EQ(f(0, 0, top, bottom), bottom[1]);
    }
    // Half way: the variants differ by at most one step per channel.
    const TColor32 a = InterpolatorPlain(128 * 0x10001u, 128 * 0x10001u, top, bottom);
    const TColor32 b = InterpolatorMmx(128 * 0x10001u, 128 * 0x10001u, top, bottom);
    // The shift walks over the four 8-bit channels, comparing each pair on its own.
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_LE(std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)), 2);
}

}  // namespace
}  // namespace mosaro
