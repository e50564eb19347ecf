#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "classlib/HintPlatform.h"
#include "classlib/Hints.h"
#include "classlib/Timer.h"
#include "tests/support/ScopedInstall.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBAccEvents.h"
#include "toolbars/TBEditItem.h"
#include "toolbars/TBPopupMenu.h"

namespace mosaro {
namespace {

using testing::AddItem;
using testing::AddItems;

enum : uint16_t { VkTab = 0x09, VkReturn = 0x0D, VkEscape = 0x1B, VkEnd = 0x23, VkHome = 0x24, VkLeft = 0x25,
                  VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkF1 = 0x70, VkF10 = 0x79 };

class TBTracking : public ::testing::Test {
protected:
    testing::ViewFakes fakes;
    TTBRootItem root;
    std::unique_ptr<TTBPopupWindow> popup;

    TTBView& Open() {
        popup = CreateItemPopup(root, nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
        popup->ShowWithSound();
        return popup->View();
    }
    static std::string Sel(TTBView& v) { return v.Selected() ? v.Selected()->Item().Caption() : "-"; }
    static void Key(TTBView& v, uint16_t key, TShiftState shift = 0) {
        TTBView* target = v.DeepestOpenView();
        uint16_t k = key;
        target->KeyDown(k, shift);
    }
    // The screen centre of an item's viewer.
    static TPoint At(TTBView& v, TTBCustomItem* item) {
        v.ValidatePositions();
        const TRect& r = v.Find(item)->BoundsRect;
        return v.Window()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    static bool TimerOn(TTBView& v, TTBViewTimerKind kind) {
        auto& w = static_cast<TTBHeadlessPopupWindow&>(static_cast<TTBPopupView&>(v).PopupWindow());
        return std::find(w.Timers.begin(), w.Timers.end(), kTBViewTimerBase + kind) != w.Timers.end();
    }
};

TEST_F(TBTracking, KeysInAPopup) {
    AddItems(root, {"&Open", "-", "&Save", "Sub>", "E&xit"});
    AddItems(*root.Items(3), {"One", "Two"});
    TTBView& v = Open();
    struct Step {
        uint16_t key;
        TShiftState shift;
        const char* selected;
    } steps[] = {
        {VkDown, 0, "&Open"}, {VkDown, 0, "&Save"}, {VkTab, 0, "Sub"},   {VkTab, 0, "E&xit"},
        {VkTab, 0, "&Open"},  {VkTab, ssShift, "E&xit"}, {VkHome, 0, "&Open"}, {VkEnd, 0, "E&xit"},
        {VkUp, 0, "Sub"},
    };
    for (const auto& s : steps) {
        Key(v, s.key, s.shift);
        EXPECT_EQ(Sel(v), s.selected) << s.key;
    }
    // Right opens the submenu with its first item; Esc there closes only it; Esc again ends.
    Key(v, VkRight);
    ASSERT_NE(v.OpenViewerView(), nullptr);
    EXPECT_EQ(Sel(*v.OpenViewerView()), "One");
    Key(v, VkDown);
    EXPECT_EQ(Sel(*v.OpenViewerView()), "Two");
    Key(v, VkEscape);
    EXPECT_EQ(v.OpenViewerView(), nullptr);
    EXPECT_EQ(v.EndModalState(), emsRunning);
    // Left in a submenu closes only that submenu too.
    Key(v, VkRight);
    ASSERT_NE(v.OpenViewerView(), nullptr);
    Key(v, VkLeft);
    EXPECT_EQ(v.OpenViewerView(), nullptr);
    EXPECT_EQ(Sel(v), "Sub");
    Key(v, VkEscape);
    EXPECT_EQ(v.EndModalState(), emsCancel);
}

// With keyboard cues off a menu hides its underlines until the keyboard is used; its submenus
// follow it.
TEST_F(TBTracking, UnderlinesFollowTheKeyboardCues) {
    AddItems(root, {"&Open", "Sub>"});
    AddItems(*root.Items(1), {"&Deep"});
    fakes.settings.keyboardCues = false;
    TTBView& v = Open();
    EXPECT_FALSE(v.State & vsShowAccels);
    TTBMenuTracker tracker(v, false);
    TTBLoopEvent e;
    e.Kind = TTBLoopEventKind::KeyDown;
    e.Key = VkEnd;
    tracker.Handle(e);
    EXPECT_TRUE(v.State & vsShowAccels);
    e.Key = VkRight;
    tracker.Handle(e);
    ASSERT_NE(v.OpenViewerView(), nullptr);
    EXPECT_TRUE(v.OpenViewerView()->State & vsShowAccels);
    fakes.settings.keyboardCues = true;
    TTBView& w = Open();
    EXPECT_TRUE(w.State & vsShowAccels);
}

TEST_F(TBTracking, EnterAltAndHelp) {
    AddItems(root, {"&Open", "Sub>"});
    AddItems(*root.Items(1), {"Deep"});
    root.Items(1)->Items(0)->SetHelpContext(77);
    {
        TTBView& v = Open();
        Key(v, VkDown);
        Key(v, VkReturn);
        EXPECT_EQ(v.EndModalState(), emsClick);
        EXPECT_EQ(v.EndModalItem(), root.Items(0));
        EXPECT_TRUE(v.EndModalFlag());
    }
    for (uint16_t key : {uint16_t(0x12), uint16_t(VkF10)}) {
        TTBView& v = Open();
        Key(v, key);
        EXPECT_EQ(v.EndModalState(), emsCancel);
    }
    {
        TTBView& v = Open();
        Key(v, VkEnd);
        Key(v, VkReturn);  // opens the submenu with Deep selected
        ASSERT_NE(v.OpenViewerView(), nullptr);
        Key(v, VkF1);
        EXPECT_EQ(v.EndModalState(), emsHelp);
        EXPECT_EQ(v.EndModalHelpContext(), 77);
    }
}

TEST_F(TBTracking, Accelerators) {
    AddItems(root, {"&Save", "&Select", "&Open", "Paste", "pRint", "&Disabled", "Space bar"});
    root.Items(5)->SetEnabled(false);
    TTBView& v = Open();
    struct Case {
        char c;
        const char* from;
        const char* match;
        bool unique;
    } cases[] = {
        {'s', nullptr, "&Save", false},  // two enabled items share it
        {'S', "&Save", "&Select", false},  // from the selection on, wrapping
        {'S', "&Select", "&Save", false},
        {'o', nullptr, "&Open", true},
        {'d', nullptr, "&Disabled", true},  // a disabled match counts as unique
        {'p', nullptr, "Paste", false},     // no accelerator: first letters, two of them
        {'r', nullptr, nullptr, false},     // "pRint" has no accelerator and starts with p
        {' ', nullptr, nullptr, false},     // a space never matches a first letter
        {'x', nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        TTBItemViewer* from = nullptr;
        for (int i = 0; c.from && i < root.Count(); ++i)
            if (root.Items(i)->Caption() == c.from) from = v.Find(root.Items(i));
        bool unique = false;
        TTBItemViewer* m = v.FindAccelerator(from, c.c, unique);
        EXPECT_EQ(m ? m->Item().Caption() : "", c.match ? c.match : "") << c.c;
        if (m) {
            EXPECT_EQ(unique, c.unique) << c.c;
        }
    }
    // Through the loop: a shared letter selects without running; a unique one runs.
    TTBMenuTracker tracker(v, false);
    TTBLoopEvent e;
    e.Kind = TTBLoopEventKind::Char;
    e.Key = 's';
    tracker.Handle(e);
    EXPECT_EQ(Sel(v), "&Save");
    EXPECT_EQ(v.EndModalState(), emsRunning);
    e.Key = 'z';
    tracker.Handle(e);
    EXPECT_EQ(fakes.input.beeps, 1);
    e.Key = 'd';
    tracker.Handle(e);
    EXPECT_EQ(v.EndModalState(), emsCancel);  // a disabled item ends the menu without a command
    EXPECT_EQ(v.EndModalItem(), nullptr);
}

// Accelerators pair capitals and small letters as the keyboard's code page does, not as a Western
// table would: Cyrillic captions under code page 1251 (where 0xF7 is the small letter of 0xD7 and
// 0xFF of 0xDF), and the same bytes under 1252, where they are no letters of one another.
TEST_F(TBTracking, AcceleratorsFollowTheCodePagesLetters) {
    AddItems(root, {"&\xD7\xE0\xE9", "\xA8\xEB\xEA\xE0", "&\xDF\xEC\xE0", "&\xC0\xE1\xE2"});
    const struct {
        int codePage;
        char typed;
        int match;  // the item's index, -1: none
    } cases[] = {
        {1251, '\xF7', 0}, {1251, '\xB8', 1}, {1251, '\xFF', 2}, {1251, '\xE0', 3}, {1251, '\xD7', 0},
        {1252, '\xF7', -1}, {1252, '\xB8', -1}, {1252, '\xFF', -1}, {1252, '\xE0', 3}, {1252, '\xD7', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + std::to_string(static_cast<uint8_t>(c.typed)));
        fakes.settings.codePage = c.codePage;
        TTBView& v = Open();
        bool unique = false;
        TTBItemViewer* m = v.FindAccelerator(nullptr, c.typed, unique);
        EXPECT_EQ(m ? root.IndexOf(&m->Item()) : -1, c.match);
    }
}

// Keys and characters wait while the button the menu follows is held: the left one always, the
// right one when the menu tracks it; F1 gets through.
TEST_F(TBTracking, KeysWaitWhileTheTrackedButtonIsHeld) {
    AddItems(root, {"&Open", "&Save"});
    root.Items(1)->SetHelpContext(5);
    const struct {
        bool trackRight, left, right;
        TTBLoopEventKind kind;
        uint16_t key;
        bool taken;
    } cases[] = {
        {false, false, false, TTBLoopEventKind::KeyDown, VkDown, true},
        {false, true, false, TTBLoopEventKind::KeyDown, VkDown, false},
        {false, false, true, TTBLoopEventKind::KeyDown, VkDown, true},   // the right button is not the menu's
        {true, false, true, TTBLoopEventKind::KeyDown, VkDown, false},
        {true, true, false, TTBLoopEventKind::KeyDown, VkDown, false},
        {true, false, true, TTBLoopEventKind::Char, 's', false},
        {false, false, true, TTBLoopEventKind::Char, 's', true},
        {true, false, true, TTBLoopEventKind::KeyDown, VkF1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.trackRight ? " tracking right" : "") + (c.left ? " left" : "") +
                     (c.right ? " right" : ""));
        TTBView& v = Open();
        v.SetSelected(v.Find(root.Items(1)));
        TTBMenuTracker tracker(v, c.trackRight);
        TTBLoopEvent e;
        e.Kind = c.kind;
        e.Key = c.key;
        e.LeftDown = c.left;
        e.RightDown = c.right;
        tracker.Handle(e);
        // Down and "s" move the selection off Save, or end the menu on it; F1 asks for its help.
        const bool moved = Sel(v) != "&Save" || v.EndModalState() != emsRunning;
        EXPECT_EQ(moved, c.taken);
    }
}

// Hovering a submenu title opens it after the delay; moving away closes it after the delay unless
// the mouse comes back first.
TEST_F(TBTracking, SubmenuDelay) {
    fakes.settings.menuShowDelay = 50;
    AddItems(root, {"A>", "B>", "Plain"});
    AddItems(*root.Items(0), {"A1"});
    AddItems(*root.Items(1), {"B1"});
    TTBView& v = Open();
    TTBMenuTracker tracker(v, false);
    auto move = [&](TTBCustomItem* item) {
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::MouseMove;
        e.Pos = At(v, item);
        fakes.input.pos = e.Pos;
        tracker.Handle(e);
    };
    TTBCustomItem* a = root.Items(0);
    TTBCustomItem* b = root.Items(1);
    move(a);
    EXPECT_EQ(Sel(v), "A");
    EXPECT_TRUE(TimerOn(v, vtOpen));
    EXPECT_EQ(v.OpenViewer(), nullptr);
    v.TimerFired(vtOpen);
    ASSERT_NE(v.OpenViewer(), nullptr);
    EXPECT_EQ(&v.OpenViewer()->Item(), a);
    EXPECT_EQ(v.OpenViewerView()->Selected(), nullptr);  // opened by the mouse: nothing selected
    move(b);
    EXPECT_TRUE(TimerOn(v, vtClose));
    EXPECT_TRUE(TimerOn(v, vtOpen));
    move(a);  // back before the delay: A stays
    EXPECT_FALSE(TimerOn(v, vtClose));
    EXPECT_EQ(&v.OpenViewer()->Item(), a);
    move(b);
    v.TimerFired(vtClose);
    EXPECT_EQ(v.OpenViewer(), nullptr);
    v.TimerFired(vtOpen);
    ASSERT_NE(v.OpenViewer(), nullptr);
    EXPECT_EQ(&v.OpenViewer()->Item(), b);
    EXPECT_FALSE(TimerOn(v, vtOpen));
}

TEST_F(TBTracking, WheelSteps) {
    testing::FakeImageList images(16, 16);
    root.SetSubMenuImages(&images);
    for (int i = 0; i < 10; ++i) AddItem(root, std::string("Item").append(std::to_string(i)));
    struct Case {
        std::optional<uint32_t> lines;
        int delta;
        int offset;
        int accumulator;
    } cases[] = {
        {3, -40, 14, 0},     // one step (Item4 comes out of the band), nothing left over
        {3, -20, 0, -20},    // not enough for a step
        {0, -120, 0, -120},  // no lines: nothing scrolls
        {std::nullopt, -40, 14, 0},  // unreadable: 3 lines
        {200, -120, 90, 0},          // huge values still leave the accumulator at 0
        {0xFFFFFFFFu, -120, 71, 0},  // a page a notch: as many steps as rows show (4)
        {3, 40, 0, 0},               // up at the top: the steps are used up without scrolling
    };
    for (const auto& c : cases) {
        fakes.settings.wheelLines = c.lines;
        TTBView& v = Open();
        v.SetMaxHeight(100);
        v.InvalidatePositions();
        v.ValidatePositions();
        v.MouseWheel(c.delta, 0, 0);
        EXPECT_EQ(v.ScrollOffset(), c.offset) << c.delta;
        EXPECT_EQ(v.WheelAccumulator, c.accumulator) << c.delta;
    }
    root.SetSubMenuImages(nullptr);
}

// A viewer that takes the wheel itself (as a list does) keeps the popup from scrolling; over any
// other item the popup scrolls.
class WheelTakingItem : public TTBItem {
public:
    class Viewer : public TTBItemViewer {
    public:
        using TTBItemViewer::TTBItemViewer;
        bool MouseWheel(int wheelDelta, int, int) override {
            taken += wheelDelta;
            return true;
        }
        int taken = 0;
    };
    const TTBItemViewerClass& GetItemViewerClass(TTBView&) override {
        static const TTBItemViewerClass cls{"WheelTakingViewer", [](TTBView& v, TTBCustomItem& i, int level) {
                                                return std::unique_ptr<TTBItemViewer>(new Viewer(v, i, level));
                                            }};
        return cls;
    }
};

TEST_F(TBTracking, AViewerThatTakesTheWheelKeepsThePopupStill) {
    testing::FakeImageList images(16, 16);
    root.SetSubMenuImages(&images);
    auto* list = new WheelTakingItem();
    list->SetCaption("List");
    root.Add(list);
    for (int i = 0; i < 10; ++i) AddItem(root, std::string("Item").append(std::to_string(i)));
    fakes.settings.wheelLines = 3;
    for (const bool overList : {true, false}) {
        SCOPED_TRACE(overList ? "over the list" : "over a plain item");
        TTBView& v = Open();
        v.SetMaxHeight(100);
        v.InvalidatePositions();
        v.ValidatePositions();
        TTBCustomItem* target = overList ? static_cast<TTBCustomItem*>(list) : root.Items(1);
        v.SetSelected(v.Find(target));
        TTBMenuTracker tracker(v, false);
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::MouseWheel;
        e.WheelDelta = -120;
        e.Pos = At(v, target);
        tracker.Handle(e);
        if (overList) {
            EXPECT_EQ(static_cast<WheelTakingItem::Viewer*>(v.Find(list))->taken, -120);
            EXPECT_EQ(v.ScrollOffset(), 0);
            EXPECT_EQ(v.WheelAccumulator, 0);
        } else {
            EXPECT_GT(v.ScrollOffset(), 0);
        }
    }
    root.SetSubMenuImages(nullptr);
}

TEST_F(TBTracking, ScrollArrowTimersScrollToTheEnd) {
    testing::FakeImageList images(16, 16);
    root.SetSubMenuImages(&images);
    for (int i = 0; i < 10; ++i) AddItem(root, std::string("Item").append(std::to_string(i)));
    TTBView& v = Open();
    v.SetMaxHeight(100);
    v.InvalidatePositions();
    v.ValidatePositions();
    // The pointer over the bottom band starts the scroll-down timer.
    const TPoint band = v.Window()->ClientToScreen({10, 95});
    fakes.input.pos = band;
    v.UpdateMouseOver(band, true);
    EXPECT_TRUE(TimerOn(v, vtScrollDown));
    int ticks = 0;
    while (TimerOn(v, vtScrollDown) && ticks < 50) {
        v.TimerFired(vtScrollDown);
        ++ticks;
    }
    EXPECT_FALSE(v.ShowDownArrow());
    EXPECT_LT(ticks, 12);
    root.SetSubMenuImages(nullptr);
}

TEST_F(TBTracking, MouseClicksAndTheFirstRelease) {
    AddItems(root, {"Open", "Disabled"});
    root.Items(1)->SetEnabled(false);
    TTBView& v = Open();
    v.State |= vsIgnoreFirstMouseUp;
    TTBMenuTracker tracker(v, true);
    TTBLoopEvent e;
    // The release of the press that opened the menu, away from items, is ignored once.
    e.Kind = TTBLoopEventKind::RButtonUp;
    e.Pos = {5, 5};
    fakes.input.pos = e.Pos;
    tracker.Handle(e);
    EXPECT_EQ(v.EndModalState(), emsRunning);
    // A release on an item clicks it.
    e.Pos = At(v, root.Items(0));
    fakes.input.pos = e.Pos;
    e.Kind = TTBLoopEventKind::MouseMove;
    tracker.Handle(e);
    e.Kind = TTBLoopEventKind::LButtonUp;
    tracker.Handle(e);
    EXPECT_EQ(v.EndModalState(), emsClick);
    EXPECT_EQ(v.EndModalItem(), root.Items(0));
    // A press outside every popup ends the loop before the message is taken.
    TTBView& w = Open();
    TTBMenuTracker t2(w, false);
    e.Kind = TTBLoopEventKind::LButtonDown;
    e.Pos = {5, 5};
    EXPECT_TRUE(t2.EndsBeforeRemoval(e));
    EXPECT_EQ(w.EndModalState(), emsCancel);
    TTBView& x = Open();
    TTBMenuTracker t3(x, false);
    e.Pos = At(x, root.Items(1));
    EXPECT_FALSE(t3.EndsBeforeRemoval(e));
    // A later release away from the items cancels.
    e.Kind = TTBLoopEventKind::LButtonUp;
    e.Pos = {5, 5};
    fakes.input.pos = e.Pos;
    t3.Handle(e);
    EXPECT_EQ(x.EndModalState(), emsCancel);
}

TEST(TBPlacement, PopupsAtAPoint) {
    testing::ViewFakes fakes;
    const TRect monitor{0, 0, 1024, 740};
    struct Case {
        const char* name;
        TPoint at;
        TTBPopupAlignment align;
        TPoint expected;
        TTBAnimDirections dir;
    } cases[] = {
        {"room right and below", {100, 100}, tbpaLeft, {100, 100}, tbadDown | tbadRight},
        {"near the right edge, left aligned", {1000, 100}, tbpaLeft, {900, 100}, tbadDown | tbadLeft},
        {"near the right edge, right aligned", {1000, 100}, tbpaRight, {900, 100}, tbadDown | tbadLeft},
        {"past the right edge, right aligned", {1100, 100}, tbpaRight, {924, 100}, tbadDown | tbadLeft},
        {"near the right edge, centred", {1000, 100}, tbpaCenter, {924, 100}, tbadDown},
        {"near the bottom", {100, 700}, tbpaLeft, {100, 500}, tbadUp | tbadRight},
        {"left of the monitor, right aligned", {50, 100}, tbpaRight, {50, 100}, tbadDown | tbadRight},
    };
    for (const auto& c : cases) {
        TTBPopupPositionRec rec;
        rec.MonitorRect = monitor;
        rec.ParentItemRect = {c.at.X, c.at.Y, c.at.X, c.at.Y};
        rec.Alignment = c.align;
        rec.Width = 100;
        rec.Height = 200;
        rec.X = c.at.X;
        rec.Y = c.at.Y;
        const TPoint p = InitialPopupPoint(rec, nullptr, false, false, 0);
        rec.X = p.X;
        rec.Y = p.Y;
        bool left = false;
        PlacePopup(rec, nullptr, left);
        EXPECT_EQ((TPoint{rec.X, rec.Y}), c.expected) << c.name;
        EXPECT_EQ(rec.AnimDir, c.dir) << c.name;
    }
}

TEST(TBPlacement, SubmenusFlipLeftAndBack) {
    testing::ViewFakes fakes;
    testing::FakeHost host;
    TTBRootItem parentRoot;
    TTBView parent(nullptr, nullptr, &parentRoot, &host, false, false, false);
    const TRect monitor{0, 0, 1024, 740};
    struct Case {
        const char* name;
        TRect item;
        bool opposite;
        int x;
        bool openedLeft;
        TTBAnimDirections dir;
    } cases[] = {
        {"fits right", {100, 100, 250, 119}, false, 250 - 3, false, tbadRight},
        {"no room right", {850, 100, 1000, 119}, false, 850 + 3 - 120, true, tbadLeft},
        {"inherits left", {300, 100, 450, 119}, true, 300 + 3 - 120, true, tbadLeft},
        {"left no longer fits", {50, 100, 200, 119}, true, 200 - 3, false, tbadRight},
    };
    for (const auto& c : cases) {
        TTBPopupPositionRec rec;
        rec.PositionAsSubmenu = true;
        rec.MonitorRect = monitor;
        rec.ParentItemRect = c.item;
        rec.NCSizeX = rec.NCSizeY = 3;
        rec.Opposite = c.opposite;
        rec.Width = 120;
        rec.Height = 100;
        rec.X = c.item.Right - 3;
        rec.Y = c.item.Top - 3;
        bool left = false;
        PlacePopup(rec, &parent, left);
        EXPECT_EQ(rec.X, c.x) << c.name;
        EXPECT_EQ(left, c.openedLeft) << c.name;
        EXPECT_EQ(rec.AnimDir, c.dir) << c.name;
    }
    // Taller than the monitor: clamped to the top; near the bottom: aligned to the item's bottom.
    TTBPopupPositionRec rec;
    rec.PositionAsSubmenu = true;
    rec.MonitorRect = monitor;
    rec.ParentItemRect = {100, 700, 250, 719};
    rec.NCSizeX = rec.NCSizeY = 3;
    rec.Width = 120;
    rec.Height = 100;
    rec.X = 247;
    rec.Y = 697;
    bool left = false;
    PlacePopup(rec, &parent, left);
    EXPECT_EQ(rec.Y, 719 + 3 - 100);
    rec.Height = 900;
    rec.Y = 697;
    PlacePopup(rec, &parent, left);
    EXPECT_EQ(rec.Y, 0);
}

// A popup belongs to the monitor of its point: it stays inside that monitor's work area.
TEST(TBPlacement, PopupsStayOnTheirMonitor) {
    testing::ViewFakes fakes;
    fakes.settings.monitorCount = 2;
    fakes.settings.monitors = {{{0, 0, 1024, 768}, {0, 0, 1024, 740}}, {{1024, 0, 2048, 768}, {1024, 30, 2048, 768}}};
    TTBRootItem root;
    AddItems(root, {"One", "Two", "Three"});
    struct Case {
        TPoint at;
        TRect within;
    } cases[] = {
        {{2040, 760}, {1024, 30, 2048, 768}},
        {{1030, 0}, {1024, 30, 2048, 768}},
        {{1020, 735}, {0, 0, 1024, 740}},
    };
    for (const auto& c : cases) {
        auto popup = CreateItemPopup(root, nullptr, nullptr, c.at, tbpaLeft, false, false);
        const TRect b = popup->BoundsRect();
        EXPECT_GE(b.Left, c.within.Left);
        EXPECT_GE(b.Top, c.within.Top);
        EXPECT_LE(b.Right, c.within.Right);
        EXPECT_LE(b.Bottom, c.within.Bottom);
        EXPECT_EQ(popup->View().MonitorRect, c.within);
    }
}

// A drop-down from a menu bar near the bottom opens above the item when that covers fewer items.
TEST(TBPlacement, DropDownsFromABar) {
    testing::ViewFakes fakes;
    testing::FakeHost host;
    host.origin = {0, 700};
    TTBRootItem bar;
    AddItems(bar, {"File>", "Edit>"});
    TTBView view(nullptr, nullptr, &bar, &host, true, false, false);
    view.ValidatePositions();
    const TRect& b = view.Find(bar.Items(0))->BoundsRect;
    TTBPopupPositionRec rec;
    rec.MonitorRect = {0, 0, 1024, 740};
    rec.ParentItemRect = {b.Left, 700 + b.Top, b.Right, 700 + b.Bottom};
    rec.Width = 100;
    rec.Height = 200;
    const TPoint p = InitialPopupPoint(rec, &view, false, false, 0);
    EXPECT_EQ(p, (TPoint{b.Left, 700 + b.Bottom}));
    EXPECT_EQ(InitialPopupPoint(rec, &view, false, false, 1), (TPoint{b.Right - 100, 700 + b.Bottom}));
    rec.X = p.X;
    rec.Y = p.Y;
    bool left = false;
    PlacePopup(rec, &view, left);
    EXPECT_EQ(rec.Y, 700 + b.Top - 200);
    EXPECT_EQ(rec.AnimDir, tbadUp);
    // A vertical bar drops to the side.
    view.SetOrientation(voVertical);
    EXPECT_EQ(InitialPopupPoint(rec, &view, false, true, 0), (TPoint{rec.ParentItemRect.Left - 100, rec.ParentItemRect.Top}));
}

// The whole popup road natively: a scripted session gives the loop its messages.
class ScriptedPump : public ITBModalPump {
public:
    std::deque<TTBLoopEvent>* events;
    std::vector<TTBLoopEventKind>* dispatched;
    bool* alive;
    ScriptedPump(std::deque<TTBLoopEvent>* e, std::vector<TTBLoopEventKind>* d, bool* a) : events(e), dispatched(d), alive(a) {
        *alive = true;
    }
    ~ScriptedPump() override { *alive = false; }
    uintptr_t CaptureWindow() override { return 7; }
    void SetRootView(TTBView* root) override {
        if (rootView) *rootView = root;
    }
    TTBView** rootView = nullptr;
    bool Peek(TTBLoopEvent& e) override {
        if (events->empty()) return false;
        e = events->front();
        return true;
    }
    bool Remove() override {
        current = events->front();
        events->pop_front();
        return true;
    }
    void Dispatch() override {
        dispatched->push_back(current.Kind);
        if (onDispatch) onDispatch();
    }
    std::function<void()> onDispatch;
    void Translate() override {}
    TTBLoopEvent current;
};

class ScriptedPlatform : public ITBModalPlatform {
public:
    std::deque<TTBLoopEvent> events;
    std::vector<TTBLoopEventKind> dispatched;
    bool alive = false;
    int finished = 0;
    std::function<void()> onDispatch;
    TTBView* rootView = nullptr;
    std::vector<std::string> systemMenus;
    std::vector<int> helps;
    std::unique_ptr<ITBModalPump> BeginModal(uintptr_t) override {
        auto pump = std::make_unique<ScriptedPump>(&events, &dispatched, &alive);
        pump->onDispatch = onDispatch;
        pump->rootView = &rootView;
        return pump;
    }
    void FinishModal() override { ++finished; }
    void SendSystemMenuKey(uintptr_t window, unsigned character) override {
        systemMenus.push_back(std::to_string(window) + ":" + static_cast<char>(character));
    }
    void ShowHelp(int context) override { helps.push_back(context); }
    void Key(uint16_t k) {
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::KeyDown;
        e.Key = k;
        events.push_back(e);
    }
};

TEST(TBPopupMenu, TheClickRunsAfterTheLoop) {
    testing::ViewFakes fakes;
    ScriptedPlatform platform;
    ITBModalPlatform* saved = SetTBModalPlatform(&platform);
    {
        TTBPopupMenu menu;
        AddItems(menu.Items(), {"&New game", "&Sound"});
        int clicks = 0, popups = 0;
        menu.Items().Items(0)->OnClick = [&](TObject*) { ++clicks; };
        menu.OnPopup = [&](TObject* sender) {
            EXPECT_EQ(sender, &menu);
            ++popups;
        };
        platform.Key(VkDown);
        TTBLoopEvent other;  // a foreign message (a game timer) is dispatched
        platform.events.push_back(other);
        platform.Key(VkReturn);
        TTBCustomItem* clicked = menu.PopupEx(200, 200, false);
        EXPECT_EQ(clicked, menu.Items().Items(0));
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(clicks, 0);  // not yet: from the deferred-click queue
        EXPECT_FALSE(platform.alive);
        EXPECT_EQ(platform.finished, 1);
        EXPECT_EQ(platform.dispatched, std::vector<TTBLoopEventKind>{TTBLoopEventKind::Other});
        fakes.clicks.DeliverAll();
        EXPECT_EQ(clicks, 1);
        // Escape: nothing.
        platform.Key(VkEscape);
        EXPECT_EQ(menu.PopupEx(200, 200, false), nullptr);
        // The menu ends when the session stops (capture lost).
        EXPECT_EQ(menu.PopupEx(200, 200, false), nullptr);
    }
    SetTBModalPlatform(saved);
}

// A game timer dispatched inside the loop rebuilds the menu while a submenu is open (a new game
// after a time-trial loss): the loop reads the chain afresh and goes on with the new items.
TEST(TBPopupMenu, TheMenuIsRebuiltWhileItsLoopRuns) {
    testing::ViewFakes fakes;
    ScriptedPlatform platform;
    testing::ScopedInstall install{&SetTBModalPlatform, platform};
    {
        TTBPopupMenu menu;
        AddItems(menu.Items(), {"&New game", "&Options>"});
        AddItems(*menu.Items().Items(1), {"&Sound", "&Timer"});
        std::string clicked;
        platform.onDispatch = [&] {
            menu.Items().Clear();
            AddItems(menu.Items(), {"&Again", "&Quit"});
            menu.Items().Items(0)->OnClick = [&](TObject*) { clicked = "Again"; };
        };
        platform.Key(VkDown);
        platform.Key(VkDown);
        platform.Key(VkRight);  // the submenu opens
        platform.events.push_back(TTBLoopEvent{});  // the game's timer
        platform.Key(VkDown);
        platform.Key(VkReturn);
        TTBCustomItem* result = menu.PopupEx(50, 50, false);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Caption(), "&Again");
        fakes.clicks.DeliverAll();
        EXPECT_EQ(clicked, "Again");
    }
}

TEST(TBPopupMenu, AnExceptionInsideTheLoopLeavesNothingBehind) {
    testing::ViewFakes fakes;
    ScriptedPlatform platform;
    ITBModalPlatform* saved = SetTBModalPlatform(&platform);
    TTBPopupMenu menu;
    AddItems(menu.Items(), {"Sub>"});
    menu.Items().Items(0)->OnPopup = [](TTBCustomItem*, bool) { throw Exception("broken handler"); };
    platform.Key(VkDown);
    platform.Key(VkRight);
    EXPECT_THROW(menu.PopupEx(10, 10, false), Exception);
    EXPECT_FALSE(platform.alive);
    EXPECT_EQ(platform.finished, 1);
    SetTBModalPlatform(saved);
}

// The menu sounds follow the user's sound scheme: a popup plays "MenuPopup" and a command picked
// in a popup plays "MenuCommand", each only when its event has a sound. The first popup of the
// process is painted before its sound starts (the first sound is slow to load); later ones start
// the sound first.
TEST(TBPopupMenu, MenuSoundsFollowTheSoundScheme) {
    class SoundLog : public testing::FakeTBSysSettings {
    public:
        TTBHeadlessPopupWindow* popup = nullptr;
        std::vector<std::string> log;
        void PlaySoundAlias(const std::string& alias) override {
            std::string when = !popup ? "" : !popup->Shown ? " before showing" : popup->Updates ? " after painting" : " after showing";
            log.push_back(alias + when);
        }
    } sounds;
    testing::ViewFakes fakes;
    testing::ScopedInstall installSounds{&SetTBSysSettings, sounds};
    ScriptedPlatform platform;
    testing::ScopedInstall installPlatform{&SetTBModalPlatform, platform};
    auto scheme = [&](const char* event, const char* sound) {
        fakes.registry.SetString(std::string("AppEvents\\Schemes\\Apps\\.Default\\") + event + "\\.Current", "", sound);
    };
    TTBRootItem root;
    AddItems(root, {"&New game", "&Quit"});
    auto show = [&] {
        std::unique_ptr<TTBPopupWindow> popup = CreateItemPopup(root, nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
        sounds.popup = static_cast<TTBHeadlessPopupWindow*>(popup.get());
        popup->ShowWithSound();
        sounds.popup = nullptr;
    };

    show();  // no scheme: silent
    EXPECT_TRUE(sounds.log.empty());
    scheme("MenuPopup", "");  // the sound was removed from the event
    show();
    EXPECT_TRUE(sounds.log.empty());
    scheme("MenuPopup", "menu.wav");
    ResetTBFirstPopupSound();
    show();
    show();
    EXPECT_EQ(sounds.log, (std::vector<std::string>{"MenuPopup after painting", "MenuPopup before showing"}));

    // A command picked in a popup; not one pressed on a toolbar.
    sounds.log.clear();
    scheme("MenuPopup", "");
    TTBPopupMenu menu;
    AddItems(menu.Items(), {"&New game"});
    platform.Key(VkDown);
    platform.Key(VkReturn);
    ASSERT_NE(menu.PopupEx(200, 200, false), nullptr);
    EXPECT_TRUE(sounds.log.empty());
    scheme("MenuCommand", "click.wav");
    platform.Key(VkDown);
    platform.Key(VkReturn);
    ASSERT_NE(menu.PopupEx(200, 200, false), nullptr);
    EXPECT_EQ(sounds.log, std::vector<std::string>{"MenuCommand"});
    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    bar.ValidatePositions();
    bar.SetSelected(bar.Find(root.Items(1)));
    platform.Key(VkReturn);
    EnterToolbarLoop(bar, 0);
    EXPECT_EQ(bar.EndModalState(), emsClick);
    EXPECT_EQ(sounds.log, std::vector<std::string>{"MenuCommand"});
    fakes.clicks.DeliverAll();
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
// Hints over a popup during the loop: the window shows the selected item's hint for items that
// have one of their own or ask for it; a key or a press puts it away.
TEST_F(TBTracking, HintsShowForItemsThatHaveThemAndGoOnKeysAndPresses) {
    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    THeadlessHintPlatform window;
    IHintPlatform* previous = SetHintPlatform(&window);
    AddItems(root, {"&Open...", "&Save", "Options"});
    root.Items(1)->SetHint("Keep it|Saves the game");
    root.Items(2)->SetOptions(tboShowHint);
    TTBView& v = Open();
    TTBMenuTracker tracker(v, false);
    const auto hover = [&](int item) {
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::MouseMove;
        e.Pos = At(v, root.Items(item));
        fakes.input.pos = e.Pos;
        tracker.Handle(e);
        tracker.AfterMessage();
        clock.Advance(400);
    };
    const struct {
        int item;
        const char* shown;  // nullptr: no hint window
        const char* line;   // the application's hint line
    } cases[] = {{0, nullptr, ""}, {1, "Keep it", "Saves the game"}, {2, "Options", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        hover(c.item);
        EXPECT_EQ(window.Shown, c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(window.Text, c.shown);
        }
        EXPECT_EQ(fakes.input.hint, c.line);
    }
    // Any key message (a key-up, a dead character) puts it away, as does a press.
    const TTBLoopEventKind cancels[] = {TTBLoopEventKind::KeyDown, TTBLoopEventKind::KeyOther,
                                        TTBLoopEventKind::LButtonDown};
    for (const TTBLoopEventKind kind : cancels) {
        hover(0);
        hover(1);
        ASSERT_TRUE(window.Shown);
        TTBLoopEvent e;
        e.Kind = kind;
        e.Key = 0x10;  // Shift: no action of its own
        e.Pos = At(v, root.Items(1));
        tracker.Handle(e);
        EXPECT_FALSE(window.Shown);
        EXPECT_EQ(HintManager().State(), THintManager::TState::Done);
    }
    // The popup goes: the manager lets go of it.
    popup.reset();
    EXPECT_EQ(HintManager().State(), THintManager::TState::Idle);
    SetHintPlatform(previous);
}

// While the loop holds the mouse, the pointer takes the shape the viewer under it asks for: the
// text-insertion pointer over an edit box, the default one elsewhere.
TEST_F(TBTracking, ThePointerFollowsTheViewerUnderIt) {
    AddItems(root, {"&Open...", "&Save"});
    auto* edit = new TTBEditItem();
    root.Add(edit);
    TTBView& v = Open();
    TTBMenuTracker tracker(v, false);
    v.ValidatePositions();
    const TRect box = v.Find(edit)->BoundsRect;
    const struct {
        TPoint screen;
        TCursor pointer;
    } cases[] = {
        {At(v, edit), crIBeam},
        {At(v, root.Items(0)), crDefault},
        {v.Window()->ClientToScreen({box.Right - 8, (box.Top + box.Bottom) / 2}), crIBeam},
        {{5, 5}, crDefault},  // outside every view
    };
    for (const auto& c : cases) {
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::MouseMove;
        e.Pos = c.screen;
        fakes.input.pos = e.Pos;
        tracker.Handle(e);
        EXPECT_EQ(fakes.input.pointer, c.pointer) << c.screen.X << "," << c.screen.Y;
    }
}

namespace {

class TBMenuBar : public ::testing::Test {
protected:
    testing::ViewFakes fakes;
    ScriptedPlatform platform;
    testing::FakeHost host;
    TTBRootItem root;
    std::unique_ptr<TTBView> bar;
    std::string clicked;
    ITBModalPlatform* savedModal_ = nullptr;

    void SetUp() override {
        savedModal_ = SetTBModalPlatform(&platform);
        AddItems(root, {"File>", "Game>", "Help"});
        AddItems(*root.Items(0), {"&New", "&Open"});
        AddItems(*root.Items(1), {"&Start", "Sto&p"});
        root.Items(1)->Items(1)->SetOptions(tboDefault);
        for (TTBCustomItem* sub : {root.Items(0), root.Items(1)})
            for (int i = 0; i < sub->Count(); ++i)
                sub->Items(i)->OnClick = [this](TObject* s) { clicked = static_cast<TTBCustomItem*>(s)->Caption(); };
        bar = std::make_unique<TTBView>(nullptr, nullptr, &root, &host, true, false, false);
        bar->Style |= vsMenuBar;
        bar->ValidatePositions();
    }
    void TearDown() override { SetTBModalPlatform(savedModal_); }
    void Mouse(TTBLoopEventKind kind, TTBCustomItem* item) {
        TTBLoopEvent e;
        e.Kind = kind;
        const TRect& r = bar->Find(item)->BoundsRect;
        e.Pos = host.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        platform.events.push_back(e);
    }
};

// In drop-down mode Left and Right move between titles, each menu opening at once with its first
// item selected.
TEST_F(TBMenuBar, KeyboardMovesBetweenTitles) {
    struct Case {
        std::vector<uint16_t> keys;
        const char* clicked;
    } cases[] = {
        {{VkDown, VkReturn}, "&New"},
        {{VkDown, VkRight, VkReturn}, "&Start"},
        {{VkDown, VkRight, VkDown, VkReturn}, "Sto&p"},
        {{VkDown, VkRight, VkLeft, VkReturn}, "&New"},
        {{VkDown, VkEscape, VkEscape}, ""},
    };
    for (const auto& c : cases) {
        clicked.clear();
        bar->SetSelected(bar->Find(root.Items(0)));
        for (uint16_t k : c.keys) platform.Key(k);
        EnterToolbarLoop(*bar, 0);
        fakes.clicks.DeliverAll();
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_FALSE(platform.alive);
        EXPECT_EQ(bar->OpenViewer(), nullptr);
        EXPECT_EQ(bar->Selected(), nullptr);
        EXPECT_FALSE(bar->State & vsModal);
        platform.events.clear();
    }
}

// A title opening its menu is repainted at once (lit before the menu shows), not when the queue
// gets to it.
TEST_F(TBMenuBar, TheBarIsPaintedAtOnceWhenATitleOpensItsMenu) {
    bar->State |= vsModal;
    bar->SetSelected(bar->Find(root.Items(0)));
    const int invalidations = host.invalidations;
    EXPECT_EQ(host.updates, 0);
    ASSERT_TRUE(bar->OpenChildPopup(true));
    EXPECT_GT(host.invalidations, invalidations);
    EXPECT_EQ(host.updates, 1);
    bar->CloseChildPopups();
    bar->State &= static_cast<uint16_t>(~vsModal);
}

TEST_F(TBMenuBar, DoubleClickOnATitleRunsItsDefaultItem) {
    TTBCustomItem* game = root.Items(1);
    const TRect& r = bar->Find(game)->BoundsRect;
    fakes.input.pos = host.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Mouse(TTBLoopEventKind::LButtonUp, game);
    Mouse(TTBLoopEventKind::LButtonDblClk, game);
    EnterToolbarLoop(*bar, tbetMouseDown);
    fakes.clicks.DeliverAll();
    EXPECT_EQ(clicked, "Sto&p");
}

TEST_F(TBMenuBar, APressOnADisabledTitleEndsTheLoop) {
    // The keyboard selected the disabled title, so the press on it is the loop's to handle (not
    // one that ends the loop for landing elsewhere): only the disabled rule ends the loop there,
    // and the key after it stays queued.
    root.Items(2)->SetEnabled(false);
    const TRect& r = bar->Find(root.Items(2))->BoundsRect;
    fakes.input.pos = host.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    bar->SetSelected(bar->Find(root.Items(2)));
    Mouse(TTBLoopEventKind::LButtonDown, root.Items(2));
    platform.Key(VkLeft);
    EnterToolbarLoop(*bar, 0);
    EXPECT_EQ(bar->EndModalState(), emsCancel);
    ASSERT_EQ(platform.events.size(), 1u);
    EXPECT_EQ(platform.events.front().Kind, TTBLoopEventKind::KeyDown);
    fakes.clicks.DeliverAll();
    EXPECT_EQ(clicked, "");
}

// A space or "-" that no title has opens the active window's system menu once the loop is over;
// without an active window it beeps like any other character.
TEST_F(TBMenuBar, ASpaceOrMinusAsksForTheActiveWindowsSystemMenu) {
    struct Case {
        uintptr_t active;
        char c;
        const char* menu;  // nullptr: a beep, and the loop goes on
    } cases[] = {{42, ' ', "42: "}, {42, '-', "42:-"}, {0, ' ', nullptr}, {0, '-', nullptr}, {42, 'q', nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c) + " " + std::to_string(c.active));
        fakes.input.active = c.active;
        fakes.input.beeps = 0;
        platform.systemMenus.clear();
        bar->SetSelected(bar->Find(root.Items(0)));
        TTBLoopEvent e;
        e.Kind = TTBLoopEventKind::Char;
        e.Key = static_cast<uint8_t>(c.c);
        e.SysChar = true;
        platform.events.push_back(e);
        platform.Key(VkEscape);
        EnterToolbarLoop(*bar, 0);
        if (c.menu) {
            EXPECT_EQ(bar->EndModalState(), emsSystemMenu);
            EXPECT_EQ(platform.systemMenus, std::vector<std::string>{c.menu});
            EXPECT_EQ(fakes.input.beeps, 0);
            EXPECT_EQ(platform.events.size(), 1u);  // the Escape is not the loop's
        } else {
            EXPECT_EQ(bar->EndModalState(), emsCancel);
            EXPECT_TRUE(platform.systemMenus.empty());
            EXPECT_EQ(fakes.input.beeps, 1);
        }
        platform.events.clear();
    }
}

// F1 over an item with a help context ends the loop and asks for that item's help afterwards.
TEST_F(TBMenuBar, F1AsksForTheHelpOfTheSelectedItemAfterTheLoop) {
    root.Items(0)->Items(1)->SetHelpContext(31);
    bar->SetSelected(bar->Find(root.Items(0)));
    for (uint16_t k : {VkDown, VkDown, VkF1, VkEscape}) platform.Key(k);
    EnterToolbarLoop(*bar, 0);
    EXPECT_EQ(bar->EndModalState(), emsHelp);
    EXPECT_EQ(platform.helps, std::vector<int>{31});
    EXPECT_EQ(bar->OpenViewer(), nullptr);
}

// The modal handler: a session of its own window (or an existing one), announced to assistive
// tools from start to end, whose root popup is the view that ends the loop on cancel mode.
TEST(TBModalHandlerTest, HoldsTheSessionAndAnnouncesTheMenu) {
    class Recorder : public ITBAccEvents {
    public:
        std::vector<std::string> log;
        void Notify(TTBAccEvent event, uintptr_t window, int32_t, int32_t) override {
            log.push_back(std::to_string(event) + "@" + std::to_string(window));
        }
    } events;
    testing::ViewFakes fakes;
    ScriptedPlatform platform;
    testing::ScopedInstall installPlatform{&SetTBModalPlatform, platform};
    testing::ScopedInstall installEvents{&SetTBAccEvents, events};
    TTBRootItem root;
    AddItems(root, {"&Open"});
    {
        TTBModalHandler own(0);
        EXPECT_TRUE(platform.alive);
        EXPECT_EQ(own.Wnd(), 7u);
        EXPECT_TRUE(own.OwnsWnd());
        EXPECT_TRUE(own.InsideMenu());
        EXPECT_EQ(events.log, std::vector<std::string>{"4@7"});
        std::unique_ptr<TTBPopupWindow> popup = CreateItemPopup(root, nullptr, nullptr, {10, 10}, tbpaLeft, false, false);
        own.SetRootPopup(popup.get());
        EXPECT_EQ(own.RootPopup(), popup.get());
        EXPECT_EQ(platform.rootView, &popup->View());
        own.SetRootPopup(nullptr);
        EXPECT_EQ(platform.rootView, nullptr);
    }
    EXPECT_FALSE(platform.alive);
    EXPECT_EQ(events.log, (std::vector<std::string>{"4@7", "5@7"}));
    TTBModalHandler existing(55);
    EXPECT_FALSE(existing.OwnsWnd());
}

}  // namespace
}  // namespace mosaro
