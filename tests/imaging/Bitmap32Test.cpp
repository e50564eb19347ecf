/*
 * Unit tests for TBitmap32 itself: sizing, change and resize events, update nesting, locking
 * across threads, clipped drawing, assignment, the fixed-point and rectangle helpers, and the
 * binary "Data" form with its filer property. Drawing tests paint kInk on a bitmap cleared to
 * kGuard and compare the result through Picture as rows of characters, so any stray pixel shows as
 * a mismatch. EventCounter hooks OnChange and OnResize to count announcements. The Data tests
 * build raw byte streams by hand and check that malformed ones are refused before the bitmap is
 * touched.
 */
#include "imaging/Bitmap32.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "classlib/ByteReader.h"
#include "classlib/Filer.h"
#include "classlib/Graphics.h"
#include "classlib/Streams.h"
#include "imaging/Gamma.h"
#include "imaging/Geometry.h"

namespace mosaro {
namespace {

// These are the only two values Picture names; any other pixel shows as '?'.
constexpr TColor32 kGuard = 0x12345678;
constexpr TColor32 kInk = 0xFFAA5500;

// Counts OnChange and OnResize calls.
struct EventCounter {
    int changes = 0;
    int resizes = 0;
    void Attach(TBitmap32& b) {
        // The lambdas capture this, so the counter must outlive every event the bitmap fires.
        b.OnChange = [this](TThreadPersistent&) { ++changes; };
        b.OnResize = [this](TThreadPersistent&) { ++resizes; };
    }
};

// The pixels of a bitmap as rows of characters: '.' guard, '#' ink, '?' anything else.
std::vector<std::string> Picture(const TBitmap32& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            const TColor32 c = b.GetPixel(x, y);
            row += c == kGuard ? '.' : c == kInk ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Bitmap32Size, NegativeAndZeroSizesMakeNoBuffer) {
    TBitmap32 b;
    EXPECT_TRUE(b.Empty());
    // A negative width becomes 0 while the height is kept, so the bitmap has no pixels and no
    // buffer.
    b.SetSize(-5, 10);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 10);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Bits(), nullptr);
    EventCounter ev;
    ev.Attach(b);
    b.Clear();  // does nothing on an empty bitmap
    EXPECT_EQ(ev.changes, 0);
}

TEST(Bitmap32Size, NewBufferIsZeroFilledAndSameSizeDoesNothing) {
    TBitmap32 b;
    EventCounter ev;
    ev.Attach(b);
    // SetSize returns true when the size changed, and the first buffer fires one change and one
    // resize.
    ASSERT_TRUE(b.SetSize(7, 5));
    EXPECT_EQ(ev.changes, 1);
    EXPECT_EQ(ev.resizes, 1);
    for (int i = 0; i < 35; ++i) ASSERT_EQ(b.Bits()[i], 0u);
    b.SetPixel(3, 2, kInk);
    // Repeating the size returns false, fires nothing and keeps the pixels.
    EXPECT_FALSE(b.SetSize(7, 5));
    EXPECT_EQ(ev.changes, 1);
    EXPECT_EQ(ev.resizes, 1);
    EXPECT_EQ(b.GetPixel(3, 2), kInk);
    EXPECT_EQ(b.ClipRect(), (TRect{0, 0, 7, 5}));
    // The fixed clip rectangle is in 16.16 units, so 7 becomes 0x70000; the antialiasing one uses
    // 8 fraction bits, so 7 becomes 1792.
    EXPECT_EQ(b.FixedClipRect(), (TFixedRect{0, 0, 7 << 16, 5 << 16}));
    EXPECT_EQ(b.AAClipRect(), (TRect{0, 0, 7 << 8, 5 << 8}));
    EXPECT_FALSE(b.Clipping());
    // A different size gives a fresh zeroed buffer, and the ink at (3, 2) is not carried over.
    b.SetSize(3, 3);
    for (int i = 0; i < 9; ++i) ASSERT_EQ(b.Bits()[i], 0u);
}

TEST(Bitmap32Update, BeginUpdateHoldsChangeButNotResize) {
    TBitmap32 b;
    EventCounter ev;
    ev.Attach(b);
    b.BeginUpdate();
    b.SetSize(2, 2);
    // Inside the update the Clear is not announced, but the resize still fires at once.
    b.Clear(kInk);
    EXPECT_EQ(ev.changes, 0);
    EXPECT_EQ(ev.resizes, 1);
    b.EndUpdate();
    EXPECT_EQ(ev.changes, 0);  // EndUpdate does not announce
    // A second EndUpdate has no BeginUpdate to pair with and throws EAssertionFailed.
    EXPECT_THROW(b.EndUpdate(), EAssertionFailed);
    try {
        b.EndUpdate();
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "Unpaired TThreadPersistent.EndUpdate");
    }
}

