/*
 * Exercises the control layer through its public calls: layout of children by alignment, resize
 * notices, painting of a window and its windowless children, mouse routing and capture, and what
 * happens when children join or leave a parent. Small subclasses override Paint, the mouse
 * handlers or ControlChange to record what the framework calls and in what order. Each test then
 * compares that record with the expected trace. Capture is read through the free function
 * GetCaptureControl, so it is shared by all controls rather than held by one parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Controls.h"

using namespace mosaro;

namespace {

// The aligned children are placed in the order top, bottom, left, client, each taking its strip
// from the room the earlier ones left. Top gets rows 0..20, bottom gets 170..200, left gets the
// rows 20..170, and the client gets the rest. The child with no alignment keeps the bounds it was
// given.
TEST(ControlsTest, AlignedChildrenShareTheClientArea) {
    TWinControl parent;
    parent.SetBounds(0, 0, 300, 200);
    TWinControl top, bottom, left, client, free;
    top.SetHeight(20);
    bottom.SetHeight(30);
    left.SetWidth(50);
    free.SetBounds(7, 8, 9, 10);
    for (TControl* c : {static_cast<TControl*>(&client), static_cast<TControl*>(&top),
                        static_cast<TControl*>(&bottom), static_cast<TControl*>(&left),
                        static_cast<TControl*>(&free)})
        c->SetParent(&parent);
    client.SetAlign(alClient);
    top.SetAlign(alTop);
    bottom.SetAlign(alBottom);
    left.SetAlign(alLeft);
    // Rect takes left, top, right, bottom, while SetBounds takes a position and a size.
    EXPECT_EQ(top.BoundsRect(), Rect(0, 0, 300, 20));
    EXPECT_EQ(bottom.BoundsRect(), Rect(0, 170, 300, 200));
    EXPECT_EQ(left.BoundsRect(), Rect(0, 20, 50, 170));
    EXPECT_EQ(client.BoundsRect(), Rect(50, 20, 300, 170));
    // SetBounds(7, 8, 9, 10) gives right 7 + 9 = 16 and bottom 8 + 10 = 18.
    EXPECT_EQ(free.BoundsRect(), Rect(7, 8, 16, 18));
    // The parent grows: the aligned children follow.
    parent.SetBounds(0, 0, 400, 300);
    EXPECT_EQ(client.BoundsRect(), Rect(50, 20, 400, 270));
    // A hidden child gives its room back.
    top.Hide();
    // With the top strip gone, the client starts at row 0 but still ends at 270, above the
    // 30-pixel bottom strip.
    EXPECT_EQ(client.BoundsRect(), Rect(50, 0, 400, 270));
}

// The first call changes the size from its starting value. The second only moves the control, so
// it gives no notice. The third's negative width is clamped to 0, which differs from 10, so it
// counts as the second resize.
TEST(ControlsTest, ResizeEventOnSizeChangesOnly) {
    TWinControl c;
    int resizes = 0;
    c.OnResize = [&](TObject* s) {
        EXPECT_EQ(s, &c);
        ++resizes;
    };
    c.SetBounds(0, 0, 10, 10);
    c.SetBounds(5, 5, 10, 10);
    c.SetBounds(5, 5, -3, 10);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(c.Width(), 0);
}

struct PaintLog : TCustomControl {
    using TCustomControl::TCustomControl;
    std::string* log = nullptr;
    void Paint() override { *log += 'W'; }
};

struct GraphicLog : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    std::string* log = nullptr;
    char mark = 'g';
    void Paint() override { *log += mark; }
};

// The window's own Paint writes W before the visible child's g. The hidden child never paints, and
// an Update with nothing invalid writes nothing.
TEST(ControlsTest, InvalidatedWindowPaintsItselfThenItsWindowlessChildren) {
    std::string log;
    PaintLog window;
    window.log = &log;
    window.SetBounds(0, 0, 50, 50);
    GraphicLog a, hidden;
    a.log = hidden.log = &log;
    hidden.mark = 'h';
    a.SetBounds(1, 1, 5, 5);
    hidden.SetBounds(1, 1, 5, 5);
    a.SetParent(&window);
    hidden.SetParent(&window);
    hidden.Hide();
    window.HandleNeeded();
    window.Update();
    EXPECT_EQ(log, "Wg");
    window.Update();  // nothing invalid
    EXPECT_EQ(log, "Wg");
    a.Invalidate();  // a windowless control repaints through its parent
    window.Update();
    EXPECT_EQ(log, "WgWg");
}

struct MouseLog : GraphicLog {
    using GraphicLog::GraphicLog;
    std::vector<std::string> events;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        GraphicLog::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        GraphicLog::MouseUp(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
};

// The first argument of RouteMouse picks down (0), move (1) or up (2), as the recorded events
// show, and the result says whether a windowless child took the event. Coordinates reach the child
// in its own frame: (15, 25) less its origin (10, 20) gives 5,5, and (90, 90) gives 80,70.
TEST(ControlsTest, WindowlessChildGetsThePressAndKeepsTheMouseUntilRelease) {
    TWinControl parent;
    parent.SetBounds(0, 0, 100, 100);
    MouseLog child;
    child.SetBounds(10, 20, 30, 30);
    child.SetParent(&parent);
    int clicks = 0;
    child.OnClick = [&](TObject*) { ++clicks; };
    EXPECT_FALSE(parent.RouteMouse(0, mbLeft, ssLeft, 5, 5));  // beside the child
    EXPECT_TRUE(parent.RouteMouse(0, mbLeft, ssLeft, 15, 25));
    EXPECT_TRUE(child.MouseCapture());
    EXPECT_TRUE(parent.RouteMouse(1, mbLeft, ssLeft, 90, 90));  // outside, still captured
    EXPECT_TRUE(parent.RouteMouse(2, mbLeft, 0, 90, 90));
    EXPECT_FALSE(child.MouseCapture());
    EXPECT_EQ(child.events, (std::vector<std::string>{"down 5,5", "move 80,70", "up 80,70"}));
    EXPECT_EQ(clicks, 0);  // released outside
    // A press and a release both inside the child's area, columns 10..40 by rows 20..50, make
    // exactly one click.
    parent.RouteMouse(0, mbLeft, ssLeft, 15, 25);
    parent.RouteMouse(2, mbLeft, 0, 16, 26);
    EXPECT_EQ(clicks, 1);
}

// Handlers get the arguments unchanged, a negative x included. The expected log shows mbRight as
// 1, ssRight as 16, ssCtrl as 4 (20 minus 16) and ssShift as 1. OnKeyDown receives the key by
// reference, so setting it to 0 reaches the caller.
TEST(ControlsTest, MouseAndKeyEventsCarryTheirArguments) {
    TCustomControl c;
    std::vector<std::string> log;
    c.OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EXPECT_EQ(s, &c);
        log.push_back("down " + std::to_string(b) + " " + std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseMove = [&](TObject*, TShiftState sh, int x, int y) {
        log.push_back("move " + std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        log.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState sh) {
        log.push_back("key " + std::to_string(key) + " " + std::to_string(sh));
        key = 0;
    };
    c.MouseDown(mbRight, ssRight | ssCtrl, -3, 4);
    c.MouseMove(ssRight, 5, 6);
    c.MouseUp(mbRight, 0, 7, 8);
    uint16_t key = 37;
    c.KeyDown(key, ssShift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 20 -3,4", "move 16 5,6", "up 1 7,8", "key 37 1"}));
}

// Only one control holds the capture at a time: taking it on b releases a. Deleting the control
// that holds it leaves no capture control behind.
TEST(ControlsTest, CaptureMovesBetweenControlsAndDiesWithThem) {
    TWinControl parent;
    auto* a = new TCustomControl(&parent);
    TCustomControl b;
    a->SetParent(&parent);
    b.SetParent(&parent);
    a->SetMouseCapture(true);
    EXPECT_EQ(GetCaptureControl(), a);
    b.SetMouseCapture(true);
    EXPECT_FALSE(a->MouseCapture());
    a->SetMouseCapture(true);
    delete a;
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

// owned is created with the parent as its owner and is never deleted by the test. stranger has no
// such owner, so resetting the parent only detaches it.
TEST(ControlsTest, ParentFreesOwnedChildrenAndLetsGoOfOthers) {
    auto parent = std::make_unique<TWinControl>();
    TCustomControl stranger;
    auto* owned = new TCustomControl(parent.get());
    owned->SetParent(parent.get());
    stranger.SetParent(parent.get());
    EXPECT_EQ(parent->ControlCount(), 2);
    parent.reset();
    EXPECT_EQ(stranger.Parent(), nullptr);
}

// Records the children that come and go.
class TRecordingParent : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Both parents in the test share one log, so the whole order of notices across them can be
    // compared. While it is null, notices are ignored.
    std::vector<std::string>* log = nullptr;

protected:
    void ControlChange(TControl* control, bool inserting) override {
        // The child is already where the notice says: in for an insertion, out for a removal.
        if (log) log->push_back(std::string(inserting ? "+" : "-") + control->Caption() +
                                (control->Parent() == this ? " in" : " out"));
    }
};

// Moving the child from first to second gives a removal from first and then an insertion into
// second. Deletion gives a final removal.
TEST(ControlsTest, AParentHearsOfChildrenThatComeAndGo) {
    std::vector<std::string> log;
    TRecordingParent first, second;
    first.log = second.log = &log;
    auto* child = new TCustomControl(nullptr);
    child->SetCaption("a");
    child->SetParent(&first);
    child->SetParent(&first);  // no change, no notice
    child->SetParent(&second);
    child->SetParent(nullptr);
    child->SetParent(&first);
    delete child;  // a child being freed leaves too
    EXPECT_EQ(log, (std::vector<std::string>{"+a in", "-a out", "+a in", "-a out", "+a in", "-a out"}));
}

}  // namespace
