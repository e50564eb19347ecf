// The dock's row layout with windows of known sizes: wrapping, shrinking, full-size and stretched
// windows, requested positions, thickness and the dock's outer edge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "tests/toolbars/TestBar.h"
#include "toolbars/Dock.h"

using namespace mosaro;
using mosaro::testing::TTestBar;

namespace {

// A form with a top dock 250 pixels wide; bars of 100 pixels along (90 of content plus the
// border and a single drag handle) and 26 across (22 of content plus the border).
class DockArrangeTest : public ::testing::Test {
protected:
    DockArrangeTest() {
        form.SetClientSize(250, 300);
        dock = new TTBDock(&form);
        dock->SetParent(&form);
    }
    TTestBar* AddBar(int row, int pos, TTBShrinkMode mode = tbsmNone, int width = 90) {
        auto* bar = new TTestBar(&form, width, 22);
        bar->shrinkMode = mode;
        bar->minShrink = 40;
        bar->SetDockRow(row);
        bar->SetDockPos(pos);
        bar->SetCurrentDock(dock);
        bars.push_back(bar);
        return bar;
    }
    static std::string Where(const TTBCustomDockableWindow* b) {
        return std::to_string(b->EffectiveDockRow()) + ":" + std::to_string(b->Left()) + "," +
               std::to_string(b->Top()) + "+" + std::to_string(b->Width()) + "x" + std::to_string(b->Height());
    }
    std::vector<std::string> Layout() const {
        std::vector<std::string> out;
        for (const TTestBar* b : bars) out.push_back(Where(b));
        return out;
    }
    TForm form;
    TTBDock* dock;
    std::vector<TTestBar*> bars;
};

TEST_F(DockArrangeTest, ThreeBarsInATooShortRow) {
    struct Case {
        const char* name;
        TTBShrinkMode mode;
        bool oneRow;
        std::vector<std::string> layout;
        int thickness;
    };
    const Case cases[] = {
        // The wrapped bar keeps its wish (200) as far as its new row allows.
        {"no shrinking wraps", tbsmNone, false, {"0:0,0+100x26", "0:100,0+100x26", "1:150,26+100x26"}, 52},
        {"wrap mode wraps", tbsmWrap, false, {"0:0,0+100x26", "0:100,0+100x26", "1:150,26+100x26"}, 52},
        // Chevron bars need only their smallest size to share a row: the last one shrinks.
        {"chevrons shrink", tbsmChevron, false, {"0:0,0+100x26", "0:100,0+100x26", "0:200,0+50x26"}, 26},
        {"one row, no shrinking", tbsmNone, true, {"0:0,0+100x26", "0:100,0+100x26", "0:200,0+100x26"}, 26},
        // A wrap-mode bar shrinks only when alone in its row.
        {"one row, wrap mode", tbsmWrap, true, {"0:0,0+100x26", "0:100,0+100x26", "0:200,0+100x26"}, 26},
        {"one row, chevrons", tbsmChevron, true, {"0:0,0+100x26", "0:100,0+100x26", "0:200,0+50x26"}, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dock->SetLimitToOneRow(c.oneRow);
        dock->BeginUpdate();
        AddBar(0, 0, c.mode);
        AddBar(0, 100, c.mode);
        AddBar(0, 200, c.mode);
        dock->EndUpdate();
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(dock->Height(), c.thickness);
        EXPECT_EQ(bars[2]->CurrentSize(), c.layout[2].ends_with("+50x26") ? 50 : 0);
        for (TTestBar* b : bars) delete b;
        bars.clear();
        EXPECT_EQ(dock->Height(), 0);
    }
}

TEST_F(DockArrangeTest, AFullSizeBarTakesItsRowAlone) {
    TTestBar* other = AddBar(0, 0);
    TTestBar* full = AddBar(0, 120);
    full->SetFullSize(true);
    EXPECT_EQ(Where(full), "0:0,0+250x26");
    EXPECT_EQ(Where(other), "1:0,26+100x26");
    EXPECT_EQ(dock->Height(), 52);
}

TEST_F(DockArrangeTest, AStretchedBarAloneFillsItsRow) {
    TTestBar* bar = AddBar(0, 30);
    bar->SetStretch(true);
    EXPECT_EQ(Where(bar), "0:0,0+250x26");
}

TEST_F(DockArrangeTest, BarsGoWhereTheyAskWhileThereIsRoom) {
    TTestBar* a = AddBar(0, 20, tbsmNone, 40);   // 50 long
    TTestBar* b = AddBar(0, 60, tbsmNone, 40);   // wishes to overlap a: follows it
    TTestBar* c = AddBar(0, 190, tbsmNone, 40);  // 50 long: fits at its wish
    EXPECT_EQ(Where(a), "0:20,0+50x26");
    EXPECT_EQ(Where(b), "0:70,0+50x26");
    EXPECT_EQ(Where(c), "0:190,0+50x26");
    // Too far right for the row: the gaps give way from the last bar.
    c->SetDockPos(230);
    EXPECT_EQ(Where(c), "0:200,0+50x26");
}

// A window dragged into a row that is too long is told so, even when windows before it give the
// row all it lacks.
TEST_F(DockArrangeTest, ADraggedBarLearnsItsRowIsOverfull) {
    TTestBar* a = AddBar(0, 0, tbsmChevron);  // 100 long, shrinks to 40
    AddBar(0, 50);                             // 100 long, asks to overlap a by 50
    TTestBar* c = AddBar(0, 200, tbsmNone, 50);  // 60 long: the row is 10 too long
    c->StartDrag({0, 0});
    EXPECT_TRUE(c->DragRowOverfull());
    EXPECT_EQ(Where(a), "0:0,0+90x26");
    EXPECT_EQ(Where(c), "0:190,0+60x26");
    c->EndDrag(false);
}

TEST_F(DockArrangeTest, RowsAskedForButEmptyCloseUp) {
    TTestBar* a = AddBar(3, 0);
    TTestBar* b = AddBar(7, 0);
    EXPECT_EQ(Where(a), "0:0,0+100x26");
    EXPECT_EQ(Where(b), "1:0,26+100x26");
    dock->CommitPositions();
    EXPECT_EQ(b->DockRow(), 1);
}

TEST_F(DockArrangeTest, ThicknessIsTheThickestBarPlusBorderAndBoundLines) {
    AddBar(0, 0);
    auto* tall = new TTestBar(&form, 30, 40);
    tall->SetDockPos(150);
    tall->SetCurrentDock(dock);
    bars.push_back(tall);
    EXPECT_EQ(dock->Height(), 44);
    EXPECT_EQ(bars[0]->Height(), 44);  // the row's thickness
    dock->SetBoundLines(blTop | blBottom);
    EXPECT_EQ(dock->Height(), 46);
    EXPECT_EQ(dock->ClientRect(), (TRect{0, 0, 250, 44}));
}

TEST_F(DockArrangeTest, EmptyDockThickness) {
    EXPECT_EQ(dock->Height(), 0);
    dock->SetFixAlign(true);
    EXPECT_EQ(dock->Height(), 1);
    TTestBar* bar = AddBar(0, 0);
    EXPECT_EQ(dock->Height(), 26);
    bar->Hide();  // hiding the only bar shrinks the dock
    EXPECT_EQ(dock->Height(), 1);
    dock->SetFixAlign(false);
    EXPECT_EQ(dock->Height(), 0);
}

TEST_F(DockArrangeTest, HidingAndShowingABarIsReported) {
    std::vector<std::string> events;
    dock->OnInsertRemoveBar = [&](TObject*, bool inserting, TTBCustomDockableWindow*) {
        events.push_back(inserting ? "in" : "out");
    };
    TTestBar* bar = AddBar(0, 0);
    bar->Hide();
    bar->Show();
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in"}));
    EXPECT_EQ(dock->GetToolbarCount(), 1);
    EXPECT_EQ(dock->GetToolbars(0), bar);
}

TEST_F(DockArrangeTest, ABottomDockGrowsUpwards) {
    auto* bottom = new TTBDock(&form);
    bottom->SetPosition(dpBottom);
    bottom->SetParent(&form);
    EXPECT_EQ(bottom->Top(), 300);
    auto* bar = new TTestBar(&form, 90, 22);
    bar->SetCurrentDock(bottom);
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 274, 250, 300}));
    auto* second = new TTestBar(&form, 200, 22);
    second->SetCurrentDock(bottom);  // wraps into a second row
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 248, 250, 300}));
}

