// Edit items on real windows: an edit item in a toolbar (started by a click) and in a popup menu
// (started by the keyboard). Enter accepts, Escape restores, Tab moves on, a refused text keeps
// the old one, a quit message inside the edit's loop is posted again, and the loop sleeps while
// nothing happens. Steps run from a thread timer while the loops run.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/ScopeExit.h"
#include "classlib/WindowSystem.h"
#include "classlib/Forms.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/ForwardingWindowSystem.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/TBEditItem.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/Toolbar.h"
#include "toolbars/win32/TBPopupWindowWin.h"

using namespace mosaro;

namespace {

// The window system in use, with its waits for the next message counted (the loops that sleep
// while their queue is empty ask it to wait). Every other call goes on to the one it replaced.
class WaitCountingSystem final : public mosaro::testing::ForwardingWindowSystem {
public:
    int waits = 0;

    void WaitMessage() override {
        ++waits;
        Inner().WaitMessage();
    }
};

// A 10 ms thread timer watching the edit's loop while the steps are suspended: the steps go on
// once the loop has waited for messages kWaits times, or after kWatchTicks ticks when it has not.
constexpr int kWaits = 5;
constexpr int kWatchTicks = 200;
mosaro::testing::TTimedSteps* g_waiting = nullptr;
WaitCountingSystem* g_counting = nullptr;
int g_watchTicks = 0;
VOID CALLBACK Watch(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_counting->waits < kWaits && ++g_watchTicks < kWatchTicks) return;
    KillTimer(nullptr, id);
    g_waiting->Resume();
}

// The edit control holding the focus, or nil.
HWND FocusedEdit() {
    HWND f = GetFocus();
    char name[16] = {};
    if (f && GetClassNameA(f, name, sizeof(name)) && lstrcmpiA(name, "Edit") == 0 && IsWindowVisible(f)) return f;
    return nullptr;
}

void Type(HWND edit, const std::string& text) {
    for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

class TBEditItemWin : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(FALSE), 0);
        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Edit items");
        form->SetBounds(60, 60, 0, 0);
        form->SetClientSize(420, 200);
        auto* dock = new TTBDock(form.get());
        dock->SetParent(form.get());
        bar = new TTBCustomToolbar(form.get());
        edit = new TTBEditItem();
        edit->SetEditWidth(120);
        edit->SetText("old");
        bar->Items().Add(edit);
        next = new TTBItem();
        next->SetCaption("&Next");
        bar->Items().Add(next);
        bar->SetCurrentDock(dock);
        play = new TCustomControl(form.get());
        play->SetAlign(alClient);
        play->SetParent(form.get());
        form->Show();
        SetForegroundWindow(ControlHandle(*form));
        play->SetFocus();
        Application().ProcessMessages();

        menuEdit = new TTBEditItem();
        menuEdit->SetEditCaption("&Find");
        menuEdit->SetText("menu");
        popup.Items().Add(menuEdit);
        menuNext = new TTBItem();
        menuNext->SetCaption("&After");
        popup.Items().Add(menuNext);
    }
    void FreeWindows() override { form.reset(); }

    void StartSteps(std::vector<std::function<bool()>> steps) {
        steps_.Start(std::move(steps));
    }
    void StopSteps() { steps_.Stop(); }
    // Clicks the toolbar's edit box and runs Steps until they are done and the toolbar's loop is
    // over.
    // Clicks at Dx pixels from the box's centre (two clicks at one place would be a double click).
    void ClickTheBox(int dx = 0) {
        const TRect& r = bar->View().Find(edit)->BoundsRect;
        POINT p{(r.Left + r.Right) / 2 + dx, (r.Top + r.Bottom) / 2};
        ClientToScreen(ControlHandle(*bar), &p);
        mosaro::testing::MoveTo(p);
        mosaro::testing::Press();
        mosaro::testing::Release();
    }
    void EditInToolbar(std::vector<std::function<bool()>> steps, int dx = 0) {
        StartSteps(std::move(steps));
        ClickTheBox(dx);
        const TTBView& view = bar->View();
        mosaro::testing::PumpUntil([&] { return steps_.Done() && !(view.State & vsModal); });
        StopSteps();
    }
    // Opens the popup menu, selects its edit item by the keyboard and starts the edit, then runs
    // Steps; returns the clicked item.
    TTBCustomItem* EditInPopup(std::vector<std::function<bool()>> steps) {
        steps.insert(steps.begin(), {[&] {
                                         PostMessageA(ControlHandle(*play), WM_KEYDOWN, VK_DOWN, 1);
                                         PostMessageA(ControlHandle(*play), WM_KEYDOWN, VK_RETURN, 1);
                                         return true;
                                     }});
        StartSteps(std::move(steps));
        TTBCustomItem* clicked = popup.PopupEx(150, 150, true);
        StopSteps();
        return clicked;
    }

    std::unique_ptr<TForm> form;
    TTBCustomToolbar* bar = nullptr;
    TTBEditItem* edit = nullptr;
    TTBCustomItem* next = nullptr;
    TCustomControl* play = nullptr;
    TTBPopupMenu popup;
    TTBEditItem* menuEdit = nullptr;
    TTBCustomItem* menuNext = nullptr;
    // Never for ever: given-up steps close the edit and the menu.
    mosaro::testing::TTimedSteps steps_{500, [] {
        if (HWND focus = GetFocus()) PostMessageA(focus, WM_CHAR, 27, 1);
        for (int i = 0; i < 3; ++i) PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    }};
};

