// The themed extended items in a themed popup menu on real windows: the drop-down opened with F4
// and by a press on its button (F4 closing it again is the native tests' part: once open, the list
// has the keys), the spin edit stepped by Up and Down while editing and by holding
// its button (the repeat on a manual clock), and, with MOSARO_SHOTS set, the popup with an edit,
// a drop-down, a spin edit and a list under each theme (themes-extended-<theme>.bmp) and the spin
// edit being edited (themes-extended-editing.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Timer.h"
#include "tests/support/win32/HostWindow.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "tests/themes/win32/ClassicThemedMenus.h"
#include "themes/TXExtItems.h"
#include "themes/TXItem.h"
#include "themes/TXList.h"
#include "themes/TXMenuAnimation.h"
#include "themes/TXNexus.h"
#include "themes/TXPopup.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "themes/win32/TXPopupWindow.h"
#include "themes/win32/TXStripesTheme.h"
#include "toolbars/win32/TBPopupWindowWin.h"

namespace mosaro {
namespace {

// Every message gets the default handling: the host window only serves as the target that the keys
// and mouse messages below are posted to.
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// Returns the focused window only when it is a visible control whose class name is Edit, ignoring
// case. Otherwise it returns null, which the steps take as the editor not being shown yet and so
// try again.
HWND FocusedEdit() {
    HWND f = GetFocus();
    char name[16] = {};
    if (f && GetClassNameA(f, name, sizeof(name)) && lstrcmpiA(name, "Edit") == 0 && IsWindowVisible(f)) return f;
    return nullptr;
}

// The open popup whose view shows Item, and the viewer.
TTBItemViewer* ShownViewer(TTBCustomItem* item, HWND* window = nullptr) {
    // Walks the top-level windows in z order and skips any that are not a visible popup of the
    // framework. The first popup whose view holds a viewer for Item wins.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        TTBPopupWindowWin* w = TTBPopupWindowWin::FromHandle(h);
        if (!w || !IsWindowVisible(h)) continue;
        if (TTBItemViewer* v = w->View().Find(item)) {
            if (window) *window = h;
            return v;
        }
    }
    return nullptr;
}

class TXExtItemsWin : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Turns the system's menu animation off so the popups can show without a transition for
        // the steps to wait out.
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(FALSE), 0);
        // The themed menus are set up first and, in TearDown, reset last, after the window and the
        // test base are gone.
        themed_.emplace();
        wnd = mosaro::testing::CreateHostWindow("TXExtItemsTestHost", "Extended items", HostProc, 600, 500);
        ASSERT_NE(wnd, nullptr);
        SetForegroundWindow(wnd);
        menu = std::make_unique<TTXPopupMenu>();
        // The items are created with new and added to the menu. The raw pointers are kept only so
        // the steps can find their viewers while the menu lives, and TearDown resets the menu
        // first.
        edit = new TTXEditItem();
        edit->SetEditCaption("&Find");
        edit->SetText("jigsaw");
        menu->Items().Add(edit);
        drop = new TTXDropDownItem();
        drop->SetEditCaption("&Size");
        drop->SetText("Medium");
        for (const char* c : {"Small", "Medium", "Large"}) {
            auto* choice = new TTXItem();
            choice->SetCaption(c);
            drop->Add(choice);
        }
        menu->Items().Add(drop);
        spin = new TTXSpinEditItem();
        spin->SetEditCaption("&Pieces");
        spin->SetMinValue(4);
        spin->SetMaxValue(400);
        // Starts inside 4..400 at 48, so the spin test expects 50 after two steps up and 49 after
        // one step down.
        spin->SetValue(48);
        menu->Items().Add(spin);
        list = new TTXStringList();
        for (int i = 0; i < 12; ++i) list->Strings.push_back("Picture " + std::to_string(i + 1));
        list->SetItemIndex(2);
        menu->Items().Add(list);
    }
    void TearDown() override {
        menu.reset();
        DestroyWindow(wnd);
        WindowTest::TearDown();
        themed_.reset();
    }
    // PopupEx with true does not return until the menu closes. The steps must therefore be started
    // before it and are run while it waits, and Stop ends them once the menu is gone.
    void Run(std::vector<std::function<bool()>> steps) {
        steps_.Start(std::move(steps), wnd);
        menu->PopupEx(80, 60, true);
        steps_.Stop();
    }
    // Never for ever: given-up steps close the edit and the menus.
    mosaro::testing::TTimedSteps steps_{400, [this] {
        if (HWND focus = GetFocus()) PostMessageA(focus, WM_CHAR, 27, 1);
        PostMessageA(wnd, WM_LBUTTONUP, 0, 0);
        for (int i = 0; i < 3; ++i) PostMessageA(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
    }};
    // Keys go to the host window with a repeat count of 1 in lParam.
    void Key(UINT vk) { PostMessageA(wnd, WM_KEYDOWN, vk, 1); }
    // Moves the real cursor as well as posting the point in the host's client coordinates, so code
    // reading either one sees the same place.
    void Post(UINT msg, POINT screen, WPARAM wParam = 0) {
        SetCursorPos(screen.x, screen.y);
        POINT c = screen;
        ScreenToClient(wnd, &c);
        PostMessageA(wnd, msg, wParam, MAKELPARAM(c.x, c.y));
    }
    // Turns a point relative to the viewer into screen coordinates through its view's window. For
    // example, with BoundsRect.Left at 10 and x = 5, the point is 15 in that window's client area.
    static POINT OnViewer(TTBItemViewer& v, int x, int y) {
        const TPoint p = v.View().Window()->ClientToScreen({v.BoundsRect.Left + x, v.BoundsRect.Top + y});
        return {p.X, p.Y};
    }

    HWND wnd = nullptr;
    std::unique_ptr<TTXPopupMenu> menu;
    TTXEditItem* edit = nullptr;
    TTXDropDownItem* drop = nullptr;
    TTXSpinEditItem* spin = nullptr;
    TTXStringList* list = nullptr;

private:
    std::optional<testing::ClassicThemedMenus> themed_;
};

