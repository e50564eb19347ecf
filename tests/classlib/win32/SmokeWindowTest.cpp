#include <gtest/gtest.h>

#include "tools/smoke/win32/SmokeWindow.h"

using namespace mosaro::smoke;

namespace {

int CountDark(const uint32_t* px, int w, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((px[y * w + x] & 0xFF) < 0x80) ++n;
    return n;
}

}  // namespace

TEST(SmokeWindow, TextLandsInTheDibSection) {
    DibSection dib(200, 40);
    DrawSmokeText(dib, L"Hello");
    const uint32_t* px = dib.Pixels();
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu);                 // background
    EXPECT_GT(CountDark(px, 200, 8, 8, 60, 30), 20);         // glyphs where the text starts
    EXPECT_EQ(CountDark(px, 200, 0, 0, 200, 7), 0);          // nothing above it
    EXPECT_EQ(CountDark(px, 200, 120, 0, 200, 40), 0);       // nor far to the right
}

TEST(SmokeWindow, WindowShowsTheDib) {
    DibSection dib(200, 40);
    DrawSmokeText(dib, L"Hello");
    HWND wnd = CreateSmokeWindow(GetModuleHandleW(nullptr), dib, L"smoke");
    ASSERT_NE(wnd, nullptr);
    ShowWindow(wnd, SW_SHOWNORMAL);
    UpdateWindow(wnd);
    // Copy the client area back out of the window and compare with what was painted.
    DibSection back(200, 40);
    HDC dc = GetDC(wnd);
    BitBlt(back.Dc(), 0, 0, 200, 40, dc, 0, 0, SRCCOPY);
    ReleaseDC(wnd, dc);
    const uint32_t* a = dib.Pixels();
    const uint32_t* b = back.Pixels();
    int same = 0;
    for (int i = 0; i < 200 * 40; ++i) same += (a[i] & 0xFFFFFF) == (b[i] & 0xFFFFFF);
    EXPECT_GT(same, 200 * 40 * 95 / 100);
    EXPECT_GT(CountDark(b, 200, 8, 8, 60, 30), 20);
    DestroyWindow(wnd);
}
