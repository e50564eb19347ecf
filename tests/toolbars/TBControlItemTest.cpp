// Control items: a control placed on a toolbar gets an item of its own, takes the item's place,
// moves out of sight when its item is clipped, and the item and the control may each go first.
#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBLoop.h"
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
    // A control of 50 x 20 placed on the toolbar, and the item the toolbar made for it.
    TTBControlItem* AddControl(TComponent* owner = nullptr) {
        auto* control = new TWinControl(owner);
        control->SetBounds(0, 0, 50, 20);
        control->SetParent(bar);
        const std::vector<TTBControlItem*> items = ControlItemsOf(bar->Items(), control);
        return items.size() == 1 ? items[0] : nullptr;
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

TEST_F(TBControlItemTest, AControlPlacedOnTheToolbarGetsAnItemAtTheEnd) {
    TTBControlItem* item = AddControl();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(bar->Items().Items(bar->Items().Count() - 1), item);
    // Placed again, or hosted by an item of its own before it came, it gets no second item.
    TControl* control = item->Control();
    control->SetParent(bar);
    auto* other = new TWinControl(nullptr);
    auto* own = new TTBControlItem(nullptr, other);
    AddItem(*bar->Items().Items(0), "Sub")->Add(own);  // anywhere in the tree
    other->SetParent(bar);
    EXPECT_EQ(ControlItemsOf(bar->Items(), control).size(), 1u);
    EXPECT_EQ(ControlItemsOf(bar->Items(), other), (std::vector<TTBControlItem*>{own}));
    EXPECT_EQ(bar->Items().Count(), 2);
}

// Dropped on a toolbar in the form designer, a control gets an item of the form named
// "TBControlItem<n>" with the first number no component of the form has; outside the designer the
// item is nobody's and has no name.
TEST_F(TBControlItemTest, InTheDesignerAControlsItemTakesTheFirstFreeName) {
    TTBControlItem* running = AddControl(&form);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->Name(), "");
    EXPECT_EQ(running->Owner(), nullptr);
    bar->SetDesigning(true);
    (new TComponent(&form))->SetName("TBControlItem2");
    auto drop = [this] {
        TTBControlItem* item = AddControl(&form);
        EXPECT_NE(item, nullptr);
        if (item) {
            EXPECT_EQ(item->Owner(), &form);
        }
        return item;
    };
    auto name = [](const TTBControlItem* item) { return item ? item->Name() : std::string("(none)"); };
    TTBControlItem* first = drop();
    EXPECT_EQ(name(first), "TBControlItem1");
    EXPECT_EQ(name(drop()), "TBControlItem3");
    EXPECT_EQ(name(drop()), "TBControlItem4");
    // A name that comes free is given again.
    delete first;
    EXPECT_EQ(name(drop()), "TBControlItem1");
}

TEST_F(TBControlItemTest, AControlThatLeavesTheToolbarTakesItsItemWithIt) {
    // Moved elsewhere: the item goes, the control stays with its owner.
    TTBControlItem* item = AddControl(&form);
    TControl* control = item->Control();
    const int count = bar->Items().Count();
    control->SetParent(&form);
    EXPECT_EQ(bar->Items().Count(), count - 1);
    EXPECT_EQ(control->Owner(), &form);
    // Freed: its item goes too, and the view no longer has a place for it.
    bar->SetCurrentDock(dock);
    TTBControlItem* second = AddControl();
    ASSERT_NE(bar->View().Find(second), nullptr);
    delete second->Control();
    EXPECT_EQ(bar->Items().Count(), count - 1);
    for (int i = 0; i < bar->View().ViewerCount(); ++i)
        EXPECT_EQ(dynamic_cast<TTBControlItem*>(&bar->View().Viewers(i)->Item()), nullptr);
}

