// List items in a popup menu on real windows: the wheel scrolls the rows, a drag below the list
// scrolls it by itself (its steps on a manual clock), keys move the selection, and the rows and
// the scroll bar are painted (written to MOSARO_SHOTS).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/Timer.h"
#include "tests/support/win32/HostWindow.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "themes/TXList.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/win32/TBPopupWindowWin.h"

using namespace mosaro;

namespace {

// Passes every message to the default procedure; the host window is only where the steps post the
// input that the open menu's loop reads.
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// The open popup showing Item and its viewer.
TTXCustomListViewer* ListViewer(TTBCustomItem* item, HWND* popup = nullptr) {
    // Walks the top-level windows and skips any that is not a visible popup window of the toolbar
    // library. It returns the first list viewer that such a popup's view holds for the item. Until
    // the popup shows, it returns nullptr, and each step that gets nullptr returns false to be
    // tried again.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        TTBPopupWindowWin* w = TTBPopupWindowWin::FromHandle(h);
        if (!w || !IsWindowVisible(h)) continue;
        if (auto* v = dynamic_cast<TTXCustomListViewer*>(w->View().Find(item))) {
            if (popup) *popup = h;
            return v;
        }
    }
    return nullptr;
}

// A point of the list viewer on the screen.
POINT OnList(TTXCustomListViewer& v, int x, int y) {
    // BoundsRect is in the popup's client coordinates, so the offset is added to its corner before
    // converting; OnList(v, 10, 10) is 10 pixels right of and below the list's top-left corner.
    const TPoint p = v.View().Window()->ClientToScreen({v.BoundsRect.Left + x, v.BoundsRect.Top + y});
    return {p.X, p.Y};
}

class TXListWin : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // With menu animation off, a popup is drawn in full at once, so a step that reads its
        // window or takes its picture does not catch it sliding or fading in.
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(FALSE), 0);
        wnd = mosaro::testing::CreateHostWindow("TXListTestHost", "List test", HostProc, 600, 500);
        ASSERT_NE(wnd, nullptr);
        SetForegroundWindow(wnd);
        SetCursorPos(2, 2);  // a popup opened under the pointer selects nothing until it moves
        list = new TTXStringList();
        // Twenty rows, more than the eight the wheel test expects to be visible, so the list has
        // rows to scroll through.
        for (int i = 0; i < 20; ++i) list->Strings.push_back("Picture " + std::to_string(i + 1));
        menu.Items().Add(list);
        auto* after = new TTBItem();
        after->SetCaption("&Close");
        menu.Items().Add(after);
    }
    void TearDown() override {
        DestroyWindow(wnd);
        WindowTest::TearDown();
    }
    void Run(std::vector<std::function<bool()>> steps) {
        steps_.Start(std::move(steps), wnd);
        // PopupEx runs the menu's modal loop and returns only once the menu has closed; the steps
        // started above run inside that loop, and they are stopped after it returns.
        menu.PopupEx(100, 60, true);
        steps_.Stop();
    }
    // Never for ever: given-up steps close the menu.
    mosaro::testing::TTimedSteps steps_{400, [this] {
        PostMessageA(wnd, WM_LBUTTONUP, 0, 0);
        for (int i = 0; i < 3; ++i) PostMessageA(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
    }};
    void Post(UINT msg, POINT screen, WPARAM wParam = 0) {
        // The real pointer is moved to the point so that pointer queries agree with the message,
        // whose position is converted to wnd's client coordinates.
        SetCursorPos(screen.x, screen.y);
        POINT c = screen;
        ScreenToClient(wnd, &c);
        PostMessageA(wnd, msg, wParam, MAKELPARAM(c.x, c.y));
    }

    HWND wnd = nullptr;
    TTBPopupMenu menu;
    TTXStringList* list = nullptr;
};

