// A view outliving the item whose children it shows.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBView.h"

namespace mosaro {
namespace {

using testing::AddItem;
using testing::AddItems;

// Freed, the item lets go of the view: the view shows no root (nor a linked item's children) and
// hears nothing more from either; freeing the view afterwards touches neither.
TEST(TBViewTest, FreeingTheParentItemLeavesTheViewWithoutARoot) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "showing a linked item's children" : "showing its own children");
        testing::ViewFakes fakes;
        testing::FakeHost host;
        TTBRootItem target;
        AddItems(target, {"X", "Y", "Z"});
        auto parent = std::make_unique<TTBSubmenuItem>();
        AddItems(*parent, {"A", "B"});
        if (linked) parent->SetLinkSubitems(&target);
        auto view = std::make_unique<TTBView>(nullptr, nullptr, parent.get(), &host, true, false, false);
        EXPECT_EQ(view->RootItem(), linked ? static_cast<TTBCustomItem*>(&target) : parent.get());
        EXPECT_EQ(view->ViewerCount(), linked ? 3 : 2);
        view->SetSelected(view->Viewers(0));
        parent.reset();
        EXPECT_EQ(view->ParentItem(), nullptr);
        EXPECT_EQ(view->RootItem(), nullptr);
        EXPECT_EQ(view->ViewerCount(), 0);
        EXPECT_EQ(view->Selected(), nullptr);
        AddItem(target, "W");
        EXPECT_EQ(view->ViewerCount(), 0);
        view.reset();
    }
}

// A vertical toolbar's caption is measured with the turned font it is drawn with: its length along
// the bar comes from that font (9 pixels a character here), its thickness from the plain font's
// line height.
TEST(TBViewTest, VerticalCaptionsAreMeasuredWithTheTurnedFont) {
    testing::ViewFakes fakes;
    testing::FakeHost host;
    fakes.measure.rotatedCharWidth = 9;
    TTBRootItem root;
    AddItems(root, {"&Caption"});
    TTBView view(nullptr, nullptr, &root, &host, true, false, false);
    const struct {
        TTBViewOrientation orientation;
        int width, height;
    } cases[] = {
        {voHorizontal, 6 + 7 * 7 + 6, 6 + 13},
        {voVertical, 6 + 13, 6 + 7 * 9 + 6},
        {voFloating, 6 + 7 * 7 + 6, 6 + 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        view.SetOrientation(c.orientation);
        TTBMeasure measure(view.GetFont());
        int width = 0, height = 0;
        view.Find(root.Items(0))->CalcSize(measure, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

// Where a press on an item is a press on its button rather than on its menu: everywhere on a plain
// item, nowhere on a submenu item, and on a combo item left of its arrow part (11 pixels in toolbar
// style, the system's menu-check width, here 13, in menus).
TEST(TBViewTest, TheButtonPartOfAnItem) {
    testing::ViewFakes fakes;
    TTBRootItem root;
    testing::AddItems(root, {"Plain", "Menu>", "Combo>"});
    TTBCustomItem* combo = root.Items(2);
    combo->SetItemStyle(combo->ItemStyle() | tbisCombo);
    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    auto popup = MakePopupWindow<TTBHeadlessPopupWindow>(nullptr, root, false);
    struct Case {
        TTBView* view;
        int item;
        int fromRight;  // the press's distance from the item's right edge
        bool button;
    } cases[] = {
        {&bar, 0, 1, true},   {&bar, 1, 30, false}, {&bar, 2, 12, true},  {&bar, 2, 11, false},
        {&bar, 2, 1, false},  {nullptr, 0, 1, true}, {nullptr, 1, 30, false}, {nullptr, 2, 14, true},
        {nullptr, 2, 13, false},
    };
    for (const Case& c : cases) {
        TTBView& view = c.view ? *c.view : popup->View();
        view.ValidatePositions();
        TTBItemViewer* v = view.Find(root.Items(c.item));
        SCOPED_TRACE(root.Items(c.item)->Caption() + (c.view ? " on a toolbar, " : " in a menu, ") +
                     std::to_string(c.fromRight));
        ASSERT_GT(v->BoundsRect.Width(), 30);
        EXPECT_EQ(v->IsPtInButtonPart(v->BoundsRect.Width() - c.fromRight, 2), c.button);
    }
}

}  // namespace
}  // namespace mosaro