TEST(Bitmap32Update, SettersAnnounceOnlyRealChangesExceptCombineMode) {
    TBitmap32 b;
    EventCounter ev;
    ev.Attach(b);
    // The first three calls are expected to match a new bitmap's settings and announce nothing;
    // the combine mode setter is the exception and counts one change.
    b.SetDrawMode(dmOpaque);
    b.SetMasterAlpha(255);
    b.SetStretchFilter(sfNearest);
    EXPECT_EQ(ev.changes, 0);
    b.SetCombineMode(cmBlend);
    EXPECT_EQ(ev.changes, 1);
    b.SetDrawMode(dmBlend);
    b.SetMasterAlpha(127);
    // The two real changes bring the total to 3.
    EXPECT_EQ(ev.changes, 3);
}

TEST(Bitmap32Lock, TwoThreadsLeaveNoLockBehind) {
    TBitmap32 b;
    b.SetSize(4, 4);
    auto work = [&b] {
        for (int i = 0; i < 2000; ++i) {
            // The lock makes each read, add and write of pixel (0, 0) one step; without it the
            // threads could lose increments. Starting from the zeroed buffer, 2 threads × 2000
            // give 4000.
            TThreadPersistentLock lock(b);
            b.SetPixel(0, 0, b.GetPixel(0, 0) + 1);
        }
    };
    std::thread t1(work), t2(work);
    t1.join();
    t2.join();
    // Each lock is released when its scope ends, so none remain.
    EXPECT_EQ(b.LockCount(), 0);
    EXPECT_EQ(b.GetPixel(0, 0), 4000u);
}

class Bitmap32Clipped : public ::testing::Test {
protected:
    // A 10 x 8 bitmap of guard pixels clipped to (2, 1)-(8, 6).
    void SetUp() override {
        b.SetSize(10, 8);
        b.Clear(kGuard);
        // The clip rectangle is right- and bottom-exclusive, covering columns 2 to 7 and rows 1 to
        // 5.
        b.SetClipRect({2, 1, 8, 6});
    }
    TBitmap32 b;
};

TEST_F(Bitmap32Clipped, ClipRectIsCutToBounds) {
    EXPECT_TRUE(b.Clipping());
    // A rectangle beyond the bitmap is cut to the full 10 x 8, so Clipping turns false.
    b.SetClipRect({-3, -3, 40, 40});
    EXPECT_EQ(b.ClipRect(), (TRect{0, 0, 10, 8}));
    EXPECT_FALSE(b.Clipping());
}

TEST_F(Bitmap32Clipped, FillRectSCutsToClipRect) {
    // Cut to the clip rectangle, (0, 0)-(4, 3) leaves columns 2 and 3 of rows 1 and 2.
    b.FillRectS(0, 0, 4, 3, kInk);
    b.FillRectS(5, 5, 5, 7, kInk);  // X2 <= X1: nothing
    b.FillRectS(8, 0, 12, 8, kInk);  // wholly right of the clip rectangle
    const std::vector<std::string> want = {
        "..........",
        "..##......",
        "..##......",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    };
    EXPECT_EQ(Picture(b), want);
}

TEST_F(Bitmap32Clipped, LinesAreClampedAndOrdered) {
    // Line ends are inclusive: -4..20 is cut to columns 2..7, which is six pixels.
    b.HorzLineS(20, 2, -4, kInk);  // ends swapped and outside
    b.VertLineS(3, 7, 4, kInk);    // clamped to row 5
    b.HorzLineS(0, 0, 9, kInk);    // row outside the clip rectangle
    b.VertLineS(9, 0, 7, kInk);    // column outside
    // Row 2 holds the horizontal line, and column 3 in rows 4 and 5 holds the vertical one.
    const std::vector<std::string> want = {
        "..........",
        "..........",
        "..######..",
        "..........",
        "...#......",
        "...#......",
        "..........",
        "..........",
    };
    EXPECT_EQ(Picture(b), want);
}

struct FrameCase {
    TRect r;
    std::vector<std::string> want;
};