// Over the toolbar's edit box the window answers with the text-insertion pointer; over a plain
// item it leaves the pointer to the window's class.
TEST_F(TBEditItemWin, TheToolbarShowsTheTextPointerOverTheBox) {
    HWND wnd = ControlHandle(*bar);
    const auto pointerOver = [&](TTBCustomItem* item) {
        const TRect& r = bar->View().Find(item)->BoundsRect;
        POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        ClientToScreen(wnd, &p);
        mosaro::testing::MoveTo(p);
        SetCursor(nullptr);
        SendMessageA(wnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    const HCURSOR beam = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    EXPECT_EQ(pointerOver(edit), beam);
    EXPECT_NE(pointerOver(next), beam);
    edit->SetEnabled(false);
    EXPECT_NE(pointerOver(edit), beam);
}

TEST_F(TBEditItemWin, InAToolbarEnterAcceptsTheTypedText) {
    HWND control = nullptr;
    EditInToolbar({
        [&] {
            control = FocusedEdit();
            if (!control) return false;
            // The box's text, all of it selected.
            DWORD start = 1, end = 0;
            SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, 3u);
            EXPECT_EQ(GetParent(control), ControlHandle(*bar));
            Type(control, "new text");
            return true;
        },
        [&] {
            RECT r;
            GetWindowRect(ControlHandle(*bar), &r);
            mosaro::testing::WriteScreenShot(r, "toolbars-edit-in-toolbar");
            Type(control, "\r");
            return true;
        },
    });
    EXPECT_EQ(edit->Text(), "new text");
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(play->Focused());
}

TEST_F(TBEditItemWin, InAToolbarEscapeRestoresAndARefusalKeepsTheOldText) {
    EditInToolbar({[&] {
        HWND control = FocusedEdit();
        if (!control) return false;
        Type(control, "typed");
        Type(control, "\x1b");
        return true;
    }});
    EXPECT_EQ(edit->Text(), "old");
    int asked = 0;
    edit->OnAcceptText = [&](TObject*, std::string& text, bool& accept) {
        ++asked;
        EXPECT_EQ(text, "refused");
        accept = false;
    };
    EditInToolbar({[&] {
        HWND control = FocusedEdit();
        if (!control) return false;
        Type(control, "refused\r");
        return true;
    }},
                  30);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(edit->Text(), "old");
}

// While nothing comes, the loop waits for the next message instead of asking again and again: a
// watching timer is all that arrives, and each of its ticks finds the loop asleep.
TEST_F(TBEditItemWin, InAToolbarTheLoopSleepsWhileNothingHappens) {
    WaitCountingSystem counting;
    bool installed = false;
    const ScopeExit uninstall([&] {
        if (installed) SetWindowSystem(&counting.Inner());
    });
    HWND control = nullptr;
    int waits = 0;
    EditInToolbar({
        [&] {
            control = FocusedEdit();
            if (!control) return false;
            // Nothing but the watching timer for a while: the step timer stops too.
            steps_.Suspend();
            g_waiting = &steps_;
            g_counting = &counting;
            g_watchTicks = 0;
            SetWindowSystem(&counting);
            installed = true;
            SetTimer(nullptr, 0, 10, Watch);
            return true;
        },
        [&] {
            SetWindowSystem(&counting.Inner());
            installed = false;
            waits = counting.waits;
            Type(control, "\x1b");
            return true;
        },
    });
    EXPECT_GE(waits, kWaits) << "the edit loop spins (" << g_watchTicks << " ticks watched)";
}

TEST_F(TBEditItemWin, AQuitMessageInsideTheEditEndsItAndIsPostedAgain) {
    StartSteps({[&] {
        HWND control = FocusedEdit();
        if (!control) return false;
        Type(control, "lost");
        PostQuitMessage(7);
        return true;
    }});
    ClickTheBox();
    // The test's own loop, which sees the quit message come back out of the loops.
    bool quit = false;
    WPARAM code = 0;
    for (int round = 0; round < 250 && !quit; ++round) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                quit = true;
                code = m.wParam;
                break;
            }
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (!quit) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    StopSteps();
    EXPECT_TRUE(quit);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(edit->Text(), "old");
    EXPECT_FALSE(bar->View().State & vsModal);
    EXPECT_EQ(FocusedEdit(), nullptr);
}

