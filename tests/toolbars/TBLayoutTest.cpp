#include <gtest/gtest.h>

#include <string>

#include "classlib/ScopeExit.h"

#include "tests/toolbars/TBViewFixtures.h"

namespace mosaro {
namespace {

using testing::AddItem;
using testing::AddItems;
using testing::Shown;

class TBLayout : public ::testing::Test {
protected:
    testing::ViewFakes fakes;
    testing::FakeHost host;
    TTBRootItem root;

    std::unique_ptr<TTBView> Toolbar(bool priorities = true) {
        return std::make_unique<TTBView>(nullptr, nullptr, &root, &host, true, false, priorities);
    }
    std::unique_ptr<TTBPopupWindow> Popup() { return MakePopupWindow<TTBHeadlessPopupWindow>(nullptr, root, false); }
    static TSize Size(TTBItemViewer* v) { return {v->BoundsRect.Width(), v->BoundsRect.Height()}; }
};

TEST_F(TBLayout, SeparatorsCollapse) {
    struct Case {
        std::vector<std::string> items;
        const char* shown;
    } cases[] = {
        {{"-", "A", "-", "-", "B", "-"}, "A,-,B"},
        {{"A", "-", "-", "-"}, "A"},
        {{"-", "-"}, ""},
        {{"A", "-", "B", "-", "C"}, "A,-,B,-,C"},
    };
    for (const auto& c : cases) {
        root.Clear();
        AddItems(root, c.items);
        auto popup = Popup();
        EXPECT_EQ(Shown(popup->View()), c.shown);
    }
    // Hiding A leaves B alone: the separator that became first is dropped.
    root.Clear();
    AddItems(root, {"-", "A", "-", "-", "B", "-"});
    auto popup = Popup();
    root.Items(1)->SetVisible(false);
    EXPECT_EQ(Shown(popup->View()), "B");
}

// The layout sizes of menu rows, toolbar buttons and separators, with a 13-pixel font and 16 x 16 images.
TEST_F(TBLayout, ItemSizes) {
    testing::FakeImageList images(16, 16);
    TTBCustomItem* menuItem = AddItem(root, "Open");  // 28 pixels of text
    menuItem->SetImageIndex(0);
    TTBCustomItem* menuSep = AddItem(root, "-");
    TTBCustomItem* withShortCut = AddItem(root, "Save\tCtrl+S");
    root.SetSubMenuImages(&images);
    {
        auto popup = Popup();
        TTBView& v = popup->View();
        v.ValidatePositions();
        // Menu item: 13 + 0 + 4 = 17, raised to 16 + 3.
        EXPECT_EQ(v.Find(menuItem)->BoundsRect.Height(), 19);
        EXPECT_EQ(v.Find(menuSep)->BoundsRect.Height(), 9);
        // Width: text 28 + column MulDiv(19, 19, 19) + 6 + height 19; with "Ctrl+S" (42) + 19 - 6 more.
        // Popup items are widened to the widest, so the widest is the one with the shortcut.
        EXPECT_EQ(v.Find(withShortCut)->BoundsRect.Width(), 28 + 19 + 6 + (42 + 19 - 6) + 19);
        TTBMeasure m(TTBFontSpec{});
        int w, h;
        v.Find(menuItem)->CalcSize(m, w, h);
        EXPECT_EQ(w, 28 + 19 + 6 + 19);
    }
    root.SetSubMenuImages(nullptr);
    {
        auto popup = Popup();
        popup->View().ValidatePositions();
        EXPECT_EQ(popup->View().Find(menuItem)->BoundsRect.Height(), 17);  // no images: 13 + 4
    }
    root.Clear();
    TTBCustomItem* button = AddItem(root, "Open");
    button->SetImageIndex(0);
    button->SetImages(&images);
    button->SetDisplayMode(nbdmImageAndText);  // a toolbar shows only the image by default
    TTBCustomItem* sep = AddItem(root, "-");
    TTBCustomItem* textOnly = AddItem(root, "Go");
    auto bar = Toolbar();
    bar->ValidatePositions();
    // Image and caption side by side: 6 + 28 + 6 + 16 + 1 wide, max(13, 16) + 6 high.
    EXPECT_EQ(Size(bar->Find(button)), (TSize{28 + 16 + 13, 22}));
    button->SetDisplayMode(nbdmDefault);
    bar->ValidatePositions();
    EXPECT_EQ(Size(bar->Find(button)), (TSize{6 + 16 + 1, 22}));
    EXPECT_EQ(bar->Find(sep)->BoundsRect.Width(), 6);
    TTBMeasure m(TTBFontSpec{});
    int w, h;
    bar->Find(sep)->CalcSize(m, w, h);
    EXPECT_EQ((TSize{w, h}), (TSize{6, 6}));
    bar->Find(textOnly)->CalcSize(m, w, h);
    EXPECT_EQ((TSize{w, h}), (TSize{14 + 12, 19}));
    // A combo item's arrow part adds 11; a drop-down arrow 8.
    auto* combo = new TTBSubmenuItem();
    combo->SetCaption("Go");
    combo->SetItemStyle(combo->ItemStyle() | tbisCombo);
    root.Add(combo);
    auto* arrow = new TTBSubmenuItem();
    arrow->SetCaption("Go");
    arrow->SetOptions(tboDropdownArrow);
    root.Add(arrow);
    bar->Find(combo)->CalcSize(m, w, h);
    EXPECT_EQ(w, 26 + 11);
    bar->Find(arrow)->CalcSize(m, w, h);
    EXPECT_EQ(w, 26 + 8);
    // A default item is measured bold.
    textOnly->SetOptions(tboDefault);
    bar->ValidatePositions();
    EXPECT_EQ(bar->Find(textOnly)->BoundsRect.Width(), 16 + 12);
}

// A toolbar with a chevron: items leave from the lowest priority up, never the last one.
class ChevronView : public TTBView {
public:
    ChevronView(TTBCustomItem* root, ITBViewHost* host, TTBCustomItem* chevron)
        : TTBView(nullptr, nullptr, root, host, true, false, true), chevron_(chevron) {
        RecreateAllViewers();
    }
    TTBCustomItem* GetChevronItem() override { return chevron_; }

private:
    TTBCustomItem* chevron_;
};

TEST_F(TBLayout, Chevron) {
    AddItems(root, {"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff"});  // 40 pixels each
    TTBItem chevron;
    chevron.SetCaption("");
    ChevronView bar(&root, &host, &chevron);
    bar.SetChevronSize(12);
    bar.SetAvailableLength(130);
    EXPECT_EQ(Shown(bar), "aaaa,bbbb,");  // two fit in 118; the chevron (no caption) at the end
    TTBItemViewer* chev = bar.Viewers(bar.ViewerCount() - 1);
    EXPECT_TRUE(chev->Show);
    EXPECT_EQ(chev->BoundsRect.Left, 118);
    EXPECT_EQ(chev->BoundsRect.Right, 130);
    EXPECT_TRUE(chevron.Enabled());
    EXPECT_TRUE(bar.Find(root.Items(5))->Clipped);
    // Priority brings a clipped item back, pushing out the lowest one.
    bar.GivePriority(bar.Find(root.Items(4)));
    EXPECT_EQ(Shown(bar), "aaaa,eeee,");
    // Too short even for one: one item stays.
    bar.SetAvailableLength(20);
    EXPECT_EQ(Shown(bar), "eeee,");
    // Room for all: no chevron, and it is disabled.
    bar.SetAvailableLength(1000);
    EXPECT_EQ(Shown(bar), "aaaa,bbbb,cccc,dddd,eeee,ffff");
    EXPECT_FALSE(chevron.Enabled());
}

TEST_F(TBLayout, Wrapping) {
    // 40/40/S/40/40 in 100: the separator ends the first line.
    AddItems(root, {"aaaa", "bbbb", "-", "cccc", "dddd"});
    auto bar = Toolbar();
    bar->SetWrapOffset(100);
    EXPECT_EQ(Shown(*bar), "aaaa,bbbb,|,cccc,dddd");
    EXPECT_EQ(bar->LineCount(), 2);
    TTBItemViewer* sep = bar->Find(root.Items(2));
    EXPECT_EQ(sep->BoundsRect.Height(), 6);
    EXPECT_EQ(bar->Find(root.Items(3))->BoundsRect.Left, 0);
    EXPECT_EQ(bar->Find(root.Items(3))->BoundsRect.Top, 19 + 6);
    TSize size = bar->UpdatePositions();
    EXPECT_GE(size.cx, 100);

    // A separator right after a wrap is a line separator unless its style says otherwise.
    root.Clear();
    AddItems(root, {"aaaa", "bbbb", "cccc", "-", "dddd"});
    bar = Toolbar();
    bar->SetWrapOffset(100);
    EXPECT_EQ(Shown(*bar), "aaaa,bbbb,cccc,|,dddd");
    root.Items(3)->SetItemStyle(root.Items(3)->ItemStyle() | tbisNoLineBreak);
    bar->RecreateAllViewers();
    EXPECT_EQ(Shown(*bar), "aaaa,bbbb,cccc,-,dddd");

    // A right-aligned item moves to its line's end.
    root.Clear();
    AddItems(root, {"aaaa", "bbbb", "cccc"});
    root.Items(2)->SetItemStyle(root.Items(2)->ItemStyle() | tbisRightAlign);
    bar = Toolbar();
    bar->SetWrapOffset(100);
    bar->ValidatePositions();
    EXPECT_EQ(bar->Find(root.Items(2))->BoundsRect.Left, 60);
    EXPECT_EQ(bar->Find(root.Items(2))->BoundsRect.Right, 100);
}

TEST_F(TBLayout, TallPopupsScroll) {
    testing::FakeImageList images(16, 16);
    root.SetSubMenuImages(&images);
    for (int i = 0; i < 10; ++i) AddItem(root, std::string("Item").append(std::to_string(i)));  // 19 pixels each
    auto popup = Popup();
    TTBView& v = popup->View();
    v.SetMaxHeight(100);
    v.InvalidatePositions();
    v.ValidatePositions();
    EXPECT_FALSE(v.ShowUpArrow());
    EXPECT_TRUE(v.ShowDownArrow());
    EXPECT_EQ(Shown(v), "Item0,Item1,Item2,Item3");  // Item4 (76..95) reaches into the bottom band
    EXPECT_TRUE(v.Find(root.Items(4))->OffEdge);
    EXPECT_EQ(popup->BoundsRect().Height(), 100 + 6);
    // Scrolling counts the off-edge viewers too, and stops at the end.
    int steps = 0;
    while (v.ShowDownArrow() && steps < 20) {
        v.Scroll(true);
        ++steps;
    }
    EXPECT_FALSE(v.ShowDownArrow());
    EXPECT_TRUE(v.ShowUpArrow());
    EXPECT_EQ(v.ScrollOffset(), 190 - 100);
    EXPECT_LT(steps, 10);
    EXPECT_TRUE(v.Find(root.Items(9))->Show);
    while (v.ShowUpArrow() && steps < 40) {
        v.Scroll(false);
        ++steps;
    }
    EXPECT_EQ(v.ScrollOffset(), 0);
    root.SetSubMenuImages(nullptr);
}

TEST_F(TBLayout, EmbeddedGroups) {
    AddItem(root, "A");
    auto* group = new TTBGroupItem();
    root.Add(group);
    AddItems(*group, {"G1", "G3"});
    AddItem(root, "B");
    auto bar = Toolbar();
    EXPECT_EQ(Shown(*bar), "A,G1,G3,B");
    // An item inserted into the group goes before its next sibling's viewer.
    auto* g2 = new TTBItem();
    g2->SetCaption("G2");
    group->Insert(1, g2);
    EXPECT_EQ(Shown(*bar), "A,G1,G2,G3,B");
    // Deleting the group removes its expanded children and a selection among them.
    bar->SetSelected(bar->Find(g2));
    root.Remove(group);
    EXPECT_EQ(Shown(*bar), "A,B");
    EXPECT_EQ(bar->Selected(), nullptr);
    delete group;

    // Groups nest at most 10 levels below the root.
    root.Clear();
    TTBCustomItem* parent = &root;
    for (int i = 0; i < 12; ++i) {
        auto* g = new TTBGroupItem();
        parent->Add(g);
        AddItem(*g, std::string("L").append(std::to_string(i + 1)));
        parent = g;
    }
    bar = Toolbar();
    EXPECT_EQ(Shown(*bar), "L1,L2,L3,L4,L5,L6,L7,L8,L9,L10");
}

// A customizing view shows an embedded group as one item, and so it stays when an item is added
// to the group.
TEST_F(TBLayout, CustomizingViewsKeepGroupsClosed) {
    AddItem(root, "A");
    auto* group = new TTBGroupItem();
    root.Add(group);
    AddItem(*group, "G1");
    TTBView view(nullptr, nullptr, &root, &host, true, true, true);
    ASSERT_EQ(view.ViewerCount(), 2);
    TTBCustomItem* g2 = AddItem(*group, "G2");
    EXPECT_EQ(view.ViewerCount(), 2);
    EXPECT_EQ(view.Find(g2), nullptr);
    view.RecreateAllViewers();
    EXPECT_EQ(view.ViewerCount(), 2);
}

// A popup's menu row stands alone on its row: toolbar-size items after it flow on the rows below
// it, and the next menu row starts below them; the menu rows span the popup's width.
TEST_F(TBLayout, PopupMenuRowsStandAlone) {
    AddItem(root, "Colors");
    for (const char* c : {"aa", "bb"}) AddItem(root, c)->SetOptions(tboToolbarStyle | tboToolbarSize);
    AddItem(root, "More");
    auto popup = Popup();
    TTBView& v = popup->View();
    v.ValidatePositions();
    const TRect colors = v.Viewers(0)->BoundsRect, a = v.Viewers(1)->BoundsRect, b = v.Viewers(2)->BoundsRect,
                more = v.Viewers(3)->BoundsRect;
    EXPECT_EQ(a.Left, colors.Left);
    EXPECT_GE(a.Top, colors.Bottom);
    EXPECT_EQ(b.Left, a.Right);
    EXPECT_EQ(b.Top, a.Top);
    EXPECT_GE(more.Top, std::max(a.Bottom, b.Bottom));
    EXPECT_EQ(more.Left, colors.Left);
    EXPECT_EQ(more.Right, colors.Right);
    EXPECT_GE(colors.Right, b.Right);
}

TEST_F(TBLayout, VerticalViewsRunFromTheRightEdge) {
    AddItems(root, {"aa", "bbbbbb"});
    auto bar = Toolbar();
    bar->SetOrientation(voVertical);
    bar->SetWrapOffset(30);  // one item per line
    TSize size = bar->UpdatePositions();
    TTBItemViewer* a = bar->Find(root.Items(0));
    TTBItemViewer* b = bar->Find(root.Items(1));
    // Rotated captions: 19 across, text + 12 along; the first line is at the right edge.
    EXPECT_EQ(a->BoundsRect.Right, size.cx);
    EXPECT_LT(b->BoundsRect.Right, a->BoundsRect.Right);
    EXPECT_EQ(a->BoundsRect.Height(), 14 + 12);
}

TEST_F(TBLayout, CaptionChangesRelayoutOnlyWhenNeeded) {
    AddItems(root, {"File", "Game", "12:00:00"});
    auto bar = Toolbar();
    bar->ValidatePositions();
    const int before = host.paints;
    root.Items(2)->SetCaption("12:00:01");  // same width: laid out again, nothing moves
    EXPECT_TRUE(bar->ValidPositions());
    EXPECT_EQ(host.paints, before);
    root.Items(2)->SetCaption("12:00:011");
    EXPECT_EQ(host.paints, before + 1);
    root.Items(0)->SetChecked(true);  // a repaint of one item only
    EXPECT_TRUE(bar->ValidPositions());
}

// A viewer 99 pixels wide.
class TWideViewer : public TTBItemViewer {
public:
    using TTBItemViewer::TTBItemViewer;
    static const TTBItemViewerClass Class;
    void CalcSize(TTBMeasure&, int& width, int& height) override { width = 99, height = 20; }
};
const TTBItemViewerClass TWideViewer::Class{"TWideViewer", [](TTBView& v, TTBCustomItem& i, int level) {
                                                 return std::unique_ptr<TTBItemViewer>(new TWideViewer(v, i, level));
                                             }};

// An item whose viewer class follows a setting of its own.
class TSwitchingItem : public TTBCustomItem {
public:
    bool wide = false;
    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override {
        return wide ? TWideViewer::Class : TTBCustomItem::GetItemViewerClass(view);
    }
    bool NeedToRecreateViewer(TTBItemViewer& viewer) override {
        return (dynamic_cast<TWideViewer*>(&viewer) != nullptr) != wide;
    }
};

// An item that wants another viewer class gets one at the next layout, in the same place.
TEST_F(TBLayout, ItemsThatNeedAnotherViewerGetOneWhenLaidOut) {
    AddItems(root, {"A", "B"});
    auto* item = new TSwitchingItem();
    item->SetCaption("Switch");
    root.Insert(1, item);
    auto bar = Toolbar();
    bar->ValidatePositions();
    bar->SetSelected(bar->Find(item));
    item->wide = true;
    item->Change(true);
    TTBItemViewer* v = bar->Find(item);
    ASSERT_NE(dynamic_cast<TWideViewer*>(v), nullptr);
    EXPECT_EQ(bar->IndexOf(v), 1);
    EXPECT_EQ(Size(v), (TSize{99, 20}));
    EXPECT_EQ(bar->Selected(), v);
    item->wide = false;
    item->Change(true);
    EXPECT_EQ(dynamic_cast<TWideViewer*>(bar->Find(item)), nullptr);
}

// Hints: the short part of the item's hint, else its caption without trailing ":" or "..." and
// without prefixes, except for a plain submenu whose caption shows; the shortcut follows in
// brackets when hints show shortcuts.
TEST_F(TBLayout, HintText) {
    const struct {
        const char* caption;
        const char* hint;
        bool submenu, combo, noAutoHint, shortCuts;
        const char* text;
    } cases[] = {
        {"Open...", "", false, false, false, false, "Open"},
        {"&Print:", "", false, false, false, false, "Print"},
        {"A:b...", "", false, false, false, false, "A:b"},
        {"Open", "Short|Long", false, false, false, false, "Short"},
        {"Open", "|Long only", false, false, false, false, "Open"},
        {"&File", "", true, false, false, false, ""},
        {"&File", "Files", true, false, false, false, "Files"},
        {"&Go", "", true, true, false, false, "Go"},
        {"Open", "", false, false, true, false, ""},
        {"&Save\tCtrl+S", "", false, false, false, true, "Save (Ctrl+S)"},
        {"&Save\tCtrl+S", "", false, false, false, false, "Save"},
        {"Save\tCtrl+S", "", false, false, true, true, ""},
    };
    const ScopeExit restore([] { SetTBHintsShowShortCuts(false); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " | " + c.hint);
        root.Clear();
        TTBCustomItem* item = c.submenu ? static_cast<TTBCustomItem*>(new TTBSubmenuItem()) : new TTBItem();
        item->SetCaption(c.caption);
        item->SetHint(c.hint);
        if (c.combo) item->SetItemStyle(item->ItemStyle() | tbisCombo);
        if (c.noAutoHint) item->SetOptions(tboNoAutoHint);
        root.Add(item);
        SetTBHintsShowShortCuts(c.shortCuts);
        auto popup = Popup();
        EXPECT_EQ(popup->View().Find(item)->GetHintText(), c.text);
    }
}

}  // namespace
}  // namespace mosaro