TEST_F(Bitmap32Clipped, FrameRectSDrawsInsideAndClipped) {
    // Right and Bottom are exclusive, so {3, 2, 4, 3} is one pixel, and only edges inside the clip
    // rectangle are drawn. For {0, 0, 5, 5}, row 0 and column 0 fall outside, leaving column 4 in
    // rows 1 to 4 and row 4 from column 2. {4, 3, 4, 6} has zero width and draws nothing. {6, 3,
    // 12, 12} keeps only its top row at columns 6 and 7 and its left column in rows 3 to 5.
    const FrameCase cases[] = {
        {{3, 2, 4, 3}, {"..........", "..........", "...#......", "..........", "..........",
                        "..........", "..........", ".........."}},
        {{3, 2, 4, 5}, {"..........", "..........", "...#......", "...#......", "...#......",
                        "..........", "..........", ".........."}},
        {{3, 2, 6, 3}, {"..........", "..........", "...###....", "..........", "..........",
                        "..........", "..........", ".........."}},
        {{3, 2, 5, 4}, {"..........", "..........", "...##.....", "...##.....", "..........",
                        "..........", "..........", ".........."}},
        {{0, 0, 5, 5}, {"..........", "....#.....", "....#.....", "....#.....", "..###.....",
                        "..........", "..........", ".........."}},
        {{4, 3, 4, 6}, {"..........", "..........", "..........", "..........", "..........",
                        "..........", "..........", ".........."}},
        {{6, 3, 12, 12}, {"..........", "..........", "..........", "......##..", "......#...",
                          "......#...", "..........", ".........."}},
    };
    for (const FrameCase& c : cases) {
        // SetUp runs again for each case to restore the guard pixels and the clip rectangle before
        // the next frame.
        SetUp();
        b.FrameRectS(c.r, kInk);
        EXPECT_EQ(Picture(b), c.want) << c.r.Left << "," << c.r.Top << "," << c.r.Right << ","
                                      << c.r.Bottom;
    }
}

TEST(Bitmap32Pixels, ClearAndResetAlpha) {
    TBitmap32 b;
    b.SetSize(3, 2);
    // Clear with no colour fills with opaque black, 0xFF000000.
    b.Clear();
    EXPECT_EQ(b.GetPixel(2, 1), 0xFF000000u);
    b.Clear(0x80123456);
    // ResetAlpha with no argument sets alpha to 0xFF; with an argument it sets that alpha. Either
    // way the RGB is left alone.
    b.ResetAlpha();
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF123456u);
    b.ResetAlpha(7);
    EXPECT_EQ(b.GetPixel(0, 0), 0x07123456u);
}

TEST(Bitmap32Assign, CopiesPixelsAndSettings) {
    TBitmap32 a;
    a.SetSize(3, 2);
    a.Clear(kInk);
    a.SetPixel(2, 1, 0x01020304);
    a.SetDrawMode(dmBlend);
    a.SetMasterAlpha(99);
    a.OuterColor = 5;
    a.SetStretchFilter(sfLinear);
    TBitmap32 b;
    EventCounter ev;
    ev.Attach(b);
    // Assign copies the pixels and the drawing settings, and announces once.
    b.Assign(a);
    EXPECT_EQ(ev.changes, 1);
    EXPECT_TRUE(TBitmap32::Equal(&a, &b));
    EXPECT_EQ(b.DrawMode(), dmBlend);
    EXPECT_EQ(b.MasterAlpha(), 99u);
    EXPECT_EQ(b.OuterColor, 5u);
    EXPECT_EQ(b.StretchFilter(), sfLinear);
    b.SetPixel(0, 0, 0);
    EXPECT_FALSE(TBitmap32::Equal(&a, &b));
    // Assigning null empties the bitmap, after which Equal treats it as equal both to a new bitmap
    // and to a null pointer.
    b.Assign(static_cast<const TPersistent*>(nullptr));
    EXPECT_TRUE(b.Empty());
    TBitmap32 c;
    EXPECT_TRUE(TBitmap32::Equal(&b, &c));
    EXPECT_TRUE(TBitmap32::Equal(&b, nullptr));
    EXPECT_FALSE(TBitmap32::Equal(&a, &c));
}