TEST_F(DockArrangeTest, ALeftDockLaysRowsOutDownwards) {
    auto* left = new TTBDock(&form);
    left->SetPosition(dpLeft);
    left->SetParent(&form);
    auto* bar = new TTestBar(&form, 90, 22);
    bar->SetCurrentDock(left);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 26, 100}));
    EXPECT_EQ(left->Width(), 26);
}

TEST_F(DockArrangeTest, TheDockRefusesWhatItCannotDo) {
    AddBar(0, 0);
    try {
        dock->SetPosition(dpBottom);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot change Position of a TTBDock if it already contains controls");
    }
    auto* inner = new TTBDock(&form);
    for (TWinControl* parent : {static_cast<TWinControl*>(dock), static_cast<TWinControl*>(bars[0])}) {
        try {
            inner->SetParent(parent);
            FAIL() << "no exception";
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "A TTBDock control cannot be placed inside a tool window or another TTBDock");
        }
    }
}

TEST_F(DockArrangeTest, AFormGrowingLaysTheRowsOutAgain) {
    AddBar(0, 0);
    AddBar(0, 100);
    AddBar(0, 200);
    EXPECT_EQ(dock->Height(), 52);
    form.SetClientSize(320, 300);
    EXPECT_EQ(Layout(), (std::vector<std::string>{"0:0,0+100x26", "0:100,0+100x26", "0:200,0+100x26"}));
    EXPECT_EQ(dock->Height(), 26);
}

TEST_F(DockArrangeTest, FreeingADockOrABarLeavesNoDanglingLinks) {
    TTestBar* bar = AddBar(0, 0);
    bar->SetDefaultDock(dock);
    delete dock;
    EXPECT_EQ(bar->CurrentDock(), nullptr);
    EXPECT_EQ(bar->DefaultDock(), nullptr);
    EXPECT_EQ(bar->LastDock(), nullptr);
}

}  // namespace
