/*
 * Exercises TImage32 as a paint box drawn through an oversized back buffer. It covers the stage
 * list and its defaults, buffer sizing and invalidation, where the bitmap lands for each scale
 * mode and alignment, what one paint pass writes, update counting with its change and resize
 * events, auto-size and mouse capture. Most tests build a fresh image, set the bounds and bitmap
 * size, then call ResizeBuffer, UpdateCache or PaintBuffer directly and read back the buffer or
 * the cached values. No window or message loop is needed for these steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "imaging/ColorConvert.h"
#include "imaging/Image32.h"

using namespace mosaro;

namespace {

// kBack32 is the pixel value the buffer is expected to hold after the clear stage paints with the
// TColor kBack.
constexpr TColor kBack = 0x00302010;  // BGR
const TColor32 kBack32 = Color32(0x10, 0x20, 0x30);
// The top byte is alpha, so 0xFF makes this red fully opaque.
constexpr TColor32 kRed = 0xFFFF0000;

TEST(PaintStagesTest, AddGivesARunTimeRecordAndDefaultsAreInOrder) {
    TPaintStages stages;
    TPaintStage& s = stages.Add();
    EXPECT_FALSE(s.DsgnTime);
    EXPECT_TRUE(s.RunTime);
    EXPECT_EQ(s.Stage, 0u);
    EXPECT_EQ(s.Parameter, 0u);
    // The list holds only index 0, so deleting index 1 throws EListError, and the record stays
    // until Delete(0).
    EXPECT_THROW(stages.Delete(1), EListError);
    stages.Delete(0);
    EXPECT_EQ(stages.Count(), 0);

    TImage32 image;
    TPaintStages& d = image.PaintStages();
    // A new image starts with five stages. The two frame stages are design-time only, and the
    // layer stage carries the parameter 0x80000000.
    ASSERT_EQ(d.Count(), 5);
    const uint32_t kinds[] = {PST_CLEAR_BACKGND, PST_CONTROL_FRAME, PST_DRAW_BITMAP, PST_BITMAP_FRAME, PST_DRAW_LAYERS};
    const bool run[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d[i].Stage, kinds[i]);
        EXPECT_TRUE(d[i].DsgnTime);
        EXPECT_EQ(d[i].RunTime, run[i]);
    }
    EXPECT_EQ(d[4].Parameter, 0x80000000u);
}

TEST(PaintBoxTest, BufferGrowsWithOversizeAndShrinksPastIt) {
    TImage32 image;
    EXPECT_EQ(image.Width(), 192);
    EXPECT_EQ(image.Height(), 192);
    struct Step {
        int w, h, bw, bh;
    };
    // Each step pairs a control size with the expected buffer size. The buffer grows to the
    // control size plus 40 when too small, shrinks to exactly the control size when larger by more
    // than 40, and never drops below 1. So 150 wide gives 190, then 90 wide gives 90 since 190 −
    // 90 = 100. A height of 100 against 140 stays, because the excess is exactly 40.
    const Step steps[] = {{100, 100, 140, 140}, {150, 100, 190, 140}, {90, 100, 90, 140}, {0, 0, 1, 1}};
    for (const Step& s : steps) {
        image.SetBounds(0, 0, s.w, s.h);
        image.ResizeBuffer();
        EXPECT_EQ(image.Buffer().Width(), s.bw) << s.w << "x" << s.h;
        EXPECT_EQ(image.Buffer().Height(), s.bh) << s.w << "x" << s.h;
    }
}

TEST(PaintBoxTest, BufferNeverAnnouncesChanges) {
    TImage32 image;
    int changes = 0;
    // The handler gets the buffer as TThreadPersistent. Any change it announced during
    // ResizeBuffer or PaintBuffer would make the count nonzero.
    image.Buffer().OnChange = [&](TThreadPersistent&) { ++changes; };
    image.ResizeBuffer();
    image.PaintBuffer();
    EXPECT_EQ(changes, 0);
}

TEST(PaintBoxTest, InvalidationAndSizeChangesLeaveTheBufferInvalid) {
    TImage32 image;
    image.PaintBuffer();
    EXPECT_TRUE(image.BufferValid());
    // Invalidate, a new size and a bitmap change each clear the valid flag. PaintBuffer between
    // them sets it again, so each cause is checked on its own.
    image.Invalidate();
    EXPECT_FALSE(image.BufferValid());
    image.PaintBuffer();
    image.SetBounds(0, 0, 50, 60);
    EXPECT_FALSE(image.BufferValid());
    image.PaintBuffer();
    image.Bitmap().SetSize(3, 3);  // any bitmap change
    EXPECT_FALSE(image.BufferValid());
}

TEST(PaintBoxTest, OptionsEnterAndLeave) {
    TImage32 image;
    // With no options the dialog code is 0, and pboWantArrowKeys maps to dcWantArrows.
    EXPECT_EQ(image.DialogCode(), 0u);
    image.SetPaintBoxOptions(pboWantArrowKeys);
    EXPECT_EQ(image.DialogCode(), uint32_t{dcWantArrows});
    std::string log;
    // Upper case means MouseInControl was true inside the handler. "El" shows the flag is set
    // before OnMouseEnter runs and cleared before OnMouseLeave runs.
    image.OnMouseEnter = [&](TObject*) { log += image.MouseInControl() ? 'E' : 'e'; };
    image.OnMouseLeave = [&](TObject*) { log += image.MouseInControl() ? 'L' : 'l'; };
    image.CMMouseEnter();
    image.CMMouseLeave();
    EXPECT_EQ(log, "El");
}

TEST(Image32Test, ScaleNeverBelowAThousandth) {
    TImage32 image;
    EXPECT_FLOAT_EQ(image.Scale(), 1.0f);
    // Zero and negative scales are raised to the 0.001 floor rather than refused. Values above it
    // are kept as given.
    image.SetScale(0);
    EXPECT_FLOAT_EQ(image.Scale(), 0.001f);
    image.SetScale(-5);
    EXPECT_FLOAT_EQ(image.Scale(), 0.001f);
    image.SetScale(2.5f);
    EXPECT_FLOAT_EQ(image.Scale(), 2.5f);
}

struct RectCase {
    const char* name;
    // Right and bottom in the expected rectangle are exclusive: a 30x20 bitmap at the origin gives
    // {0, 0, 30, 20}.
    int cw, ch;  // control
    int bw, bh;  // bitmap
    TScaleMode mode;
    TBitmapAlign align;
    float scale, offX, offY;
    TRect expected;
};

TEST(Image32Test, BitmapRectByScaleModeAndAlignment) {
    // Worked rows: scale 1.5 turns 30x20 into 45x30, and scale 0.5 on 5x3 gives 2.5 and 1.5, which
    // become 2 and 2. Resize fits 200x100 into 100x100 as 100x50, and centring puts its top at
    // (100 − 50) / 2 = 25. Centring halves the leftover space with integer division: (101 − 30) /
    // 2 = 35, (10 − 15) / 2 = −2 and (10 − 13) / 2 = −1. Custom offsets 2.5 and −3.5 land at 2 and
    // −4.
    const RectCase cases[] = {
        {"normal", 100, 100, 30, 20, smNormal, baTopLeft, 1, 0, 0, {0, 0, 30, 20}},
        {"stretch", 100, 80, 30, 20, smStretch, baTopLeft, 1, 0, 0, {0, 0, 100, 80}},
        {"scale", 100, 100, 30, 20, smScale, baTopLeft, 1.5f, 0, 0, {0, 0, 45, 30}},
        {"scale ties to even", 100, 100, 5, 3, smScale, baTopLeft, 0.5f, 0, 0, {0, 0, 2, 2}},
        {"resize wide", 100, 100, 200, 100, smResize, baTopLeft, 1, 0, 0, {0, 0, 100, 50}},
        {"resize wide centred", 100, 100, 200, 100, smResize, baCenter, 1, 0, 0, {0, 25, 100, 75}},
        {"resize tall", 100, 100, 50, 200, smResize, baTopLeft, 1, 0, 0, {0, 0, 25, 100}},
        {"centre odd", 101, 100, 30, 21, smNormal, baCenter, 1, 0, 0, {35, 39, 65, 60}},
        {"centre larger", 10, 10, 15, 13, smNormal, baCenter, 1, 0, 0, {-2, -1, 13, 12}},
        {"custom", 100, 100, 10, 10, smNormal, baCustom, 1, 2.5f, -3.5f, {2, -4, 12, 6}},
        {"tile", 100, 100, 10, 10, smNormal, baTile, 1, 0, 0, {0, 0, 10, 10}},
        {"zero-width control", 0, 100, 10, 10, smNormal, baTopLeft, 1, 0, 0, {0, 0, 0, 0}},
        {"scale to nothing", 100, 100, 100, 100, smScale, baTopLeft, 0.001f, 0, 0, {0, 0, 0, 0}},
        {"empty bitmap", 100, 100, 0, 0, smStretch, baCenter, 1, 0, 0, {0, 0, 0, 0}},
    };
    for (const RectCase& c : cases) {
        TImage32 image;
        image.SetBounds(0, 0, c.cw, c.ch);
        image.Bitmap().SetSize(c.bw, c.bh);
        image.SetScaleMode(c.mode);
        image.SetBitmapAlign(c.align);
        image.SetScale(c.scale);
        image.SetOffsetHorz(c.offX);
        image.SetOffsetVert(c.offY);
        EXPECT_EQ(image.GetBitmapRect(), c.expected) << c.name;
        // The cache follows, and an empty place never trips over itself.
        image.UpdateCache();
        EXPECT_EQ(image.CachedBitmapRect(), c.expected) << c.name;
        // Painting every configuration, empty ones included, must complete; the buffer contents
        // are not checked here.
        image.PaintBuffer();
    }
}

TEST(Image32Test, CachedTransformMapsBitmapToControl) {
    TImage32 image;
    image.SetBounds(0, 0, 100, 100);
    image.Bitmap().SetSize(50, 25);
    image.SetScaleMode(smStretch);
    image.UpdateCache();
    // The values match a factor of 2 across and 4 down in 16.16 (0x20000, 0x40000), with 0x8000
    // and 0x4000 their reciprocals 0.5 and 0.25.
    EXPECT_EQ(image.CachedTransform(), (TImageTransform{0x20000, 0x40000, 0, 0, 0x8000, 0x4000}));
    // The control grows: the stretched place follows.
    image.SetBounds(0, 0, 200, 100);
    image.UpdateCache();
    EXPECT_EQ(image.CachedBitmapRect(), Rect(0, 0, 200, 100));
    image.Bitmap().SetSize(0, 0);
    image.UpdateCache();
    // With an empty bitmap the cached transform goes back to its default value.
    EXPECT_EQ(image.CachedTransform(), TImageTransform{});
}

void FillBitmap(TBitmap32& b, int w, int h, TColor32 c) {
    b.SetSize(w, h);
    b.Clear(c);
}

// Counts matching pixels in the top-left w by h area only, so the buffer's oversize margin past
// the control is left out.
int CountColour(TBitmap32& b, int w, int h, TColor32 c) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += b.GetPixel(x, y) == c;
    return n;
}

TEST(Image32Test, EmptyBitmapPaintsOnlyTheBackground) {
    TImage32 image;
    image.SetBounds(0, 0, 20, 10);
    image.SetColor(kBack);
    image.ResizeBuffer();
    image.PaintBuffer();
    // All 20 x 10 = 200 visible pixels hold the background.
    EXPECT_EQ(CountColour(image.Buffer(), 20, 10, kBack32), 200);
}

TEST(Image32Test, OpaqueBitmapLeavesOnlyTheMarginsToTheBackground) {
    TImage32 image;
    image.SetBounds(0, 0, 20, 10);
    image.SetColor(kBack);
    image.SetBitmapAlign(baCenter);
    FillBitmap(image.Bitmap(), 10, 4, kRed);
    image.ResizeBuffer();
    // Mark the buffer so that we see which pixels the stages touch.
    image.Buffer().Clear(0xFF00FF00);
    image.PaintBuffer();
    TBitmap32& b = image.Buffer();
    // The centred 10x4 bitmap in a 20x10 control starts at ((20 − 10) / 2, (10 − 4) / 2) = (5, 3).
    // That gives 40 red pixels, and the other 160 are background; (4, 3) lies just left of the
    // bitmap.
    EXPECT_EQ(CountColour(b, 20, 10, kRed), 40);
    EXPECT_EQ(CountColour(b, 20, 10, kBack32), 160);
    EXPECT_EQ(b.GetPixel(5, 3), kRed);
    EXPECT_EQ(b.GetPixel(4, 3), kBack32);
    EXPECT_EQ(b.GetPixel(25, 5), 0xFF00FF00u);  // the oversize margin is never shown or touched
}

TEST(Image32Test, BitmapCoveringTheControlSkipsTheClear) {
    TImage32 image;
    image.SetBounds(0, 0, 20, 10);
    image.SetColor(kBack);
    FillBitmap(image.Bitmap(), 20, 10, kRed);
    image.ResizeBuffer();
    int cleared = -1, untouched = -1;
    // A custom stage between the clear and the bitmap (the bitmap moves to the end of the list)
    // sees what the clear left in the buffer.
    TPaintStages& stages = image.PaintStages();
    ASSERT_EQ(stages[2].Stage, PST_DRAW_BITMAP);
    // The appended stage draws the bitmap last, and index 2 becomes custom. OnPaintStage therefore
    // runs with stage number 2 right after the clear, before any bitmap pixel is drawn.
    stages.Add().Stage = PST_DRAW_BITMAP;
    stages[2].Stage = PST_CUSTOM;
    image.OnPaintStage = [&](TObject* sender, TBitmap32& buffer, uint32_t stage) {
        EXPECT_EQ(sender, &image);
        EXPECT_EQ(stage, 2u);
        cleared = CountColour(buffer, 20, 10, kBack32);
        untouched = CountColour(buffer, 20, 10, 0xFF00FF00);
    };
    image.Buffer().Clear(0xFF00FF00);
    image.PaintBuffer();
    // No background and all 200 pixels still the marker: an opaque bitmap covering the whole
    // control makes the clear stage write nothing.
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(untouched, 200);
    EXPECT_EQ(CountColour(image.Buffer(), 20, 10, kRed), 200);
}

TEST(Image32Test, BlendedBitmapClearsEverythingFirst) {
    TImage32 image;
    image.SetBounds(0, 0, 20, 10);
    image.SetColor(kBack);
    FillBitmap(image.Bitmap(), 20, 10, 0x00000000);  // fully transparent
    image.Bitmap().SetDrawMode(dmBlend);
    image.ResizeBuffer();
    image.Buffer().Clear(0xFF00FF00);
    image.PaintBuffer();
    // The bitmap blends, so the clear covers the whole control even though the bitmap covers it
    // too. The transparent pixels then leave the background everywhere.
    EXPECT_EQ(CountColour(image.Buffer(), 20, 10, kBack32), 200);
}

TEST(Image32Test, TileCoversTheWholeBuffer) {
    TImage32 image;
    image.SetBounds(0, 0, 25, 15);
    image.SetBitmapAlign(baTile);
    FillBitmap(image.Bitmap(), 4, 3, kRed);
    image.ResizeBuffer();
    image.Buffer().Clear(0);
    image.PaintBuffer();
    TBitmap32& b = image.Buffer();
    // Unlike the other counts, this one spans the whole buffer, margin included: tiling fills
    // every buffer pixel.
    EXPECT_EQ(CountColour(b, b.Width(), b.Height(), kRed), b.Width() * b.Height());
}

TEST(Image32Test, DesignTimeStagesRunOnlyWhileDesigning) {
    TImage32 image;
    std::vector<uint32_t> seen;
    image.PaintStages().Clear();
    // Stage 0 is run-time only and stage 1 design-time only. The handler's third argument is the
    // stage's index in the list.
    for (bool design : {false, true}) {
        TPaintStage& s = image.PaintStages().Add();
        s.Stage = PST_CUSTOM;
        s.DsgnTime = design;
        s.RunTime = !design;
    }
    image.OnPaintStage = [&](TObject*, TBitmap32&, uint32_t n) { seen.push_back(n); };
    image.PaintBuffer();
    image.SetDesigning(true);
    image.PaintBuffer();
    // The run-time pass reports only stage 0 and the design-time pass only stage 1.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1}));
}

TEST(Image32Test, ChangedHonoursUpdatesAndEndUpdateMustPair) {
    TImage32 image;
    int changes = 0, resizes = 0;
    image.OnChange = [&](TObject*) { ++changes; };
    image.OnBitmapResize = [&](TObject*) { ++resizes; };
    image.Bitmap().SetSize(4, 4);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(resizes, 0);  // only inside an update
    changes = 0;
    // Inside an update, the bitmap resize still raises OnBitmapResize once, while OnChange is held
    // back for both changes.
    image.BeginUpdate();
    image.Bitmap().SetSize(5, 5);
    image.SetScaleMode(smStretch);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(resizes, 1);
    image.EndUpdate();
    // A second EndUpdate without a matching BeginUpdate throws EAssertionFailed. The layer
    // collection keeps its own count and also rejects an unpaired EndUpdate.
    EXPECT_THROW(image.EndUpdate(), EAssertionFailed);
    TLayerCollection& layers = image.Layers();
    EXPECT_THROW(layers.EndUpdate(), EAssertionFailed);
    // With no layers, HitTest finds nothing, and Owner points back at the image.
    EXPECT_EQ(layers.HitTest(1, 1), nullptr);
    EXPECT_EQ(layers.Owner(), &image);
}

TEST(Image32Test, AutoSizeFollowsTheBitmapByAlignment) {
    TImage32 image;
    image.SetBounds(0, 0, 50, 50);
    image.SetScaleMode(smScale);
    image.SetScale(2);
    image.SetAutoSize(true);
    image.Bitmap().SetSize(10, 7);
    // Auto-size turns a 10x7 bitmap at scale 2 into a 20x14 control.
    EXPECT_EQ(image.Width(), 20);
    EXPECT_EQ(image.Height(), 14);
    int w = 1, h = 1;
    // CanAutoSize changes only the dimensions the alignment leaves free. Aligned left, the width
    // becomes 20 and the height keeps its input 1. Aligned to the client area, the width stays 1
    // and the call still returns true.
    image.SetAlign(alLeft);
    image.CanAutoSize(w, h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 1);
    w = h = 1;
    image.SetAlign(alClient);
    EXPECT_TRUE(image.CanAutoSize(w, h));
    EXPECT_EQ(w, 1);
}

TEST(Image32Test, MouseEventsNameNoLayerAndCaptureBetweenPressAndRelease) {
    TWinControl parent;
    parent.SetBounds(0, 0, 200, 200);
    TImage32 image;
    image.SetParent(&parent);
    std::vector<std::string> log;
    image.OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState, int x, int y, TCustomLayer* layer) {
        EXPECT_EQ(s, &image);
        EXPECT_EQ(layer, nullptr);
        EXPECT_TRUE(image.MouseCapture());
        log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    image.OnMouseMove = [&](TObject*, TShiftState, int x, int y, TCustomLayer* layer) {
        EXPECT_EQ(layer, nullptr);
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    image.OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y, TCustomLayer*) {
        // By the time OnMouseUp runs, the release with shift state 0 has already ended the
        // capture.
        EXPECT_FALSE(image.MouseCapture());
        log.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // mbRight logs as 1. Capture starts with the press, so the move at (−10, 300) outside the
    // control still reaches OnMouseMove.
    image.MouseDown(mbRight, ssRight, 3, 4);
    image.MouseMove(ssRight, -10, 300);
    image.MouseUp(mbRight, 0, 5, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 3,4", "move -10,300", "up 1 5,6"}));
    // A handler can be swapped for another and put back later.
    TImgMouseEvent saved = image.OnMouseUp;
    int replaced = 0;
    // The wrapper counts, then forwards to the saved handler, which still appends to log; the left
    // button logs as 0.
    image.OnMouseUp = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y, TCustomLayer* l) {
        ++replaced;
        saved(s, b, sh, x, y, l);
    };
    image.MouseDown(mbLeft, ssLeft, 1, 1);
    image.MouseUp(mbLeft, 0, 1, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(log.back(), "up 0 1,1");
}

// A second button pressed and let go while the first holds keeps the mouse captured: the first
// button's drag goes on to its own release, outside the control too.
TEST(Image32Test, CaptureLastsUntilNoButtonIsHeld) {
    TWinControl parent;
    parent.SetBounds(0, 0, 200, 200);
    TImage32 image;
    image.SetParent(&parent);
    struct Case {
        const char* name;
        TMouseButton first, second;
        TShiftState bothHeld, firstHeld;
    };
    // The same image serves every case. Each case starts with capture released by the previous
    // case's final MouseUp outside the control at (250, −20).
    for (const Case& c : {Case{"left, then right", mbLeft, mbRight, ssLeft | ssRight, ssLeft},
                          Case{"right, then left", mbRight, mbLeft, ssLeft | ssRight, ssRight},
                          Case{"left, then middle", mbLeft, mbMiddle, ssLeft | ssMiddle, ssLeft}}) {
        SCOPED_TRACE(c.name);
        image.MouseDown(c.first, c.firstHeld, 5, 5);
        image.MouseDown(c.second, c.bothHeld, 6, 6);
        image.MouseUp(c.second, c.firstHeld, 7, 7);
        EXPECT_TRUE(image.MouseCapture());
        image.MouseMove(c.firstHeld, 250, -20);
        image.MouseUp(c.first, 0, 250, -20);
        EXPECT_FALSE(image.MouseCapture());
    }
}

}  // namespace