TEST(Bitmap32Values, FixedGammaAndRounding) {
    // FixedRound sends exact halves down: 0x18000 is 1.5 and gives 1, and -1.5 gives -2, while one
    // unit above the half gives 2.
    EXPECT_EQ(FixedRound(0x18000), 1);
    EXPECT_EQ(FixedRound(0x18001), 2);
    EXPECT_EQ(FixedRound(-0x18000), -2);
    // Fixed rounds halves to even, so 2.5 units give 2 and 3.5 give 4.
    EXPECT_EQ(Fixed(2.5f / 65536), 2);
    EXPECT_EQ(Fixed(3.5f / 65536), 4);
    EXPECT_EQ(Fixed(-1), -65536);
    EXPECT_EQ(FixedPoint(2, -3), (TFixedPoint{0x20000, -0x30000}));
    EXPECT_EQ(GammaTable[0], 0);
    EXPECT_EQ(GammaTable[128], 157);
    EXPECT_EQ(GammaTable[255], 255);
}

TEST(Bitmap32Values, RectangleHelpers) {
    TRect r;
    EXPECT_TRUE(IntersectRects(r, {0, 0, 10, 10}, {5, -5, 20, 6}));
    EXPECT_EQ(r, (TRect{5, 0, 10, 6}));
    // Disjoint rectangles return false and zero the result.
    EXPECT_FALSE(IntersectRects(r, {0, 0, 4, 4}, {6, 6, 9, 9}));
    EXPECT_EQ(r, TRect{});
    EXPECT_FALSE(IntersectRects(r, {0, 0, 4, 4}, {4, 0, 9, 9}));  // touching: empty but kept
    EXPECT_EQ(r, (TRect{4, 0, 4, 4}));
    // Moving the kept overlap by (-4, 3) leaves it empty, with zero width.
    TranslateRect(r, -4, 3);
    EXPECT_EQ(r, (TRect{0, 3, 0, 7}));
    EXPECT_TRUE(IsRectEmpty(r));
    // Point rounds each coordinate the way FixedRound does.
    EXPECT_EQ(Point(TFixedPoint{0x18000, 0x18001}), (TPoint{1, 2}));
}

// --- The stored "Data" form ---------------------------------------------------------------------

TEST(Bitmap32Data, TwoByOneIsSixteenBytesAndRoundTrips) {
    TBitmap32 a;
    a.SetSize(2, 1);
    a.SetPixel(0, 0, 0x11223344);
    a.SetPixel(1, 0, 0xAABBCCDD);
    TMemoryStream s;
    a.WriteData(s);
    // The form is the width and height as little-endian 32-bit words, followed by each pixel as a
    // little-endian word, row by row: 8 + 2 × 4 = 16 bytes.
    const std::vector<uint8_t> want = {2, 0, 0, 0, 1, 0, 0, 0, 0x44, 0x33, 0x22, 0x11,
                                       0xDD, 0xCC, 0xBB, 0xAA};
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end()), want);
    s.SetPosition(0);
    TBitmap32 b;
    b.ReadData(s);
    EXPECT_TRUE(TBitmap32::Equal(&a, &b));
    // ReadData consumes exactly the 16 bytes it was given.
    EXPECT_EQ(s.Position(), 16);
}

TEST(Bitmap32Data, EmptyBitmapStoresItsSizeOnly) {
    TBitmap32 a;
    a.SetSize(0, 9);
    TMemoryStream s;
    a.WriteData(s);
    // An empty bitmap still writes its 8-byte header, so its height of 9 comes back.
    EXPECT_EQ(s.Size(), 8);
    s.SetPosition(0);
    TBitmap32 b;
    b.ReadData(s);
    EXPECT_EQ(b.Height(), 9);
    EXPECT_TRUE(b.Empty());
}

struct BadData {
    const char* what;
    uint32_t w, h;
    std::size_t pixelBytes;
};

