/*
 * Tests how a toolbar item follows a linked custom action. The fixture builds one action with a
 * caption, a hint, an image index, a shortcut and an execute handler that logs who sent it, and
 * each test links items to that action. Properties flow from the action to the item until the item
 * is given a value of its own, and a change of the whole action sends them all again. Clicks run
 * the action's handler unless the item has its own, and freeing either side drops the link. The
 * action's update and hint handlers reach the item, and through a view, its viewer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/toolbars/FakeTBPlatform.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBItem.h"

namespace mosaro {
namespace {

class TBItemAction : public ::testing::Test {
protected:
    testing::ViewFakes fakes;
    TCustomAction action;
    std::vector<std::string> log;
    TBItemAction() {
        action.SetCaption("&Save");
        action.SetHint("Save|Saves the game");
        action.SetImageIndex(2);
        action.SetShortCut(0x4053);
        // Logs "action" only when the action itself is the sender, so a click routed through the
        // link shows as "action" and the item's own handler as "own".
        action.OnExecute = [this](TObject* sender) { log.push_back(sender == &action ? "action" : "other"); };
    }
};

TEST_F(TBItemAction, TheItemTakesTheActionsProperties) {
    TTBItem item;
    item.SetAction(&action);
    EXPECT_EQ(item.Caption(), "&Save");
    EXPECT_EQ(item.Hint(), "Save|Saves the game");
    EXPECT_EQ(item.ImageIndex(), 2);
    EXPECT_EQ(item.ShortCut(), 0x4053);
    // Linked because the item has no OnClick yet; assigning one later unlinks it.
    EXPECT_TRUE(item.ActionLink()->IsOnExecuteLinked());
    // Later changes reach the item while its value is still the action's.
    struct Case {
        std::function<void()> change;
        std::function<bool()> check;
    } cases[] = {
        {[&] { action.SetCaption("Save &as"); }, [&] { return item.Caption() == "Save &as"; }},
        {[&] { action.SetEnabled(false); }, [&] { return !item.Enabled(); }},
        {[&] { action.SetChecked(true); }, [&] { return item.Checked(); }},
        {[&] { action.SetVisible(false); }, [&] { return !item.Visible(); }},
        {[&] { action.SetHint("Keep"); }, [&] { return item.Hint() == "Keep"; }},
        {[&] { action.SetHelpContext(7); }, [&] { return item.HelpContext() == 7; }},
        {[&] { action.SetImageIndex(-1); }, [&] { return item.ImageIndex() == -1; }},
        {[&] { action.SetShortCut(0); }, [&] { return item.ShortCut() == 0; }},
    };
    // Each change is made and checked at once, so a failing case shows the first property that
    // stopped following.
    for (auto& c : cases) {
        c.change();
        EXPECT_TRUE(c.check());
    }
    // A value given to the item itself is kept.
    item.SetCaption("Mine");
    action.SetCaption("Theirs");
    EXPECT_EQ(item.Caption(), "Mine");
    // Giving the item its own caption unlinks only the caption; the hint still follows the action.
    EXPECT_FALSE(item.ActionLink()->IsCaptionLinked());
    EXPECT_TRUE(item.ActionLink()->IsHintLinked());
    // A change of the action as a whole gives the item all its properties again.
    action.Change();
    // Change reapplies every property, the item's own included: "Mine" becomes "Theirs".
    EXPECT_EQ(item.Caption(), "Theirs");
}

TEST_F(TBItemAction, ClickRunsTheActionUnlessTheItemHasItsOwnHandler) {
    TTBItem item;
    item.SetAction(&action);
    item.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"action"}));
    item.OnClick = [this](TObject*) { log.push_back("own"); };
    EXPECT_FALSE(item.ActionLink()->IsOnExecuteLinked());
    item.Click();
    EXPECT_EQ(log.back(), "own");
    // A disabled action disables the item, which then runs nothing.
    log.clear();
    // The item is disabled through the link, so Click runs neither handler.
    action.SetEnabled(false);
    item.Click();
    EXPECT_TRUE(log.empty());
    // Without an action the item's own handler runs.
    item.SetAction(nullptr);
    EXPECT_EQ(item.Action(), nullptr);
    // The item keeps the disabled state it took from the action after unlinking, so it is enabled
    // again before the click.
    item.SetEnabled(true);
    item.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"own"}));
}

TEST_F(TBItemAction, AFreedActionLeavesTheItem) {
    auto owned = std::make_unique<TCustomAction>();
    owned->SetCaption("Gone");
    TTBItem a, b;
    a.SetAction(owned.get());
    b.SetAction(owned.get());
    // Freeing the action clears both links; values already taken stay, and a later Click must
    // still return normally.
    owned.reset();
    EXPECT_EQ(a.Action(), nullptr);
    EXPECT_EQ(b.Action(), nullptr);
    EXPECT_EQ(a.Caption(), "Gone");
    a.Click();
    // An item freed before its action leaves no link in it.
    {
        TTBItem c;
        c.SetAction(&action);
    }
    // Runs after c is gone, so the action must not notify the freed item.
    action.SetCaption("Still fine");
}

TEST_F(TBItemAction, UpdateAndHintVeto) {
    int updates = 0;
    action.OnUpdate = [&](TObject*) {
        ++updates;
        action.SetEnabled(false);
    };
    TTBRootItem root;
    auto* item = new TTBItem();
    item->SetAction(&action);
    root.Add(item);
    // InitiateAction runs OnUpdate once; the handler disables the action, and through the link the
    // item.
    item->InitiateAction();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(item->Enabled());

    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    bar.UpdatePositions();
    TTBItemViewer* v = bar.Find(item);
    ASSERT_NE(v, nullptr);
    // Only the text before "|" is the viewer's hint, so "Save|Saves the game" gives "Save".
    EXPECT_EQ(v->GetHintText(), "Save");
    // The handler vetoes exactly "Save", so the viewer then offers an empty hint.
    action.OnHint = [](std::string& text, bool& canShow) { canShow = text != "Save"; };
    EXPECT_EQ(v->GetHintText(), "");
}

}  // namespace
}  // namespace mosaro