TEST_F(TXExtItemsWin, EachThemeShowsTheItemsInItsPopup) {
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SetCurrentTheme(theme);
        Run({
            [&] {
                HWND popup = nullptr;
                // The first step keeps failing until the spin viewer is found, that is, until the
                // popup is on screen.
                TTBItemViewer* v = ShownViewer(spin, &popup);
                if (!v) return false;
                // Nothing is selected when the popup opens, so one Down reaches the first item.
                Key(VK_DOWN);  // the edit item selected
                return true;
            },
            [&] {
                HWND popup = nullptr;
                TTBItemViewer* v = ShownViewer(edit, &popup);
                // Waits until the selection has caught up before checking that each item got its
                // themed viewer class.
                if (!v || v->View().Selected() != v) return false;
                EXPECT_NE(dynamic_cast<TTXEditItemViewer*>(v), nullptr);
                EXPECT_NE(dynamic_cast<TTXDropDownItemViewer*>(ShownViewer(drop)), nullptr);
                EXPECT_NE(dynamic_cast<TTXSpinEditViewer*>(ShownViewer(spin)), nullptr);
                EXPECT_NE(dynamic_cast<TTXCustomListViewer*>(ShownViewer(list)), nullptr);
                RECT r;
                GetWindowRect(popup, &r);
                testing::WriteScreenShot(r, (std::string("themes-extended-") + theme).c_str());
                // Escape closes the menu, which ends Run for this theme.
                Key(VK_ESCAPE);
                return true;
            },
        });
    }
}

