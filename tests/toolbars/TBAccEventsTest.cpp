// The events that tell assistive tools about menus: a popup opening, and the focus moving to an
// item (its position among the items they can see, separators included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBAccEvents.h"

namespace mosaro {
namespace {

using testing::AddItems;

class Recorder : public ITBAccEvents {
public:
    std::vector<std::string> log;
    void Notify(TTBAccEvent event, uintptr_t window, int32_t objectId, int32_t childId) override {
        EXPECT_EQ(objectId, kTBAccObjectClient);
        const char* name = event == tbaeFocus ? "focus" : event == tbaeMenuPopupStart ? "popup" : "other";
        log.push_back(std::string(name) + ":" + std::to_string(childId) + (window ? "" : ":nowindow"));
    }
};

TEST(TBAccEvents, PopupsAndFocusAreAnnounced) {
    testing::ViewFakes fakes;
    Recorder rec;
    ITBAccEvents* saved = SetTBAccEvents(&rec);
    TTBRootItem root;
    AddItems(root, {"&Open", "-", "&Save", "Sub>", "E&xit"});
    AddItems(*root.Items(3), {"One", "Two"});
    {
        std::unique_ptr<TTBPopupWindow> popup =
            CreateItemPopup(root, nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
        popup->ShowWithSound();
        TTBView& v = popup->View();
        EXPECT_EQ(rec.log, (std::vector<std::string>{"popup:0"}));
        struct Step {
            uint16_t key;
            std::vector<std::string> events;
        } steps[] = {
            {0x28, {"focus:1"}},                        // Down: the first item
            {0x28, {"focus:3"}},                        // the separator counts as a position
            {0x28, {"focus:4"}},                        // the submenu item
            {0x27, {"popup:0", "focus:1"}},             // Right opens it with its first item
        };
        for (const Step& s : steps) {
            rec.log.clear();
            uint16_t k = s.key;
            v.DeepestOpenView()->KeyDown(k, 0);
            EXPECT_EQ(rec.log, s.events) << s.key;
        }
        v.CloseChildPopups();
    }
    SetTBAccEvents(saved);
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

TEST(TBPopupHint, TheSelectedItemGivesTheHint) {
    testing::ViewFakes fakes;
    TTBRootItem root;
    testing::AddItems(root, {"&Open...", "&Save"});
    root.Items(1)->SetHint("Keep it|Saves the game");
    std::unique_ptr<TTBPopupWindow> popup = CreateItemPopup(root, nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
    popup->ShowWithSound();
    TRect r;
    std::string text;
    EXPECT_FALSE(popup->GetHintInfo(r, text));
    TTBView& v = popup->View();
    const struct {
        int item;
        const char* hint;
    } cases[] = {{0, "Open"}, {1, "Keep it"}};
    for (const auto& c : cases) {
        v.SetSelected(v.Find(root.Items(c.item)));
        ASSERT_TRUE(popup->GetHintInfo(r, text));
        EXPECT_EQ(text, c.hint);
        EXPECT_EQ(r, v.Selected()->BoundsRect);
    }
}

// The role each viewer tells assistive tools: by its item's kind and the view it is in.
TEST(TBAccEvents, ViewerRoles) {
    testing::ViewFakes fakes;
    TTBRootItem root;
    AddItems(root, {"Plain", "Sub>", "-"});
    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    EXPECT_EQ(bar.Find(root.Items(0))->GetAccRole(), 43);  // push button
    EXPECT_EQ(bar.Find(root.Items(1))->GetAccRole(), 57);  // button with a menu
    EXPECT_EQ(bar.Find(root.Items(2))->GetAccRole(), 21);  // separator
    bar.Style |= vsMenuBar;
    EXPECT_EQ(bar.Find(root.Items(0))->GetAccRole(), 12);  // menu item
    TTBView menu(nullptr, nullptr, &root, &host, false, false, false);
    EXPECT_EQ(menu.Find(root.Items(1))->GetAccRole(), 12);
    EXPECT_EQ(menu.Find(root.Items(2))->GetAccRole(), 21);
}

}  // namespace
}  // namespace mosaro
