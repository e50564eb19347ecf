// Drag outlines drawn by inverting: a frame drawn, moved in one pass and erased leaves exactly the
// frame it should at each step, and nothing at the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/Bitmap32.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {
namespace {

constexpr int kSize = 64;

// The pixels that are not white.
std::vector<bool> Ink(TBitmap32& b) {
    GdiFlush();
    std::vector<bool> ink(kSize * kSize);
    for (int i = 0; i < kSize * kSize; ++i) ink[static_cast<std::size_t>(i)] = (b.Bits()[i] & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

// The frame between R and R deflated by Size, as pixels.
std::vector<bool> Frame(const RECT& r, SIZE size) {
    std::vector<bool> ink(kSize * kSize);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const bool inner = x >= r.left + size.cx && x < r.right - size.cx && y >= r.top + size.cy &&
                               y < r.bottom - size.cy;
            if (!inner) ink[static_cast<std::size_t>(y * kSize + x)] = true;
        }
    return ink;
}

// The differences as a picture: '+' inked but not expected, '-' expected but not inked.
std::string Diff(const std::vector<bool>& got, const std::vector<bool>& want) {
    std::string out;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kSize + x);
            out += got[i] == want[i] ? (got[i] ? '#' : '.') : (got[i] ? '+' : '-');
        }
        out += '\n';
    }
    return out;
}

TEST(TBOutlineWin, AFrameIsDrawnMovedAndErased) {
    TBitmap32 b;
    b.SetSize(kSize, kSize);
    const HDC dc = b.DC();
    RECT all{0, 0, kSize, kSize};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Inverting XORs with the brush: a white brush turns white into black.
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const RECT a{4, 4, 40, 30};
    const RECT moved{10, 8, 50, 44};  // overlaps the first frame
    const RECT small{20, 20, 24, 23};  // thinner than two frames: filled
    const SIZE thick{3, 3}, thin{1, 2};

    DrawInvertRect(dc, &a, nullptr, thick, thick, white, nullptr);
    EXPECT_EQ(Ink(b), Frame(a, thick)) << Diff(Ink(b), Frame(a, thick));
    DrawInvertRect(dc, &moved, &a, thin, thick, white, white);  // one pass
    EXPECT_EQ(Ink(b), Frame(moved, thin));
    DrawInvertRect(dc, &small, &moved, thick, thin, white, nullptr);
    EXPECT_EQ(Ink(b), Frame(small, thick));
    DrawInvertRect(dc, nullptr, &small, thick, thick, white, white);
    EXPECT_EQ(Ink(b), std::vector<bool>(kSize * kSize));

    // The halftone outline marks every other pixel of its frame and erases just as cleanly.
    DrawHalftoneInvertRect(dc, &a, nullptr, thick, thick);
    const std::vector<bool> halftone = Ink(b);
    const std::vector<bool> frame = Frame(a, thick);
    int marked = 0, total = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        EXPECT_TRUE(!halftone[i] || frame[i]) << i;
        total += frame[i];
        marked += halftone[i];
    }
    EXPECT_EQ(marked * 2, total);
    DrawHalftoneInvertRect(dc, &moved, &a, thick, thick);
    DrawHalftoneInvertRect(dc, nullptr, &moved, thick, thick);
    EXPECT_EQ(Ink(b), std::vector<bool>(kSize * kSize));
}

}  // namespace
}  // namespace mosaro
