// List items without windows: the scroll bar's parts, presses, repeats, drags and auto-scroll on
// a manual clock; the list's layout, keys, wheel, row mapping and auto-scroll while dragging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Timer.h"
#include "tests/themes/FakeTXPlatform.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "themes/TXList.h"

namespace mosaro {
namespace {

using testing::FakeHost;
using testing::ViewFakes;

// --- The scroll bar ------------------------------------------------------------------------------

struct ScrollBarFixture : ::testing::Test {
    // The manual clock moves only when Advance is called, so the timers fire at exact times.
    TManualTimerClock clock;
    // Timers go to the manual clock while the fixture lives. Declared after the clock, the backend
    // is built after it and destroyed before it.
    ScopedTimerBackend timers{clock};
    TTXScrollBar bar;
    int changes = 0, redraws = 0;
    void SetUp() override {
        // changes counts the bar's change events and redraws counts its redraw requests.
        bar.OnChange = [this](TObject*) { ++changes; };
        bar.OnRedraw = [this] { ++redraws; };
    }
    // A vertical bar 17 wide and Length long at (0, 0).
    void Place(int length, int range, int page, int position = 0) {
        // Bounds, range and page come before the position, so the position is clamped against the
        // new range and page.
        bar.SetBoundsRect({0, 0, 17, length});
        bar.SetRange(range);
        bar.SetPageSize(page);
        bar.SetPosition(position);
    }
    std::pair<int, int> Span(TTXScrollBarPart part) const {
        // For a vertical bar only a part's top and bottom matter.
        const TRect r = bar.PartRect(part);
        return {r.Top, r.Bottom};
    }
};

TEST_F(ScrollBarFixture, PartsAlongTheBar) {
    // The track is the length minus two 17-pixel buttons. In the 47-long case the track is 13,
    // just enough for the minimum 8-pixel thumb: 17 to 25, leaving 25 to 30 after it.
    struct Case {
        int length, range, page, position;
        bool thumb;
        std::pair<int, int> first, before, thumbSpan, after, second;
    } cases[] = {
        // track 100 - 34 = 66: thumb round(66 * 8 / 20) = 26, start round(66 * 6 / 20) = 20
        {100, 20, 8, 6, true, {0, 17}, {17, 37}, {37, 63}, {63, 83}, {83, 100}},
        // a long range: the minimum thumb, start round((66 - 8) * 50 / 992) = 3
        {100, 1000, 8, 50, true, {0, 17}, {17, 20}, {20, 28}, {28, 83}, {83, 100}},
        // at the end
        {100, 20, 8, 12, true, {0, 17}, {17, 57}, {57, 83}, {83, 83}, {83, 100}},
        // a short bar: buttons of (L - 2) / 2, no room for a thumb
        {30, 20, 8, 0, false, {0, 14}, {0, 0}, {0, 0}, {0, 0}, {16, 30}},
        // track 46 - 34 = 12, below 13: no thumb
        {46, 20, 8, 0, false, {0, 17}, {0, 0}, {0, 0}, {0, 0}, {29, 46}},
        // track 13: a thumb
        {47, 20, 8, 0, true, {0, 17}, {17, 17}, {17, 25}, {25, 30}, {30, 47}},
        // nothing to scroll
        {100, 5, 8, 0, false, {0, 17}, {0, 0}, {0, 0}, {0, 0}, {83, 100}},
        // too short for anything: no negative buttons
        {1, 20, 8, 0, false, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        Place(c.length, c.range, c.page, c.position);
        SCOPED_TRACE(::testing::Message() << c.length << " " << c.range << " " << c.position);
        EXPECT_EQ(bar.HasThumb(), c.thumb);
        EXPECT_EQ(Span(sbpFirstButton), c.first);
        EXPECT_EQ(Span(sbpSecondButton), c.second);
        if (c.thumb) {
            EXPECT_EQ(Span(sbpPageBefore), c.before);
            EXPECT_EQ(Span(sbpThumb), c.thumbSpan);
            EXPECT_EQ(Span(sbpPageAfter), c.after);
        } else {
            // Without a thumb, only the zero height of the thumb is checked.
            EXPECT_EQ(bar.PartRect(sbpThumb).Height(), 0);
        }
    }
}

TEST_F(ScrollBarFixture, PositionIsClampedAndAPageOfZeroIsTheBarsLength) {
    // 50 is more than range - page = 12, so it is clamped to 12.
    Place(100, 20, 8, 50);
    EXPECT_EQ(bar.Position(), 12);
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 0);
    // A page of 0 counts as the bar's 100 pixels, so the highest position is 500 - 100 = 400.
    Place(100, 500, 0, 450);
    EXPECT_EQ(bar.EffectivePage(), 100);
    EXPECT_EQ(bar.Position(), 400);
    // A page larger than the range disables the bar and pins the position at 0.
    Place(100, 50, 60, 10);
    EXPECT_FALSE(bar.Enabled());
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ScrollBarFixture, AHeldArrowStepsThenRepeatsAfterHalfASecondEveryTenth) {
    Place(100, 100, 8);
    // The press on the lower arrow steps once at once and counts as a user change.
    bar.MouseDown(sbpSecondButton, {5, 90});
    EXPECT_EQ(bar.Position(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bar.UserChanged());
    // Nothing repeats for 499 ms; the first repeat comes at 500.
    clock.Advance(499);
    EXPECT_EQ(bar.Position(), 1);
    clock.Advance(1);
    EXPECT_EQ(bar.Position(), 2);
    // 300 ms more gives three repeats at 100 ms apart: 2 + 3 = 5.
    clock.Advance(300);
    EXPECT_EQ(bar.Position(), 5);
    // The release takes the repeat timer off the clock, so later time moves nothing.
    bar.MouseUp();
    clock.Advance(1000);
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_FALSE(clock.Scheduled(bar.RepeatTimer()));
    // The increment sets the arrow step: from 5, the upper arrow moves to 2.
    bar.SetIncrement(3);
    bar.MouseDown(sbpFirstButton, {5, 5});
    EXPECT_EQ(bar.Position(), 2);
    bar.MouseUp();
}

TEST_F(ScrollBarFixture, APageAreaRepeatsOnlyWhileThePointerStaysOverIt) {
    Place(100, 100, 8);
    const TRect after = bar.PartRect(sbpPageAfter);
    // The press is inside the page-after area, near its bottom.
    bar.MouseDown(sbpPageAfter, {5, after.Bottom - 2});
    // A page press moves by the page size, 8.
    EXPECT_EQ(bar.Position(), 8);
    clock.Advance(500);
    EXPECT_EQ(bar.Position(), 16);
    // With the pointer over the thumb the repeat holds, though the button is still down.
    bar.MouseMove({5, bar.PartRect(sbpThumb).Top + 1});  // now over the thumb
    clock.Advance(500);
    EXPECT_EQ(bar.Position(), 16);
    bar.MouseUp();
}

TEST_F(ScrollBarFixture, DraggingTheThumb) {
    // track 66, thumb round(66 * 20 / 40) = 33: a pixel is 40 / 66 of a row.
    Place(100, 40, 20);
    // At position 0 the thumb spans 17 to 50, so y 30 grabs it.
    bar.MouseDown(sbpThumb, {5, 30});
    bar.MouseMove({5, 40});
    EXPECT_EQ(bar.Position(), 6);  // round(10 * 40 / 66)
    // Dragging far past the end clamps at range - page = 20.
    bar.MouseMove({5, 300});
    EXPECT_EQ(bar.Position(), 20);
    bar.MouseUp();
    // The minimum thumb: round(dy * (range - page) / (track - 8)).
    Place(100, 1000, 8);
    // With the minimum thumb at position 0, the thumb spans 17 to 25.
    bar.MouseDown(sbpThumb, {5, 20});
    bar.MouseMove({5, 49});
    EXPECT_EQ(bar.Position(), 496);  // round(29 * 992 / 58)
    bar.MouseUp();
}

TEST_F(ScrollBarFixture, AutoScrollRunsToTheEndAndItsEventMayStopIt) {
    Place(100, 30, 8, 10);
    // Steps of 4 every 100 ms: after 200 ms, 10 + 8 = 18. The next step reaches the highest
    // position, 22, and auto-scroll stops.
    bar.StartAutoScroll(4, 100);
    clock.Advance(200);
    EXPECT_EQ(bar.Position(), 18);
    clock.Advance(100);
    EXPECT_EQ(bar.Position(), 22);
    EXPECT_FALSE(bar.AutoScrolling());
    int calls = 0;
    // The event overrides every step to -1, and its third call sets the interval to 0.
    bar.OnAutoScroll = [&](TTXScrollBar*, int& step, int& interval) {
        step = -1;
        if (++calls == 3) interval = 0;
    };
    bar.StartAutoScroll(5, 50);
    clock.Advance(1000);
    // From 22 the position only falls to 20, and auto-scroll is off after the interval of 0.
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_FALSE(bar.AutoScrolling());
}

// --- The list rules -------------------------------------------------------------------------------

TEST(TXListRules, Keys) {
    struct Case {
        uint16_t key;
        // visible is the page size for Page Up and Down: from row 3, Page Down reaches 3 + 8 = 11.
        int current, count, visible, target;
    } cases[] = {
        {0x28, 3, 20, 8, 4},    // Down
        {0x26, 3, 20, 8, 2},    // Up
        {0x26, 0, 20, 8, 0},    // Up at the top stays
        {0x26, -1, 20, 8, 0},   // nothing selected
        {0x22, 3, 20, 8, 11},   // Page Down
        {0x22, 15, 20, 8, 19},  // clamped
        {0x21, 19, 20, 8, 11},  // Page Up
        {0x24, 7, 20, 8, 0},    // Home
        {0x23, 7, 20, 8, 19},   // End
        {0x0D, 7, 20, 8, 7},    // Enter keeps the row
        {0x0D, 25, 20, 8, 19},  // a row past the end is brought back
        {0x28, -1, 0, 1, -1},   // an empty list selects nothing
        {0x23, 3, 0, 1, -1},
    };
    for (const auto& c : cases) {
        // The value 99 shows whether ListKeyTarget wrote the target.
        int target = 99;
        EXPECT_TRUE(ListKeyTarget(c.key, c.current, c.count, c.visible, target)) << c.key;
        EXPECT_EQ(target, c.target) << c.key << " from " << c.current;
    }
    int target = 99;
    // A key the list does not handle returns false and leaves the target as it was.
    EXPECT_FALSE(ListKeyTarget(0x73, 3, 20, 8, target));  // F4 is not the list's
    EXPECT_EQ(target, 99);
}

TEST(TXListRules, AutoScrollBandsAndWheel) {
    // By distance: below 30 pixels one row, from 30 to 50 two rows, beyond 50 four rows. The sign
    // does not matter.
    const std::pair<int, int> bands[] = {{1, 1}, {29, 1}, {30, 2}, {-30, 2}, {49, 2}, {50, 2}, {51, 4}, {-200, 4}};
    for (auto [distance, rows] : bands) EXPECT_EQ(ListAutoScrollStep(distance), rows) << distance;
    // acc carries wheel delta between calls. Two 60s make one notch, giving -1 row and leaving 0.
    // Then -300 gives two rows with -60 left over.
    int acc = 0;
    EXPECT_EQ(ListWheelRows(acc, 60), 0);
    EXPECT_EQ(ListWheelRows(acc, 60), -1);
    EXPECT_EQ(acc, 0);
    EXPECT_EQ(ListWheelRows(acc, -300), 2);
    EXPECT_EQ(acc, -60);
}

TEST(TXListRules, Layout) {
    struct Case {
        int count, maxVisible, rowHeight, widest, minWidth, maxWidth;
        int rows, height, width;
        bool bar;
    } cases[] = {
        {20, 8, 15, 60, 32, 0, 8, 120, 77, true},
        {3, 8, 15, 60, 32, 0, 3, 45, 60, false},
        {0, 8, 15, 0, 32, 0, 1, 15, 32, false},      // an empty list keeps one row
        {3, 8, 15, 200, 32, 100, 3, 45, 100, false},  // at most MaxWidth
        {3, 8, 15, 200, 120, 100, 3, 45, 200, false}, // a MaxWidth below MinWidth is no limit
        {3, 0, 15, 20, 32, 0, 1, 15, 37, true},
        {3, 8, -5, 20, 32, 0, 3, 3, 32, false},       // rows of at least one pixel
    };
    for (const auto& c : cases) {
        // 17 is the scroll bar's width. The bar's width is added after MinWidth and MaxWidth: with
        // maxVisible 0 there is one row and a bar, and 20 + 17 = 37.
        const TTXListLayout l = ListLayout(c.count, c.maxVisible, c.rowHeight, c.widest, 17, c.minWidth, c.maxWidth);
        EXPECT_EQ(l.Rows, c.rows) << c.count;
        EXPECT_EQ(l.Height, c.height) << c.count;
        EXPECT_EQ(l.Width, c.width) << c.count;
        EXPECT_EQ(l.ScrollBar, c.bar) << c.count;
    }
}

// --- The list in a view ------------------------------------------------------------------------------

struct ListFixture : ::testing::Test {
    ViewFakes fakes;
    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    FakeHost host;
    TTBRootItem root;
    TTXStringList* list = nullptr;
    std::unique_ptr<TTBView> view;
    int changes = 0;

    void Make(int entries) {
        // The list is added to root below; the fixture keeps only a pointer to it.
        list = new TTXStringList();
        for (int i = 0; i < entries; ++i) list->Strings.push_back("Entry " + std::to_string(i));
        list->OnChange = [this](TObject*) { ++changes; };
        root.Add(list);
        host.client = {400, 400};
        // The view is built over root and the fake host, with no window.
        view = std::make_unique<TTBView>(nullptr, nullptr, &root, &host, false, false, false);
        // The layout runs here so the viewer's bounds are ready when the test starts.
        view->ValidatePositions();
    }
    // The view is released before the fixture's members, including root, are destroyed.
    void TearDown() override { view.reset(); }
    // This fails if the view made no list viewer for the list.
    TTXCustomListViewer& Viewer() { return *dynamic_cast<TTXCustomListViewer*>(view->Find(list)); }
};

TEST_F(ListFixture, TwentyEntriesShowEightRowsAndABar) {
    Make(20);
    TTXCustomListViewer& v = Viewer();
    EXPECT_EQ(v.RowHeight(), 15);  // 13 + 2
    EXPECT_EQ(v.VisibleRows(), 8);
    // Eight rows of 15 make 120.
    EXPECT_EQ(v.BoundsRect.Height(), 120);
    // "Entry 19": 8 characters of 7 pixels, + 4 + 8, + the bar
    EXPECT_EQ(v.BoundsRect.Width(), 56 + 12 + 17);
    // y 20 falls in row 1, which spans 15 to 30.
    EXPECT_EQ(v.RowAt({5, 20}), 1);
    EXPECT_EQ(v.RowAt({v.BoundsRect.Width() - 5, 20}), -1);  // over the bar
}

// The bar is as wide as the platform's scroll bars: the list grows by it, and rows end where it begins.
TEST_F(ListFixture, TheBarIsAsWideAsThePlatformsScrollBars) {
    // The fake platform reports 21-pixel scroll bars. It is set up before Make so the layout uses
    // it.
    FakeTXPlatform platform;
    platform.ScrollBar = 21;
    Make(20);
    TTXCustomListViewer& v = Viewer();
    EXPECT_EQ(v.BoundsRect.Width(), 56 + 12 + 21);
    // width - 22 is the last pixel of the rows, and width - 21 is the first pixel of the bar.
    EXPECT_EQ(v.RowAt({v.BoundsRect.Width() - 22, 20}), 1);
    EXPECT_EQ(v.RowAt({v.BoundsRect.Width() - 21, 20}), -1);
}

TEST_F(ListFixture, ThreeEntriesShowThreeRowsAndNoBar) {
    Make(3);
    TTXCustomListViewer& v = Viewer();
    EXPECT_EQ(v.VisibleRows(), 3);
    EXPECT_EQ(v.BoundsRect.Width(), 49 + 12);  // "Entry 2"
    bool onMenu = false;
    // A press on the first row selects it; with three entries no bar is created.
    v.MouseDown(0, 5, 5, onMenu);
    EXPECT_EQ(v.ScrollBar(), nullptr);
    EXPECT_EQ(list->ItemIndex(), 0);
    // Three rows end at y 45, so y 50 maps to no row.
    EXPECT_EQ(v.RowAt({5, 50}), -1);  // below the rows
}

TEST_F(ListFixture, EndThenPageUp) {
    Make(20);
    uint16_t key = 0x23;
    // A handled key is cleared to 0.
    Viewer().KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(list->ItemIndex(), 19);
    // End scrolls so that row 19 is the last visible one: 20 - 8 = 12.
    EXPECT_EQ(Viewer().TopRow(), 12);
    key = 0x21;
    Viewer().KeyDown(key, 0);
    // Page Up moves 8 rows to 11, and the top follows the selection.
    EXPECT_EQ(list->ItemIndex(), 11);
    EXPECT_EQ(Viewer().TopRow(), 11);
    // Each key changed the index once, so there were two change events.
    EXPECT_EQ(changes, 2);
    key = 0x73;  // F4 goes on to the view
    Viewer().KeyDown(key, 0);
    EXPECT_EQ(key, 0x73);
}

TEST_F(ListFixture, WheelScrollsARowPerFullNotch) {
    Make(20);
    Viewer().SetTopRow(5);
    // Half a notch does not scroll; the second half makes one notch up.
    Viewer().MouseWheel(60, 0, 0);
    EXPECT_EQ(Viewer().TopRow(), 5);
    Viewer().MouseWheel(60, 0, 0);
    EXPECT_EQ(Viewer().TopRow(), 4);
    Viewer().MouseWheel(-240, 0, 0);
    EXPECT_EQ(Viewer().TopRow(), 6);
    // A large delta down stops at 20 - 8 = 12.
    Viewer().MouseWheel(-120 * 50, 0, 0);
    EXPECT_EQ(Viewer().TopRow(), 12);  // no further than the end
}

TEST_F(ListFixture, ASelectionPastTheEndAndAnEmptyListAreHarmless) {
    Make(0);
    uint16_t key = 0x28;
    // Down on an empty list leaves nothing selected.
    Viewer().KeyDown(key, 0);
    EXPECT_EQ(list->ItemIndex(), -1);
    // An index past the end scrolls nothing.
    list->SetItemIndex(40);
    EXPECT_EQ(Viewer().TopRow(), 0);
    Viewer().MouseWheel(-1200, 0, 0);
    EXPECT_EQ(Viewer().TopRow(), 0);
    bool onMenu = false;
    Viewer().MouseDown(0, 5, 5, onMenu);
    Viewer().MouseUp(5, 5, false);
    EXPECT_EQ(Viewer().RowAt({5, 5}), -1);
    // A negative index is kept as -1.
    list->SetItemIndex(-7);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListFixture, ANegativeRowHeightFromTheHookIsHarmless) {
    Make(20);
    list->OnMeasureHeight = [](TTXCustomList*, int& h) { h = -4; };
    // Sizes are invalidated and laid out again so the hook's height is used.
    view->InvalidateSizes();
    view->ValidatePositions();
    EXPECT_EQ(Viewer().RowHeight(), 1);
    // Rows of one pixel put y 3 in row 3.
    EXPECT_EQ(Viewer().RowAt({5, 3}), 3);
}

TEST_F(ListFixture, SettingTheIndexScrollsEveryViewerToIt) {
    Make(20);
    // 15 becomes the bottom visible row: 15 - 7 = 8.
    list->SetItemIndex(15);
    EXPECT_EQ(Viewer().TopRow(), 8);
    // A row above the top scrolls so that row is at the top.
    list->SetItemIndex(2);
    EXPECT_EQ(Viewer().TopRow(), 2);
    EXPECT_EQ(list->Viewers().size(), 1u);
}

TEST_F(ListFixture, DraggingBelowTheListScrollsByDistance) {
    Make(40);
    TTXCustomListViewer& v = Viewer();
    bool onMenu = false;
    v.MouseDown(0, 5, 5, onMenu);
    EXPECT_EQ(list->ItemIndex(), 0);
    ASSERT_NE(v.ScrollBar(), nullptr);
    v.MouseMove(5, 120 + 10);  // 11 pixels below: a row a step
    // Each interval moves by the band's step for the current distance.
    clock.Advance(kTXListAutoScrollInterval);
    EXPECT_EQ(v.TopRow(), 1);
    v.MouseMove(5, 120 + 40);  // 41 pixels: two rows
    clock.Advance(kTXListAutoScrollInterval);
    // 41 pixels is the two-row band: 1 + 2 = 3.
    EXPECT_EQ(v.TopRow(), 3);
    v.MouseMove(5, 120 + 80);  // beyond 50: four rows
    clock.Advance(kTXListAutoScrollInterval);
    // 80 pixels is the four-row band: 3 + 4 = 7.
    EXPECT_EQ(v.TopRow(), 7);
    v.MouseMove(5, 50);  // back over the rows: it stops
    clock.Advance(5 * kTXListAutoScrollInterval);
    EXPECT_EQ(v.TopRow(), 7);
    // The selection follows the pointer: y 50 is row 3 below the top, so 7 + 3.
    EXPECT_EQ(list->ItemIndex(), 7 + 3);
    v.MouseMove(5, -20);  // above: up a row a step
    clock.Advance(kTXListAutoScrollInterval);
    EXPECT_EQ(v.TopRow(), 6);
    // The release stops auto-scroll and leaves no timers scheduled.
    v.MouseUp(5, -20, false);
    clock.Advance(10 * kTXListAutoScrollInterval);
    EXPECT_EQ(v.TopRow(), 6);
    EXPECT_EQ(clock.ScheduledCount(), 0u);
}

TEST_F(ListFixture, APressOnTheBarScrollsTheRows) {
    Make(20);
    TTXCustomListViewer& v = Viewer();
    const int x = v.BoundsRect.Width() - 5;
    bool onMenu = false;
    // The press goes through to the bar's lower arrow, which steps the rows once at once.
    v.MouseDown(0, x, v.BoundsRect.Height() - 3, onMenu);  // the lower arrow
    EXPECT_EQ(v.TopRow(), 1);
    clock.Advance(600);
    // Repeats at 500 and 600 ms add two more rows: 1 + 2 = 3.
    EXPECT_EQ(v.TopRow(), 3);
    v.MouseUp(x, v.BoundsRect.Height() - 3, false);
    EXPECT_EQ(list->ItemIndex(), -1);  // the bar selects nothing
}

}  // namespace
}  // namespace mosaro