TEST_F(TXExtItemsWin, TheDropDownOpensWithF4AndByItsButton) {
    bool byKey = false, closed = false, byMouse = false;
    Run({
        [&] {
            if (!ShownViewer(drop)) return false;
            Key(VK_DOWN);
            // The first Down selects the edit item and the second selects the drop-down.
            Key(VK_DOWN);  // the drop-down
            return true;
        },
        [&] {
            TTBItemViewer* v = ShownViewer(drop);
            // A step returning false is tried again later, so this waits for the selection before
            // F4 is sent.
            if (v->View().Selected() != v) return false;
            Key(VK_F4);
            return true;
        },
        [&] {
            TTBItemViewer* v = ShownViewer(drop);
            if (v->View().OpenViewer() != v) return false;
            // The drop-down's list counts as open by key only if a popup now shows its first
            // choice.
            byKey = ShownViewer(drop->Items(0)) != nullptr;
            Key(VK_ESCAPE);  // the open list has the keys now: Escape closes it
            return true;
        },
        [&] {
            TTBItemViewer* v = ShownViewer(drop);
            // Waits until Escape has closed the list but left the menu open.
            if (v->View().OpenViewer() != nullptr) return false;
            closed = true;
            auto* d = dynamic_cast<TTXDropDownItemViewer*>(v);
            const TRect b = d->ButtonRect();
            // Aims at the button's centre in the viewer's coordinates. A ButtonRect of {100, 2,
            // 116, 20} gives (108, 11), and OnViewer then adds the viewer's bounds.
            const POINT p = OnViewer(*d, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
            // The move comes first so the press lands on a button that is already under the
            // cursor.
            Post(WM_MOUSEMOVE, p);
            Post(WM_LBUTTONDOWN, p, MK_LBUTTON);
            Post(WM_LBUTTONUP, p);
            return true;
        },
        [&] {
            TTBItemViewer* v = ShownViewer(drop);
            if (v->View().OpenViewer() != v) return false;
            byMouse = true;
            return true;
        },
        // The picture waits until both windows are painted and the screen has had a few ticks to
        // show it.
        [&, settled = 0]() mutable {
            HWND popup = nullptr;
            HWND parent = nullptr;
            if (!ShownViewer(drop->Items(0), &popup) || !ShownViewer(drop, &parent)) return false;
            UpdateWindow(parent);
            UpdateWindow(popup);
            GdiFlush();
            if (++settled < 3) return false;
            RECT r, q;
            GetWindowRect(parent, &r);
            GetWindowRect(popup, &q);
            // The shot covers the menu and the open list together.
            UnionRect(&r, &r, &q);
            testing::WriteScreenShot(r, "themes-extended-dropdown-open");
            Key(VK_ESCAPE);
            // The first Escape closes the list and the second closes the menu.
            Key(VK_ESCAPE);
            return true;
        },
    });
    EXPECT_TRUE(byKey);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(byMouse);
}

TEST_F(TXExtItemsWin, TheSpinStepsByKeysWhileEditingAndByItsHeldButton) {
    TManualTimerClock clock;
    // While this is in scope, timers run on the manual clock, so the button's repeat advances only
    // through clock.Advance.
    ScopedTimerBackend timers(clock);
    std::string afterUp, afterDown;
    Run({
        [&] {
            if (!ShownViewer(spin)) return false;
            Key(VK_DOWN);
            Key(VK_DOWN);
            // Three Downs reach the third item: the edit, then the drop-down, then the spin edit.
            Key(VK_DOWN);  // the spin edit
            return true;
        },
        [&] {
            TTBItemViewer* v = ShownViewer(spin);
            if (v->View().Selected() != v) return false;
            Key(VK_RETURN);  // edit it
            return true;
        },
        [&] {
            HWND control = FocusedEdit();
            if (!control) return false;
            // The edit control has the focus, so the keys are posted to it rather than to the
            // host.
            PostMessageA(control, WM_KEYDOWN, VK_UP, 1);
            PostMessageA(control, WM_KEYDOWN, VK_UP, 1);
            return true;
        },
        [&] {
            HWND control = FocusedEdit();
            char text[32] = {};
            GetWindowTextA(control, text, sizeof(text));
            // Waits until both steps have been applied: 48 + 2 = 50.
            if (std::string(text) != "50") return false;
            afterUp = text;
            // The control stands inside the theme's frame around the field.
            auto* v = dynamic_cast<TTXSpinEditViewer*>(ShownViewer(spin));
            RECT placed;
            GetWindowRect(control, &placed);
            // Converts the control's screen rectangle to its parent's client coordinates, the
            // space in which it is compared with FrameRect.
            MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&placed), 2);
            const TRect frame = v->FrameRect();
            // The control must stay inside the frame's border. With frame.Left 40 and a width of
            // 1, placed.left must be at least 41.
            const int width = CurrentTheme().GetIntegerMetrics(tmEditFrameWidth);
            EXPECT_GE(placed.left, frame.Left + width);
            EXPECT_GE(placed.top, frame.Top + width);
            EXPECT_LE(placed.right, frame.Right - width);
            EXPECT_LE(placed.bottom, frame.Bottom - width);
            RECT shot;
            GetWindowRect(GetParent(control), &shot);
            testing::WriteScreenShot(shot, "themes-extended-editing");
            PostMessageA(control, WM_KEYDOWN, VK_DOWN, 1);
            return true;
        },
        [&] {
            HWND control = FocusedEdit();
            char text[32] = {};
            GetWindowTextA(control, text, sizeof(text));
            if (std::string(text) != "49") return false;
            afterDown = text;
            // Return as a character accepts the edit, and the menu closes, which ends this Run.
            PostMessageA(control, WM_CHAR, VK_RETURN, 1);  // accepted: the menu closes
            return true;
        },
    });
    // After the menu has closed, no edit control keeps the focus, and the value committed is the
    // one edited.
    EXPECT_EQ(FocusedEdit(), nullptr);
    EXPECT_EQ(afterUp, "50");
    EXPECT_EQ(afterDown, "49");
    EXPECT_EQ(spin->Value(), 49);
    // Holding the upper half of the button: a step, then one after 400 ms and every 100 ms.
    double afterPress = 0, afterHold = 0, afterRelease = 0;
    Run({
        [&] {
            auto* v = dynamic_cast<TTXSpinEditViewer*>(ShownViewer(spin));
            if (!v) return false;
            const TRect b = v->ButtonRect();
            // Two pixels below the button's top is inside its upper half.
            const POINT p = OnViewer(*v, (b.Left + b.Right) / 2, b.Top + 2);
            Post(WM_MOUSEMOVE, p);
            Post(WM_LBUTTONDOWN, p, MK_LBUTTON);
            return true;
        },
        [&] {
            auto* v = dynamic_cast<TTXSpinEditViewer*>(ShownViewer(spin));
            // Waits until the viewer reports state 1 for the press, then reads the value after the
            // first step: 49 + 1 = 50.
            if (v->ButtonState() != 1) return false;
            afterPress = spin->Value();
            // After 700 ms, one step fires at 400 ms and three more at 500, 600 and 700 ms: 50 + 4
            // = 54.
            clock.Advance(400 + 300);
            afterHold = spin->Value();
            const TRect b = v->ButtonRect();
            Post(WM_LBUTTONUP, OnViewer(*v, (b.Left + b.Right) / 2, b.Top + 2));
            return true;
        },
        [&] {
            auto* v = dynamic_cast<TTXSpinEditViewer*>(ShownViewer(spin));
            // Once the release has been taken, state is 0 again.
            if (v->ButtonState() != 0) return false;
            // A further second on the clock must add nothing, so the value stays 54.
            clock.Advance(1000);
            afterRelease = spin->Value();
            // Escape closes the menu and ends the second Run.
            Key(VK_ESCAPE);
            return true;
        },
    });
    EXPECT_EQ(afterPress, 50);
    EXPECT_EQ(afterHold, 54);
    EXPECT_EQ(afterRelease, 54);
}

}  // namespace
}  // namespace mosaro
