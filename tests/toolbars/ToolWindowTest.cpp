// Tool windows: their requested client size, its limits, and how they fill a dock's row.
#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "toolbars/ToolWindow.h"

using namespace mosaro;

namespace {

// Each test gets a 400 by 300 form, a left dock, a top dock and an undocked tool window, all
// created with the form as owner.
class ToolWindowTest : public ::testing::Test {
protected:
    ToolWindowTest() {
        form.SetClientSize(400, 300);
        left = new TTBDock(&form);
        left->SetPosition(dpLeft);
        left->SetParent(&form);
        // With no SetPosition call the top dock keeps its default; the bounds checks below treat
        // it as horizontal.
        top = new TTBDock(&form);
        top->SetParent(&form);
        window = new TTBToolWindow(&form);
    }
    TForm form;
    TTBDock* left;
    TTBDock* top;
    TTBToolWindow* window;
};

TEST_F(ToolWindowTest, ANewToolWindowIs32By32) {
    EXPECT_EQ(window->Width(), 32);
    EXPECT_EQ(window->Height(), 32);
    EXPECT_EQ(window->ClientAreaWidth(), 32);
    TSize min{}, max{};
    window->GetMinMaxSize(min, max);
    EXPECT_EQ(min, (TSize{32, 32}));
    EXPECT_EQ(max, (TSize{0, 0}));
}

TEST_F(ToolWindowTest, DockedItKeepsItsClientSize) {
    window->SetCurrentDock(top);
    // In a horizontal dock the border and handle add 10 across the length and 4 across the
    // thickness: 32 + 10 = 42, 32 + 4 = 36.
    EXPECT_EQ(window->BoundsRect(), (TRect{0, 0, 42, 36}));  // 32 by 32 plus border and handle
    window->SetClientAreaWidth(80);
    EXPECT_EQ(window->ClientAreaWidth(), 80);
    EXPECT_EQ(window->ClientAreaHeight(), 32);
    EXPECT_EQ(window->BoundsRect(), (TRect{0, 0, 90, 36}));
    window->SetClientAreaHeight(50);
    EXPECT_EQ(window->BoundsRect(), (TRect{0, 0, 90, 54}));
    // The dock grows to the window's thickness: 50 + 4 = 54.
    EXPECT_EQ(top->Height(), 54);
}

TEST_F(ToolWindowTest, FullSizeAndStretchedInADock) {
    window->SetFullSize(true);
    window->SetCurrentDock(left);
    // As long as the dock, its own border and handle included.
    EXPECT_EQ(window->Height(), left->ClientHeight());
    // In a left dock the 10 of border and handle lies along the dock's length, and the width is 32
    // + 4 = 36.
    EXPECT_EQ(window->ClientAreaHeight(), left->ClientHeight() - 10);
    EXPECT_EQ(left->Width(), 36);

    window->SetFullSize(false);
    window->SetStretch(true);
    window->SetMinClientHeight(40);
    left->ArrangeToolbars();
    EXPECT_EQ(window->Height(), left->ClientHeight());  // alone in its row: stretched to fill it
    TSize base{};
    window->GetBaseSize(base);
    // The base size reports the minimum client height of 40 even while stretching fills the row.
    EXPECT_EQ(base.cy, 40);
}

TEST_F(ToolWindowTest, FloatingItFollowsItsFrame) {
    window->SetCurrentDock(top);
    window->SetCurrentDock(nullptr);
    TTBFloatingWindowParent* frame = window->FloatParent();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(window->ClientAreaWidth(), 32);
    const TSize nc = frame->NonClientSize();
    // The frame's non-client size is added, so the window's own size becomes exactly 120 by 70.
    frame->SetBounds(frame->Left(), frame->Top(), 120 + nc.cx, 70 + nc.cy);
    EXPECT_EQ(window->Width(), 120);
    EXPECT_EQ(window->Height(), 70);
    window->SetCurrentDock(top);  // keeps what it was given
    EXPECT_EQ(window->ClientAreaWidth(), 120);
    EXPECT_EQ(window->ClientAreaHeight(), 70);
}

}  // namespace
