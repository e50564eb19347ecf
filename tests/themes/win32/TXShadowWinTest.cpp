// Popup shadows on real windows. Xvfb shows no alpha, so what is checked are the window facts:
// the strips stand at the model's rectangles, directly below the popup in z-order, layered when
// the system can blend, and half as wide and solid when told not to blend.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "themes/win32/TXShadow.h"
#include "themes/win32/TXSysFuncs.h"

using namespace mosaro;

namespace {

class TXShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TXShadowTestPopup";
        RegisterClassA(&wc);
        popup_ = CreateWindowExA(WS_EX_TOOLWINDOW, "TXShadowTestPopup", "", WS_POPUP, 100, 100, 100, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(popup_, nullptr);
        ShowWindow(popup_, SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        if (popup_) DestroyWindow(popup_);
    }
    static TRect WindowRect(HWND wnd) {
        RECT r{};
        GetWindowRect(wnd, &r);
        return Rect(r.left, r.top, r.right, r.bottom);
    }

    HWND popup_ = nullptr;
};

TEST_F(TXShadowTest, LayeredStripsStandAtTheModelsRectanglesBelowThePopup) {
    TShadows shadows(nullptr, Rect(100, 100, 200, 300), TRect{}, 4, 128, false);
    ASSERT_EQ(shadows.Strips().size(), 2u);
    shadows.Show();
    shadows.PlaceBehind(popup_);
    const auto expected = ShadowStrips(Rect(100, 100, 200, 300), TRect{}, 4, true);
    std::set<HWND> strips;
    for (size_t i = 0; i < 2; ++i) {
        const TShadow& s = *shadows.Strips()[i];
        ASSERT_NE(s.Handle(), nullptr);
        strips.insert(s.Handle());
        EXPECT_EQ(s.Mode(), TShadowMode::Layered);  // the system binds both blending functions
        EXPECT_EQ(WindowRect(s.Handle()), expected[i].Rect);
        EXPECT_TRUE(IsWindowVisible(s.Handle()));
        const LONG_PTR ex = GetWindowLongPtrA(s.Handle(), GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_LAYERED);
        EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    }
    // directly below the popup, one after the other
    HWND next = GetWindow(popup_, GW_HWNDNEXT);
    EXPECT_TRUE(strips.count(next));
    EXPECT_TRUE(strips.count(GetWindow(next, GW_HWNDNEXT)));
    // a shadow never takes the pointer
    const TRect r = shadows.Strips()[0]->BoundsRect();
    EXPECT_EQ(SendMessageA(shadows.Strips()[0]->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.Left + 1, r.Top + 1)),
              HTTRANSPARENT);
}

TEST_F(TXShadowTest, WithoutBlendingTheStripsAreHalfAsWideAndSolid) {
    TShadows shadows(nullptr, Rect(100, 100, 200, 300), TRect{}, 4, 128, true);
    ASSERT_EQ(shadows.Strips().size(), 2u);
    EXPECT_EQ(WindowRect(shadows.Strips()[0]->Handle()), Rect(200, 102, 202, 300));
    EXPECT_EQ(WindowRect(shadows.Strips()[1]->Handle()), Rect(102, 300, 202, 302));
    for (const auto& s : shadows.Strips()) {
        EXPECT_EQ(s->Mode(), TShadowMode::Plain);
        EXPECT_FALSE(GetWindowLongPtrA(s->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    }
    // with no AlphaBlend bound the system's answer is the same
    TTXSysFuncs& funcs = TXSysFuncs();
    const TAlphaBlendFunc saved = funcs.AlphaBlend;
    funcs.AlphaBlend = nullptr;
    TShadows unbound(nullptr, Rect(100, 100, 200, 300), TRect{}, 4, 128, false);
    funcs.AlphaBlend = saved;
    ASSERT_EQ(unbound.Strips().size(), 2u);
    EXPECT_EQ(unbound.Strips()[0]->Mode(), TShadowMode::Plain);
    EXPECT_EQ(WindowRect(unbound.Strips()[0]->Handle()), Rect(200, 102, 202, 300));
    // only AlphaBlend: blended over the captured screen, not layered
    const TUpdateLayeredWindowFunc savedUlw = funcs.UpdateLayeredWindow;
    funcs.UpdateLayeredWindow = nullptr;
    TShadows blended(nullptr, Rect(100, 100, 200, 300), TRect{}, 4, 128, false);
    funcs.UpdateLayeredWindow = savedUlw;
    ASSERT_EQ(blended.Strips().size(), 2u);
    EXPECT_EQ(blended.Strips()[0]->Mode(), TShadowMode::Blended);
    EXPECT_FALSE(GetWindowLongPtrA(blended.Strips()[0]->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    blended.Show();
    UpdateWindow(blended.Strips()[0]->Handle());
}

TEST_F(TXShadowTest, SavedBitsMakeTheWindowsAnewWithTheClassStyle) {
    TShadows shadows(nullptr, Rect(100, 100, 200, 300), Rect(100, 80, 150, 100), 4, 128, false);
    ASSERT_EQ(shadows.Strips().size(), 3u);  // the item's strip beside it, down to the popup
    shadows.Show();
    shadows.SetSaveBits(true);
    for (const auto& s : shadows.Strips()) {
        EXPECT_TRUE(GetClassLongPtrA(s->Handle(), GCL_STYLE) & CS_SAVEBITS);
        EXPECT_TRUE(IsWindowVisible(s->Handle()));
    }
    shadows.SetSaveBits(false);
    EXPECT_FALSE(GetClassLongPtrA(shadows.Strips()[0]->Handle(), GCL_STYLE) & CS_SAVEBITS);
}

}  // namespace