TEST_F(TXListWin, TheWheelScrollsARowPerNotch) {
    int top = -1;
    Run({
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            if (!v) return false;
            EXPECT_EQ(v->VisibleRows(), 8);
            Post(WM_MOUSEMOVE, OnList(*v, 10, 10));
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            if (!v || v->View().Selected() != v) return false;
            const POINT p = OnList(*v, 10, 10);
            SetCursorPos(p.x, p.y);
            // -240 is two notches down, and the following +60 is half a notch up; the expected top
            // row of 2 shows that the half notch does not scroll back a row.
            PostMessageA(wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(p.x, p.y));
            PostMessageA(wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), MAKELPARAM(p.x, p.y));
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            // Waits until both wheel messages have been handled.
            if (!v || v->TopRow() != 2) return false;
            HWND popup = nullptr;
            ListViewer(list, &popup);
            RECT r;
            GetWindowRect(popup, &r);
            mosaro::testing::WriteScreenShot(r, "themes-list-in-popup");
            top = v->TopRow();
            PostMessageA(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
            return true;
        },
    });
    // The top row is copied out in the step and checked here, after the menu loop has returned.
    EXPECT_EQ(top, 2);
}

TEST_F(TXListWin, DraggingBelowTheListScrollsItOnTheClock) {
    TManualTimerClock clock;
    ScopedTimerBackend timers(clock);
    int topAfterOneStep = -1, topAfterFar = -1;
    Run({
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            if (!v) return false;
            Post(WM_MOUSEMOVE, OnList(*v, 10, 10));
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            if (!v || v->View().Selected() != v) return false;
            Post(WM_LBUTTONDOWN, OnList(*v, 10, 10), MK_LBUTTON);
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            // Waits until the press has selected the first row (index 0).
            if (list->ItemIndex() != 0) return false;
            // Ten pixels below the last row.
            Post(WM_MOUSEMOVE, OnList(*v, 10, v->VisibleRows() * v->RowHeight() + 9), MK_LBUTTON);
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            // Waits until the scroll bar has begun scrolling by itself; nothing moves until the
            // manual clock is advanced.
            if (!v->ScrollBar() || !v->ScrollBar()->AutoScrolling()) return false;
            // One interval on the manual clock gives one step: the top row goes from 0 to 1 while
            // the pointer is close to the list.
            clock.Advance(kTXListAutoScrollInterval);
            topAfterOneStep = v->TopRow();
            Post(WM_MOUSEMOVE, OnList(*v, 10, v->VisibleRows() * v->RowHeight() + 80), MK_LBUTTON);
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            // With the pointer 80 pixels below the list, one interval scrolls 4 rows, so the top
            // row goes from 1 to 5.
            clock.Advance(kTXListAutoScrollInterval);
            topAfterFar = v->TopRow();
            Post(WM_LBUTTONUP, OnList(*v, 10, v->VisibleRows() * v->RowHeight() + 80));
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            // Waits until releasing the button has stopped the scrolling.
            if (v->ScrollBar()->AutoScrolling()) return false;
            HWND popup = nullptr;
            ListViewer(list, &popup);
            RECT r;
            GetWindowRect(popup, &r);
            mosaro::testing::WriteScreenShot(r, "themes-list-scrolled");
            PostMessageA(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
            return true;
        },
    });
    EXPECT_EQ(topAfterOneStep, 1);
    EXPECT_EQ(topAfterFar, 1 + 4);
    // After the button is released, nothing is left scheduled on the clock.
    EXPECT_EQ(clock.ScheduledCount(), 0u);
}

TEST_F(TXListWin, KeysMoveTheSelectionOfTheSelectedList) {
    Run({
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            if (!v) return false;
            PostMessageA(wnd, WM_KEYDOWN, VK_DOWN, 1);  // the list is selected
            return true;
        },
        [&] {
            TTXCustomListViewer* v = ListViewer(list);
            // Waits until Down has selected the list itself.
            if (v->View().Selected() != v) return false;
            // End moves to the last string (index 19), and Prior goes back one page of 8 visible
            // rows, to 11.
            PostMessageA(wnd, WM_KEYDOWN, VK_END, 1);
            PostMessageA(wnd, WM_KEYDOWN, VK_PRIOR, 1);
            return true;
        },
        [&] {
            if (list->ItemIndex() != 11) return false;
            PostMessageA(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
            return true;
        },
    });
    EXPECT_EQ(list->ItemIndex(), 11);
}

}  // namespace