TEST(Bitmap32Data, MalformedStreamsAreRejectedBeforeResizing) {
    // Each case writes a header and then pixelBytes zero bytes. A 3 x 3 bitmap needs 36 bytes but
    // gets 35. 0x10000 squared wraps to 0 in 32 bits, so an unchecked product would ask for no
    // pixels. A side of 32768 is refused even with all its bytes present. 100 x 100 needs 40000
    // bytes and has none.
    const BadData cases[] = {
        {"truncated pixels", 3, 3, 35},
        {"huge width", 0xFFFFFFFF, 1, 64},
        {"huge height", 1, 0x80000000, 64},
        {"product wraps to zero", 0x10000, 0x10000, 64},
        {"side over the cap", 32768, 1, 32768 * 4},
        {"pixels missing", 100, 100, 0},
    };
    for (const BadData& c : cases) {
        ByteWriter w;
        w.U32(c.w);
        w.U32(c.h);
        w.Zeros(c.pixelBytes);
        TMemoryStream s(w.Take());
        TBitmap32 b;
        b.SetSize(2, 2);
        b.Clear(kInk);
        EXPECT_THROW(b.ReadData(s), EReadError) << c.what;
        // The 2 x 2 ink bitmap must stay untouched, so every check has to run before any resize.
        EXPECT_EQ(b.Width(), 2) << c.what;
        EXPECT_EQ(b.GetPixel(1, 1), kInk) << c.what;
    }
    // Six bytes cannot hold the two 32-bit header words.
    TMemoryStream shortHeader(std::vector<uint8_t>{1, 0, 0, 0, 1, 0});
    TBitmap32 b;
    EXPECT_THROW(b.ReadData(shortHeader), EReadError);
}

// The "Data" property as a filer stores it: a record named "Data" holding the 16 bytes of a
// 2 x 1 bitmap, read back by name; nothing for an empty bitmap or one equal to its ancestor.
TEST(Bitmap32Data, TheDataPropertyIsFiledWhenItDiffers) {
    TBitmap32 a;
    a.SetSize(2, 1);
    a.SetPixel(0, 0, 0x11223344);
    a.SetPixel(1, 0, 0xAABBCCDD);
    TMemoryStream s;
    TWriter(s).WriteProperties(a);
    const std::vector<uint8_t> want = {4, 'D', 'a', 't', 'a', 0x0A, 16, 0, 0, 0,  // name, binary, size
                                       2, 0, 0, 0, 1, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0xDD, 0xCC, 0xBB, 0xAA,
                                       0};  // the end of the list
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end()), want);
    s.SetPosition(0);
    TBitmap32 b;
    TReader(s).ReadProperties(b);
    EXPECT_TRUE(TBitmap32::Equal(&a, &b));
    // ReadProperties reads up to and including the end-of-list byte.
    EXPECT_EQ(s.Position(), static_cast<int64_t>(want.size()));

    const auto filed = [](const TBitmap32& bitmap, const TPersistent* ancestor) {
        TMemoryStream out;
        TWriter(out, ancestor).WriteProperties(bitmap);
        // A stream holding only the end-of-list byte is one byte long, so more than one byte means
        // Data was written.
        return out.Size() > 1;
    };
    TBitmap32 empty, same, other;
    same.Assign(a);
    other.SetSize(2, 1);
    const TPicture notABitmap;
    // Data is written only when it differs from the ancestor. An empty bitmap with no ancestor is
    // skipped, and an equal ancestor suppresses it. An ancestor that is not a TBitmap32 counts as
    // differing, and an empty bitmap below a non-empty ancestor is written too.
    EXPECT_FALSE(filed(empty, nullptr));
    EXPECT_TRUE(filed(a, nullptr));
    EXPECT_TRUE(filed(a, &notABitmap));
    EXPECT_FALSE(filed(a, &same));
    EXPECT_TRUE(filed(a, &other));
    EXPECT_TRUE(filed(empty, &a));
}

TEST(Bitmap32Data, AFilerRefusesUnknownAndDamagedRecords) {
    const auto read = [](std::vector<uint8_t> bytes) {
        TMemoryStream s(std::move(bytes));
        TBitmap32 b;
        TReader(s).ReadProperties(b);
    };
    try {
        // An unknown name fails with EFilerError, whose message names the property.
        read({4, 'P', 'i', 'c', 's', 0x0A, 0, 0, 0, 0, 0});
        FAIL() << "read an unknown property";
    } catch (const EFilerError& e) {
        EXPECT_STREQ(e.what(), "Property Pics does not exist");
    }
    EXPECT_THROW(read({4, 'D', 'a', 't', 'a', 0x02, 0}), EReadError);                // not binary
    EXPECT_THROW(read({4, 'D', 'a', 't', 'a', 0x0A, 0xFF, 0xFF, 0, 0, 1}), EReadError);  // longer than the stream
    // This 8-byte record has a header claiming 9 x 9 pixels, but no pixels follow it.
    EXPECT_THROW(read({4, 'D', 'a', 't', 'a', 0x0A, 8, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 0}), EReadError);
    EXPECT_THROW(read({4, 'D', 'a'}), EReadError);  // cut short
}

}  // namespace
}  // namespace mosaro
