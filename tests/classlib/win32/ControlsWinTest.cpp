/*
 * Runs controls on real windows inside a host form from the shared window fixture, posting
 * platform messages and pumping the queue until a condition holds. It checks that alignment
 * follows resizing and that posted mouse and key messages become the control's events with decoded
 * button, shift state and signed coordinates. It also checks that losing capture is noticed and
 * that a control released, deleted or re-parented from its own message handler is handled without
 * touching freed state. Further tests cover the idle hook, exceptions shown as message boxes,
 * platform timers, and painting of windowed and windowless children.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Controls.h"
#include "classlib/Dialogs.h"
#include "classlib/Timer.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/WindowTest.h"

using namespace mosaro;

namespace {

using mosaro::testing::PumpUntil;

// Runs the queue until a witness timer of Interval has ticked three times: a timer of that
// interval that still ran would have ticked meanwhile.
void LetATimerOfThisIntervalTick(unsigned interval) {
    // The witness is local, so it is destroyed on return. Three of its ticks give a stopped timer
    // of the same interval time to show that it no longer fires.
    TTimer witness;
    witness.SetInterval(interval);
    int ticks = 0;
    witness.OnTimer = [&](TObject*) { ++ticks; };
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
}

// Fills its whole client area with one colour so that pixel reads can tell it from anything drawn
// over it. paints counts the calls to Paint.
struct Filled : TCustomControl {
    using TCustomControl::TCustomControl;
    COLORREF colour = RGB(200, 30, 40);
    int paints = 0;
    void Paint() override {
        ++paints;
        RECT r{0, 0, Width(), Height()};
        const TGdiBrush brush(CreateSolidBrush(colour));
        FillRect(Canvas()->Handle(), &r, brush.Get());
    }
};

class ControlsWinTest : public mosaro::testing::HostWindowTest {
protected:
    // The application title becomes the caption of error boxes (see the exception test). The form
    // is then filled with the client-aligned child before it is shown.
    void SetUp() override {
        HostWindowTest::SetUp();
        Application().SetTitle("Mosaro test");
        form->SetBounds(40, 40, 320, 240);
        // Owner and parent are set separately: the form is both here.
        child = new Filled(form.get());
        child->SetParent(form.get());
        child->SetAlign(alClient);
        ShowHost();
    }

    Filled* child = nullptr;
};

TEST_F(ControlsWinTest, ChildWindowFollowsItsAlignment) {
    RECT r;
    GetClientRect(ControlHandle(*form), &r);
    // alClient makes the child cover the form's whole client area, both in the control's bounds
    // and in its real window's size.
    EXPECT_EQ(child->BoundsRect(), Rect(0, 0, r.right, r.bottom));
    RECT cr;
    GetWindowRect(ControlHandle(*child), &cr);
    EXPECT_EQ(cr.right - cr.left, r.right);
    // The user resizes the window: the child follows.
    SetWindowPos(ControlHandle(*form), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(ControlHandle(*form), &r);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(child->Width(), r.right);
    EXPECT_EQ(child->Height(), r.bottom);
}

TEST_F(ControlsWinTest, PostedMouseAndKeyInputReachesTheControl) {
    std::vector<std::string> log;
    child->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EXPECT_EQ(s, child);
        log.push_back("down " + std::to_string(b) + " " + std::to_string(sh & (ssShift | ssCtrl | ssLeft | ssRight)) +
                      " " + std::to_string(x) + "," + std::to_string(y));
    };
    child->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    child->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        log.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    child->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { log.push_back("key " + std::to_string(key)); };
    HWND wnd = ControlHandle(*child);
    // The expected text records the button and the shift state, masked to shift, ctrl and the two
    // buttons, as numbers.
    PostMessageW(wnd, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(12, 34));
    // -5 is packed as its low 16 bits, and the control must sign-extend it back to -5.
    PostMessageW(wnd, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(-5 & 0xFFFF, 40));
    PostMessageW(wnd, WM_RBUTTONUP, 0, MAKELPARAM(13, 35));
    PostMessageW(wnd, WM_KEYDOWN, VK_LEFT, 0);
    // Posted messages arrive only when the queue is pumped, so the test pumps until all four
    // events are logged.
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 4; }));
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 20 12,34", "move -5,40", "up 1 13,35", "key 37"}));
}

TEST_F(ControlsWinTest, CaptureFollowsThePlatform) {
    child->SetMouseCapture(true);
    EXPECT_EQ(GetCapture(), ControlHandle(*child));
    // Someone else takes the mouse: the control learns it lost the capture.
    SetCapture(ControlHandle(*form));
    EXPECT_FALSE(child->MouseCapture());
    ReleaseCapture();
}

TEST_F(ControlsWinTest, ControlReleasedFromItsOwnHandlerIsFreedAfterIt) {
    bool freedInHandler = false;
    bool alive = true;
    struct Watch : TCustomControl {
        using TCustomControl::TCustomControl;
        bool* alive = nullptr;
        ~Watch() override { *alive = false; }
    };
    auto* button = new Watch(form.get());
    button->alive = &alive;
    button->SetBounds(10, 10, 40, 20);
    button->SetParent(child);
    button->OnMouseUp = [&](TObject* sender, TMouseButton, TShiftState, int, int) {
        // Release defers the freeing until after the handler, so the control is still alive right
        // after the call. Pumping then shows it freed and removed from its parent.
        Application().Release(static_cast<TComponent*>(sender));
        freedInHandler = !alive;
    };
    PostMessageW(ControlHandle(*button), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return !alive; }));
    EXPECT_FALSE(freedInHandler);
    EXPECT_EQ(child->ControlCount(), 0);
}

// Deleted outright by a handler of its own window's message, a control lets go of its window as a
// re-parented one does: the window stays (hidden) until the message has been handled, and nothing
// of the control is touched after the handler.
TEST_F(ControlsWinTest, AControlDeletedUnderItsOwnMessageLeavesItsWindowToTheMessage) {
    auto* button = new Filled(form.get());
    button->SetBounds(10, 10, 40, 20);
    button->SetParent(child);
    HWND wnd = ControlHandle(*button);
    int handled = 0;
    bool windowLivedThroughTheMessage = false;
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        // wnd, handled and the flag are locals captured by reference, not members, so the handler
        // can still use them after the delete.
        delete button;
        windowLivedThroughTheMessage = IsWindow(wnd) && !IsWindowVisible(wnd);
        ++handled;
    };
    PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return handled == 1; }));
    EXPECT_TRUE(windowLivedThroughTheMessage);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(child->ControlCount(), 0);
}

TEST_F(ControlsWinTest, IdleHookRunsWhenTheQueueIsEmpty) {
    int idle = 0;
    // Each HandleMessage with an empty queue should reach the idle hook. Clearing OnIdle on the
    // third call stops the counting there.
    Application().OnIdle = [&](TObject*, bool& done) {
        ++idle;
        done = false;  // called again at once rather than waiting
        if (idle == 3) Application().OnIdle = nullptr;
    };
    for (int i = 0; i < 1000 && idle < 3; ++i) Application().HandleMessage();
    EXPECT_EQ(idle, 3);
}

TEST_F(ControlsWinTest, ExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    std::vector<std::string> boxes;
    ScopedMessageDlgHandler handler([&](const std::string& m, const std::string& c, TMsgDlgType, TMsgDlgButtons) {
        boxes.push_back(c + ": " + m);
        return mrOk;
    });
    // The exception escapes the mouse handler. The application catches it and shows it through the
    // scoped dialog handler, which records the caption and message instead of opening a box; the
    // shown text gains a full stop.
    child->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw EInvalidOperation("Bad move"); };
    PostMessageW(ControlHandle(*child), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Mosaro test: Bad move."}));
}

TEST_F(ControlsWinTest, WindowTimerTicksAndStopsInsideItsTick) {
    TTimer timer;
    // TimerBackend returns the same object on every call.
    ASSERT_EQ(&TimerBackend(), &TimerBackend());
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        if (++ticks == 2) timer.SetEnabled(false);
    };
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    // A stopped timer never ticks again: a witness at the same interval ticks three times meanwhile.
    LetATimerOfThisIntervalTick(10);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ControlsWinTest, TimerFreedInsideItsTickNeverTicksAgain) {
    auto timer = std::make_unique<TTimer>();
    // With a 1 ms interval, a freed timer that stayed scheduled would surely tick again during the
    // witness's wait.
    timer->SetInterval(1);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        timer.reset();
    };
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 1; }));
    LetATimerOfThisIntervalTick(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ControlsWinTest, PaintShowsInTheWindow) {
    // The pixel read right after Repaint must already show the child's colour.
    child->Repaint();
    HDC dc = GetDC(ControlHandle(*child));
    const COLORREF got = GetPixel(dc, 20, 20);
    ReleaseDC(ControlHandle(*child), dc);
    EXPECT_GT(child->paints, 0);
    EXPECT_EQ(got, RGB(200, 30, 40));
}

struct Square : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    void Paint() override {
        // Drawn at the control's own origin; the parent places and clips it.
        RECT r{-50, -50, 100, 100};
        HBRUSH brush = CreateSolidBrush(RGB(10, 200, 10));
        FillRect(Canvas()->Handle(), &r, brush);
        DeleteObject(brush);
    }
};

TEST_F(ControlsWinTest, WindowlessChildIsPaintedInItsPlace) {
    auto* square = new Square(form.get());
    // The square sits at 30,20 in the child's coordinates and is 10 by 10. Its Paint overdraws
    // from -50 to 100, so the checks at 29,25, 40,25 and 35,30 show it is clipped to its bounds.
    square->SetBounds(30, 20, 10, 10);
    square->SetParent(child);
    child->Repaint();
    const TWindowDC dc(ControlHandle(*child), GetDC(ControlHandle(*child)));
    EXPECT_EQ(GetPixel(dc.Get(), 35, 25), RGB(10, 200, 10));
    EXPECT_EQ(GetPixel(dc.Get(), 29, 25), RGB(200, 30, 40));
    EXPECT_EQ(GetPixel(dc.Get(), 40, 25), RGB(200, 30, 40));
    EXPECT_EQ(GetPixel(dc.Get(), 35, 30), RGB(200, 30, 40));
}

TEST_F(ControlsWinTest, ControlReparentedFromItsOwnHandlerKeepsWorking) {
    auto* other = new Filled(form.get());
    other->SetBounds(0, 0, 50, 50);
    other->SetParent(form.get());
    auto* moving = new Filled(form.get());
    moving->SetBounds(5, 5, 20, 20);
    moving->SetParent(child);
    // The old window is remembered first, because SetParent in the handler gives the control a new
    // window while the old one is still handling the press.
    HWND oldWnd = ControlHandle(*moving);
    int presses = 0;
    moving->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        ++presses;
        moving->SetParent(other);  // its window is made anew while the old one is handling the press
    };
    PostMessageW(oldWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return presses == 1; }));
    // One more pass of the queue is needed before the old window is gone.
    Application().ProcessMessages();
    EXPECT_FALSE(IsWindow(oldWnd));
    EXPECT_EQ(GetParent(ControlHandle(*moving)), ControlHandle(*other));
    // The second press goes to the new window and reaches the same handler.
    PostMessageW(ControlHandle(*moving), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return presses == 2; }));
}

}  // namespace