TEST_F(TBEditItemWin, InAPopupEnterAcceptsAndClosesTheMenu) {
    TTBCustomItem* clicked = EditInPopup({
        [&] {
            HWND control = FocusedEdit();
            if (!control) return false;
            RECT r;
            GetWindowRect(GetParent(control), &r);
            mosaro::testing::WriteScreenShot(r, "toolbars-edit-in-popup");
            Type(control, "found\r");
            return true;
        },
    });
    EXPECT_EQ(clicked, nullptr);
    EXPECT_EQ(menuEdit->Text(), "found");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TBEditItemWin, InAPopupTabMovesOnAndEscapeLeavesTheMenuOpen) {
    bool movedOn = false, stillOpen = false;
    TTBCustomItem* clicked = EditInPopup({
        [&] {
            HWND control = FocusedEdit();
            if (!control) return false;
            Type(control, "tabbed\t");
            return true;
        },
        [&] {
            if (FocusedEdit()) return false;
            TTBPopupWindowWin* w = nullptr;
            for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
                if ((w = TTBPopupWindowWin::FromHandle(h)) != nullptr && IsWindowVisible(h)) break;
            if (!w) return false;
            movedOn = w->View().Selected() && &w->View().Selected()->Item() == menuNext;
            // Back to the edit, and out of it with Escape.
            PostMessageA(ControlHandle(*play), WM_KEYDOWN, VK_UP, 1);
            PostMessageA(ControlHandle(*play), WM_KEYDOWN, VK_RETURN, 1);
            return true;
        },
        [&] {
            HWND control = FocusedEdit();
            if (!control) return false;
            Type(control, "dropped\x1b");
            return true;
        },
        [&] {
            if (FocusedEdit()) return false;
            stillOpen = GetCapture() != nullptr;
            PostMessageA(ControlHandle(*play), WM_KEYDOWN, VK_ESCAPE, 1);
            return true;
        },
    });
    EXPECT_EQ(clicked, nullptr);
    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(menuEdit->Text(), "tabbed");
}

}  // namespace
