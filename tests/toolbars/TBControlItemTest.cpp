// Control items: a control hosted on a toolbar takes its item's place, moves out of sight when its
// item is clipped, and the item and the control may each go first.
#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

class TBControlItemTest : public ::testing::Test {
protected:
    TBControlItemTest() {
        form.SetClientSize(400, 300);
        dock = new TTBDock(&form);
        dock->SetParent(&form);
        bar = new TTBCustomToolbar(&form);
        AddItem(bar->Items(), "&File");
    }
    // A control of 50 x 20 on the toolbar, hosted by a new control item.
    TTBControlItem* AddControl() {
        auto* control = new TWinControl(nullptr);
        control->SetBounds(0, 0, 50, 20);
        control->SetParent(bar);
        auto* item = new TTBControlItem(nullptr, control);
        bar->Items().Add(item);
        return item;
    }
    ViewFakes fakes;
    TForm form;
    TTBDock* dock;
    TTBCustomToolbar* bar;
};

TEST_F(TBControlItemTest, TheControlTakesTheItemsPlace) {
    TTBControlItem* item = AddControl();
    EXPECT_FALSE(item->ItemStyle() & tbisSelectable);
    EXPECT_TRUE(item->ItemStyle() & tbisNotButton);
    bar->SetCurrentDock(dock);
    const TTBItemViewer* v = bar->View().Find(item);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Show);
    EXPECT_EQ(v->BoundsRect.Width(), 50);
    EXPECT_EQ(v->BoundsRect.Height(), 20);
    EXPECT_EQ(item->Control()->BoundsRect(), v->BoundsRect);
    std::vector<TControl*> controls;
    bar->View().GetControlList(controls);
    EXPECT_EQ(controls, (std::vector<TControl*>{item->Control()}));
    // A hidden control hides its item; a control elsewhere is not shown either.
    item->Control()->SetVisible(false);
    bar->View().InvalidatePositions();
    bar->View().UpdatePositions();
    EXPECT_FALSE(bar->View().Find(item)->Show);
}

TEST_F(TBControlItemTest, AClippedItemsControlMovesOutOfSight) {
    // Items added later get higher priority: the control's item is among the first clipped.
    TTBControlItem* item = AddControl();
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    dock->SetLimitToOneRow(true);
    bar->SetCurrentDock(dock);
    const TTBItemViewer* v = bar->View().Find(item);
    ASSERT_TRUE(v->Clipped);
    const TControl& c = *item->Control();
    // At the client area's bottom-right corner as laid out: outside what the bar shows.
    EXPECT_EQ(c.Left(), bar->ClientWidth());
    EXPECT_GT(c.Top(), 0);
    EXPECT_EQ(c.Width(), 50);
    EXPECT_EQ(c.Height(), 20);
}

TEST_F(TBControlItemTest, TheItemAndTheControlMayEachGoFirst) {
    // The control goes first: the item forgets it.
    TTBControlItem* item = AddControl();
    delete item->Control();
    EXPECT_EQ(item->Control(), nullptr);
    bar->View().InvalidatePositions();
    bar->View().UpdatePositions();
    // The item goes first: it frees its control, unless told not to.
    TTBControlItem* second = AddControl();
    TControl* kept = AddControl()->Control();
    TTBControlItem* keeper = dynamic_cast<TTBControlItem*>(bar->Items().Items(bar->Items().Count() - 1));
    keeper->SetDontFreeControl(true);
    delete second;
    delete keeper;
    EXPECT_EQ(kept->Parent(), bar);
    delete kept;
    delete item;
}

TEST_F(TBControlItemTest, ComponentsOfferTheirRootItems) {
    ITBItemContainer& container = *bar;
    EXPECT_EQ(container.GetItems(), &bar->Items());
}

}  // namespace