TEST_F(TBControlItemTest, TheItemFreesItsControlUnlessToldNot) {
    // A control with an owner goes with the item, and leaves its owner.
    TTBControlItem* item = AddControl(&form);
    const int components = form.ComponentCount();
    delete item;
    EXPECT_EQ(form.ComponentCount(), components - 1);
    // One told to stay stays on the toolbar.
    TTBControlItem* keeper = AddControl();
    keeper->SetDontFreeControl(true);
    TControl* kept = keeper->Control();
    delete keeper;
    EXPECT_EQ(kept->Parent(), bar);
    EXPECT_TRUE(ControlItemsOf(bar->Items(), kept).empty());
    delete kept;
    // The toolbar frees the controls of its items.
    AddControl(&form);
    const int before = form.ComponentCount();
    delete bar;
    EXPECT_EQ(form.ComponentCount(), before - 2);  // the toolbar and the control
}

TEST_F(TBControlItemTest, AnItemWhoseControlWasFreedElsewhereForgetsIt) {
    // An ownerless control made the item's own, hosted off the toolbar.
    auto* control = new TWinControl(nullptr);
    TTBControlItem item(nullptr, control);
    EXPECT_EQ(control->Owner(), &item);
    delete control;
    EXPECT_EQ(item.Control(), nullptr);
}

// A control the form owns and holds, hosted by an item on the toolbar (not placed on it), freed by
// the form's code: the item forgets it, the toolbar lays out again without it, and freeing the
// item (with the toolbar) frees nothing twice. Another item of the control, freed first (told to
// leave the control alone), is not told later.
TEST_F(TBControlItemTest, AnItemForgetsAControlItsOwnerFreed) {
    bar->SetCurrentDock(dock);
    auto* control = new TWinControl(&form);
    control->SetBounds(0, 0, 50, 20);
    control->SetParent(&form);
    auto* item = new TTBControlItem(nullptr, control);
    bar->Items().Add(item);
    auto* early = new TTBControlItem(nullptr, control);
    bar->Items().Add(early);
    early->SetDontFreeControl(true);
    delete early;
    bar->View().InvalidatePositions();
    bar->View().UpdatePositions();
    ASSERT_NE(bar->View().Find(item), nullptr);

    delete control;
    EXPECT_EQ(item->Control(), nullptr);
    bar->View().InvalidatePositions();
    bar->View().UpdatePositions();
    EXPECT_FALSE(bar->View().Find(item)->Show);
    std::vector<TControl*> controls;
    bar->View().GetControlList(controls);
    EXPECT_TRUE(controls.empty());
    delete bar;
}

TEST_F(TBControlItemTest, ComponentsOfferTheirRootItems) {
    ITBItemContainer& container = *bar;
    EXPECT_EQ(container.GetItems(), &bar->Items());
}

}  // namespace

// In menu mode a left press on the toolbar stays the loop's only on the selected button: a press
// on another item or on a control (even one the pointer selected) ends the loop and is left to
// its target.
TEST_F(TBControlItemTest, APressOnAControlEndsTheMenuLoop) {
    TTBControlItem* item = AddControl();
    bar->SetCurrentDock(dock);
    TTBView& view = bar->View();
    view.ValidatePositions();
    TTBCustomItem* file = bar->Items().Items(0);
    auto centre = [&](TTBCustomItem* it) {
        const TRect& r = view.Find(it)->BoundsRect;
        return view.Window()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    struct Case {
        TTBCustomItem* selected;
        TTBCustomItem* pressed;
        bool ends;
    } cases[] = {{file, file, false}, {file, item, true}, {item, item, true}, {item, file, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed == file ? "pressed the button" : "pressed the control");
        view.SetEndModalState(emsRunning);
        view.SetSelected(view.Find(c.selected));
        TTBMenuTracker tracker(view, false);
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::LButtonDown;
        e.Pos = centre(c.pressed);
        EXPECT_EQ(tracker.EndsBeforeRemoval(e), c.ends);
        EXPECT_EQ(view.EndModalState(), c.ends ? emsCancel : emsRunning);
    }
    view.SetSelected(nullptr);
}
