// A themed menu bar's titles once their menus have closed, on real windows under each theme: the
// menu ended by a command that opens a modal box (chosen with the mouse, or with the keyboard's
// Enter), by a press outside it, or by Esc. However it ended, no title is selected and each title
// shows the pixels it showed before the menu opened. With MOSARO_SHOTS set, the bar is written there
// after each case.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/win32/DibSection.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "tests/themes/win32/ClassicThemedMenus.h"
#include "themes/TXDock.h"
#include "themes/TXItem.h"
#include "themes/TXNexus.h"
#include "themes/TXToolbar.h"
#include "toolbars/win32/TBPopupWindowWin.h"

namespace mosaro {
namespace {

using testing::PumpUntil;

TTBCustomItem* Add(TTBCustomItem& parent, TTBCustomItem* item, const std::string& caption) {
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

void Settle() {
    for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

BOOL CALLBACK CollectPopup(HWND wnd, LPARAM found) {
    if (IsWindowVisible(wnd) && TTBPopupWindowWin::FromHandle(wnd)) ++*reinterpret_cast<int*>(found);
    return TRUE;
}

int VisiblePopups() {
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), CollectPopup, reinterpret_cast<LPARAM>(&n));
    return n;
}

BOOL CALLBACK FindBox(HWND wnd, LPARAM found) {
    char name[16];
    if (IsWindowVisible(wnd) && GetClassNameA(wnd, name, sizeof name) && lstrcmpA(name, "#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND MessageBoxShown() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

// The pointer put at a screen point and the message posted where the pointer's messages go (the
// window holding the mouse, else the one under the point).
void PostMouse(UINT msg, POINT screen) {
    SetCursorPos(screen.x, screen.y);
    HWND target = GetCapture();
    if (!target) target = WindowFromPoint(screen);
    POINT client = screen;
    ScreenToClient(target, &client);
    PostMessageA(target, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(client.x, client.y));
}

void PostKey(HWND wnd, WORD vk) {
    PostMessageA(wnd, WM_KEYDOWN, vk, 1);
    PostMessageA(wnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

// The pixels of a window's client rectangle as the screen shows them.
std::vector<uint32_t> Pixels(HWND wnd, const TRect& r) {
    std::vector<uint32_t> out;
    TDibSection dib;
    if (dib.Create(r.Width(), r.Height()) != TDibSection::Made) return out;
    {
        const TWindowDC dc(wnd, GetDC(wnd));
        BitBlt(dib.DC(), 0, 0, r.Width(), r.Height(), dc.Get(), r.Left, r.Top, SRCCOPY);
    }
    GdiFlush();
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) out.push_back(GetPixel(dib.DC(), x, y));
    return out;
}

class TXMenuTitleWinTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetCursorPos(2, 2);
        themed_.emplace();
        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Menu titles");
        form->SetBounds(100, 100, 0, 0);
        form->SetClientSize(420, 300);
        dock = new TTXDock(form.get());
        dock->SetParent(form.get());
        bar = new TTXToolbar(form.get());
        bar->SetMenuBar(true);
        play = Add(bar->Items(), new TTXSubmenuItem, "&Play");
        Add(*play, new TTXItem, "&New game")->OnClick = [this](TObject*) { ++newGames; };
        Add(*play, new TTXItem, "&Pause");
        help = Add(bar->Items(), new TTXSubmenuItem, "&Help");
        about = Add(*help, new TTXItem, "&About");
        about->OnClick = [this](TObject*) {
            ++abouts;
            MessageBoxA(ControlHandle(*form), "Menu titles", "About", MB_OK);
        };
        bar->SetCurrentDock(dock);
        form->Show();
        SetForegroundWindow(ControlHandle(*form));
        Settle();
    }
    void FreeWindows() override {
        if (bar) bar->View().CloseChildPopups();
        form.reset();
        bar = nullptr;
    }
    void TearDown() override {
        WindowTest::TearDown();
        themed_.reset();
    }

    HWND Bar() { return ControlHandle(*bar); }
    HWND Form() { return ControlHandle(*form); }
    TRect TitleRect(TTBCustomItem* title) { return bar->View().Find(title)->BoundsRect; }
    // An item's middle on the screen, on the bar or in an open popup.
    std::optional<POINT> ShownAt(TTBCustomItem* item) {
        std::vector<TTBView*> views{&bar->View()};
        for (TTBView* v = bar->View().OpenViewerView(); v; v = v->OpenViewerView()) views.push_back(v);
        for (TTBView* view : views) {
            const TTBItemViewer* viewer = view->Find(item);
            if (!viewer || !viewer->Show || !view->Window() || !view->Window()->IsVisible()) continue;
            const TRect& r = viewer->BoundsRect;
            const TPoint p = view->Window()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            return POINT{p.X, p.Y};
        }
        return std::nullopt;
    }
    // A point of the form's client area well below the bar and beside any popup.
    POINT OnTheForm() {
        POINT p{360, 260};
        ClientToScreen(Form(), &p);
        return p;
    }
    // The steps that press a title of the bar (its menu opens) and let go of it.
    std::vector<testing::TTimedSteps::TStep> OpenSteps(TTBCustomItem* title) {
        auto where = std::make_shared<POINT>();
        return {
            [this, title, where] {
                *where = *ShownAt(title);
                PostMouse(WM_MOUSEMOVE, *where);
                return true;
            },
            [where] {
                PostMouse(WM_LBUTTONDOWN, *where);
                return true;
            },
            [this] { return VisiblePopups() == 1; },
            [where] {
                PostMouse(WM_LBUTTONUP, *where);
                return true;
            },
        };
    }
    // Steps that point at an item of the open menu.
    testing::TTimedSteps::TStep PointAt(TTBCustomItem* item) {
        return [this, item] {
            const std::optional<POINT> p = ShownAt(item);
            if (!p || bar->View().OpenViewerView() == nullptr) return false;
            PostMouse(WM_MOUSEMOVE, *p);
            return true;
        };
    }
    // Steps that close the modal box with Enter once it shows.
    std::vector<testing::TTimedSteps::TStep> CloseBoxSteps() {
        return {
            [] {
                HWND box = MessageBoxShown();
                if (!box) return false;
                HWND ok = GetDlgItem(box, IDOK);
                PostKey(ok ? ok : box, VK_RETURN);
                return true;
            },
            [] { return MessageBoxShown() == nullptr; },
        };
    }
    // Runs the steps (from a timer that every loop dispatches) until they are done and the menu
    // loop, its popups and the box are over.
    void Run(std::vector<testing::TTimedSteps::TStep> list) {
        testing::TTimedSteps steps(600, [this] {
            if (HWND box = MessageBoxShown()) PostMessageA(box, WM_COMMAND, IDOK, 0);
            PostKey(Form(), VK_ESCAPE);
        });
        steps.Start(std::move(list));
        EXPECT_TRUE(PumpUntil([&] {
            return steps.Done() && VisiblePopups() == 0 && !(bar->View().State & vsModal) && !MessageBoxShown();
        }));
        steps.Stop();
        Settle();
    }
    // The bar's titles: nothing selected or open, each drawn as before the menu opened.
    void ExpectTitlesNormal(const std::vector<std::vector<uint32_t>>& before, const std::string& what) {
        SCOPED_TRACE(what);
        TTBView& v = bar->View();
        EXPECT_EQ(v.Selected(), nullptr);
        EXPECT_EQ(v.OpenViewer(), nullptr);
        EXPECT_FALSE(v.State & vsModal);
        EXPECT_FALSE(v.State & vsDropDownMenus);
        testing::WriteShot(*bar, ("themes-menu-title-" + what).c_str());
        EXPECT_EQ(Pixels(Bar(), TitleRect(play)), before[0]) << "Play";
        EXPECT_EQ(Pixels(Bar(), TitleRect(help)), before[1]) << "Help";
    }

    std::unique_ptr<TForm> form;
    TTXDock* dock = nullptr;
    TTXToolbar* bar = nullptr;
    TTBCustomItem* play = nullptr;
    TTBCustomItem* help = nullptr;
    TTBCustomItem* about = nullptr;
    int abouts = 0, newGames = 0;

private:
    std::optional<testing::ClassicThemedMenus> themed_;
};

TEST_F(TXMenuTitleWinTest, ATitleIsDrawnNormalOnceItsMenuClosedHoweverItClosed) {
    for (const char* theme : {"Stripes", "OfficeXP", "Default"}) {
        SetCurrentTheme(theme);
        SetCursorPos(OnTheForm().x, OnTheForm().y);
        Settle();
        const std::vector<std::vector<uint32_t>> before{Pixels(Bar(), TitleRect(play)), Pixels(Bar(), TitleRect(help))};
        ASSERT_FALSE(before[0].empty());
        const std::string name = theme;

        // Help > About with the mouse; the box it opens is closed with Enter.
        std::vector<testing::TTimedSteps::TStep> steps = OpenSteps(help);
        steps.push_back(PointAt(about));
        steps.push_back([this] {
            PostMouse(WM_LBUTTONDOWN, *ShownAt(about));
            return true;
        });
        steps.push_back([this] {
            PostMouse(WM_LBUTTONUP, *ShownAt(about));
            return true;
        });
        for (auto& s : CloseBoxSteps()) steps.push_back(s);
        Run(steps);
        EXPECT_EQ(abouts, 1);
        ExpectTitlesNormal(before, name + "-clicked-command");

        // Help, then Down and Enter: About runs from the keyboard.
        steps = OpenSteps(help);
        steps.push_back([this] {
            PostKey(Form(), VK_DOWN);
            return true;
        });
        steps.push_back([this] {
            const TTBView* popup = bar->View().OpenViewerView();
            if (!popup || !popup->Selected()) return false;
            PostKey(Form(), VK_RETURN);
            return true;
        });
        for (auto& s : CloseBoxSteps()) steps.push_back(s);
        Run(steps);
        EXPECT_EQ(abouts, 2);
        ExpectTitlesNormal(before, name + "-keyboard-command");

        // Play, then a press on the form below the menu.
        steps = OpenSteps(play);
        steps.push_back([this] {
            PostMouse(WM_LBUTTONDOWN, OnTheForm());
            return true;
        });
        steps.push_back([this] {
            PostMouse(WM_LBUTTONUP, OnTheForm());
            return true;
        });
        Run(steps);
        EXPECT_EQ(newGames, 0);
        ExpectTitlesNormal(before, name + "-press-outside");

        // Play, the pointer away onto the form, then Esc twice (the menu, then the bar's menu mode).
        steps = OpenSteps(play);
        steps.push_back([this] {
            PostMouse(WM_MOUSEMOVE, OnTheForm());
            return true;
        });
        steps.push_back([this] {
            PostKey(Form(), VK_ESCAPE);
            return true;
        });
        steps.push_back([this] { return VisiblePopups() == 0; });
        steps.push_back([this] {
            PostKey(Form(), VK_ESCAPE);
            return true;
        });
        Run(steps);
        ExpectTitlesNormal(before, name + "-escape");
        abouts = 0;
    }
}

}  // namespace
}  // namespace mosaro
