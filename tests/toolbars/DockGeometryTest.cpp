// The dockable window's geometry without windows: handle and non-client sizes, hit testing, the
// drag rectangle and dock zones, row choice, keeping frames on the screen, and resizing by edges.
#include <gtest/gtest.h>

#include <vector>

#include "toolbars/DockGeometry.h"

using namespace mosaro;

namespace {

TEST(DockGeometryTest, DragHandleSizes) {
    struct Case {
        TTBDragHandleStyle style;
        bool close;
        int size;
    };
    const Case cases[] = {{dhDouble, false, 9}, {dhSingle, false, 6}, {dhNone, false, 0},
                          {dhDouble, true, 14}, {dhSingle, true, 14}, {dhNone, true, 14}};
    for (const Case& c : cases) EXPECT_EQ(DragHandleSizeFor(c.style, c.close), c.size) << int(c.style) << c.close;
}

TEST(DockGeometryTest, DockedNonClientArea) {
    EXPECT_EQ(DockedNCSize(false, true, 6), (TSize{10, 4}));
    EXPECT_EQ(DockedNCSize(true, true, 6), (TSize{4, 10}));
    EXPECT_EQ(DockedNCSize(false, false, 6), (TSize{4, 4}));  // no handle where dragging is off
    EXPECT_EQ(DockedClientOrigin(false, true, 9), (TPoint{11, 2}));
    EXPECT_EQ(DockedClientOrigin(true, true, 9), (TPoint{2, 11}));
    EXPECT_EQ(DockedCloseButtonRect(false, 14, 50), (TRect{3, 2, 14, 13}));
    EXPECT_EQ(DockedCloseButtonRect(true, 14, 50), (TRect{41, 3, 52, 14}));
}

TEST(DockGeometryTest, DockedHitTest) {
    // A 100 by 26 window in a top dock with a close button: handle 14, client from (16, 2).
    struct Case {
        TPoint p;
        bool close;
        TTBDockedHit hit;
    };
    const Case cases[] = {
        {{20, 10}, true, dhtClient},       {{5, 5}, true, dhtCloseButton},   {{13, 12}, true, dhtCloseButton},
        {{5, 20}, true, dhtDragHandle},    {{1, 1}, true, dhtDragHandle},    {{99, 10}, true, dhtDragHandle},
        {{5, 5}, false, dhtDragHandle},    {{20, 25}, true, dhtDragHandle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DockedHitTest(c.p, {100, 26}, false, true, 14, c.close), c.hit) << c.p.X << "," << c.p.Y;
    EXPECT_TRUE(OverDragHandle({7, 3}, false, 6, dhSingle));
    EXPECT_FALSE(OverDragHandle({8, 3}, false, 6, dhSingle));
    EXPECT_FALSE(OverDragHandle({1, 3}, false, 0, dhNone));
}

TEST(DockGeometryTest, DragRectKeepsTheGrabPointInProportion) {
    const TGrab grab{{50, 10}, {100, 20}};  // grabbed in the middle, half way down
    EXPECT_EQ(DragRect({300, 200}, grab, {100, 20}), (TRect{250, 190, 350, 210}));
    EXPECT_EQ(DragRect({300, 200}, grab, {40, 60}), (TRect{280, 170, 320, 230}));
    EXPECT_EQ(DragRect({0, 0}, TGrab{{0, 0}, {0, 0}}, {10, 10}), (TRect{0, 0, 10, 10}));
}

TEST(DockGeometryTest, DockZone) {
    const TRect dock{0, 100, 400, 126};
    // Grabbed at the top of a 20-high window: most of the tolerance lies above the dock.
    const TGrab top{{10, 0}, {100, 20}};
    struct Case {
        TPoint cursor;
        bool in;
    };
    const Case cases[] = {
        {{50, 110}, true},   // over the dock
        {{50, 76}, true},    // 24 above: the window's body reaches down into the dock
        {{50, 74}, false},   // too far above
        {{50, 126}, false},  // the whole tolerance is above for a grab at the top
        {{450, 110}, false}, // beside the dock
    };
    for (const Case& c : cases) {
        const TRect r = DragRect(c.cursor, top, {100, 26});
        EXPECT_EQ(InDockZone(dock, false, r, c.cursor, top), c.in) << c.cursor.X << "," << c.cursor.Y;
    }
    const TGrab bottom{{10, 19}, {100, 20}};
    EXPECT_TRUE(InDockZone(dock, false, DragRect({50, 140}, bottom, {100, 26}), {50, 140}, bottom));
    EXPECT_FALSE(InDockZone(dock, false, DragRect({50, 80}, bottom, {100, 26}), {50, 80}, bottom));
    // A vertical dock works across its width.
    const TRect left{0, 0, 26, 300};
    const TGrab g{{19, 10}, {20, 100}};  // grabbed at its right edge
    EXPECT_TRUE(InDockZone(left, true, DragRect({40, 50}, g, {26, 100}), {40, 50}, g));
    EXPECT_FALSE(InDockZone(left, true, DragRect({40, 350}, g, {26, 100}), {40, 350}, g));
}

TEST(DockGeometryTest, RowChoice) {
    const std::vector<TRowExtent> rows{{26, false}, {40, true}};
    struct Case {
        int pos;
        bool fullWindow;
        TRowChoice choice;
    };
    const Case cases[] = {
        {-5, false, {0, true}},   {0, false, {0, true}},  {5, false, {0, true}},   {6, false, {0, false}},
        {19, false, {0, false}},  {20, false, {1, true}}, {12, true, {0, true}},   {13, true, {0, false}},
        {19, true, {0, false}},   {20, true, {1, true}},
        {26, false, {1, true}},   {45, false, {1, true}}, {46, false, {1, false}}, {46 + 19, false, {2, true}},
        {200, false, {2, true}},
    };
    for (const Case& c : cases) {
        const TRowChoice got = ChooseDockRow(rows, c.pos, c.fullWindow);
        EXPECT_EQ(got.Row, c.choice.Row) << c.pos;
        EXPECT_EQ(got.NewRow, c.choice.NewRow) << c.pos;
    }
    EXPECT_EQ(ChooseDockRow({}, 10, false).Row, 0);
}

TEST(DockGeometryTest, KeepingAFrameOnTheScreen) {
    const TRect area{0, 0, 800, 600};
    struct Case {
        TRect in;
        bool onlyWhenOff;
        TRect out;
    };
    const Case cases[] = {
        {{750, 100, 850, 150}, false, {700, 100, 800, 150}},
        {{750, 100, 850, 150}, true, {750, 100, 850, 150}},     // still meets the area
        {{900, 700, 1000, 750}, true, {700, 550, 800, 600}},
        {{-50, -20, 50, 30}, false, {0, 0, 100, 50}},
        {{-500, 10, 1500, 60}, false, {0, 10, 2000, 60}},        // wider than the area: left edge wins
    };
    for (const Case& c : cases) EXPECT_EQ(KeepRectOnScreen(c.in, area, c.onlyWhenOff), c.out);
    EXPECT_EQ(ClampFloatingRect({100, -30, 200, 20}, area, 18), (TRect{100, 0, 200, 50}));
    EXPECT_EQ(ClampFloatingRect({100, 590, 200, 640}, area, 18), (TRect{100, 582, 200, 632}));
    EXPECT_EQ(ClampPoint({900, -4}, area), (TPoint{799, 0}));
}

TEST(DockGeometryTest, ResizingByEdges) {
    const TRect r{100, 100, 300, 200};
    struct Case {
        uint8_t edges;
        TPoint delta;
        TRect out;
    };
    const Case cases[] = {
        {seRight, {30, 99}, {100, 100, 330, 200}},
        {seLeft, {30, 0}, {130, 100, 300, 200}},
        {seBottom | seRight, {-500, -500}, {100, 100, 150, 140}},  // held at the smallest size
        {seTop | seLeft, {-500, -10}, {-400, 90, 300, 200}},       // no largest size given
        {seTop, {0, 70}, {100, 160, 300, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(ResizedRect(r, c.edges, c.delta, {50, 40}, {0, 0}), c.out) << int(c.edges);
    EXPECT_EQ(ResizedRect(r, seRight, {500, 0}, {50, 40}, {260, 0}), (TRect{100, 100, 360, 200}));
}

TEST(DockGeometryTest, SizingEdgesOfAFrame) {
    const TSize size{200, 100}, border{4, 4};
    struct Case {
        TPoint p;
        uint8_t edges;
    };
    const Case cases[] = {
        {{100, 50}, 0},          {{1, 50}, seLeft},          {{199, 50}, seRight},
        {{100, 0}, seTop},       {{100, 99}, seBottom},      {{1, 1}, seLeft | seTop},
        {{1, 10}, seLeft | seTop}, {{10, 1}, seLeft | seTop}, {{195, 98}, seRight | seBottom},
        {{-1, 50}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SizingEdgesAt(c.p, size, border, 20), c.edges) << c.p.X << "," << c.p.Y;
}

TEST(DockGeometryTest, WrapSizeChoice) {
    const std::vector<int> dims{40, 60, 100, 180};
    struct Case {
        int start, want, chosen;
    };
    const Case cases[] = {
        {2, 100, 2}, {2, 112, 2},  // inside the dead zone of 12
        {2, 113, 2},               // nearer to 100 than to 180 anyway
        {2, 150, 3}, {2, 81, 2},   {2, 79, 1}, {2, 0, 0}, {2, 999, 3},
        {1, 52, 1},  {1, 69, 1},   // the zone narrows to the neighbours' distance less one (19)
        {1, 71, 1},  {1, 81, 2},   {0, 45, 0}, {3, 170, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseWrapSize(dims, c.start, c.want), c.chosen) << c.start << " " << c.want;
    EXPECT_EQ(ChooseWrapSize({50, 55}, 0, 54), 0);  // neighbours 5 apart: a dead zone of 4
    EXPECT_EQ(ChooseWrapSize({50, 55}, 0, 55), 1);
    EXPECT_EQ(ChooseWrapSize({}, 0, 10), -1);
}

TEST(DockGeometryTest, FloatingWindowShowsOnlyWhenItShould) {
    struct Case {
        TFloatingShowState s;
        bool show;
    };
    const Case cases[] = {
        {{true, false, true, true, true}, true},
        {{false, false, true, true, true}, false},
        {{true, false, false, true, true}, false},   // parent form hidden or minimized
        {{true, true, false, true, true}, true},     // on top of all forms: the form does not matter
        {{true, false, true, true, false}, false},   // application inactive
        {{true, false, true, false, false}, true},   // ... unless it stays while inactive
    };
    for (const Case& c : cases) EXPECT_EQ(FloatingShouldShow(c.s), c.show);
}

TEST(DockGeometryTest, FloatingCaptionIsActiveWithItsOwner) {
    const struct {
        bool appActive, allForms, ownerActive, active;
    } cases[] = {
        {true, false, true, true},    {true, false, false, false},  // another form of the program is active
        {true, true, false, true},    // on top of all forms: only the application counts
        {false, true, true, false},   {false, false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatingCaptionActive(c.appActive, c.allForms, c.ownerActive), c.active)
            << c.appActive << c.allForms << c.ownerActive;
}

}  // namespace
