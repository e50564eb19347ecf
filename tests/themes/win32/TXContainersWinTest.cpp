// The themed containers on real windows under each theme: a form with a top dock holding a menu
// bar, a toolbar straight on the form, and the menu bar's first menu open with its submenu. Probes
// at known points (backgrounds, popup frames, the line joining an open menu-bar item to its popup
// under "OfficeXP", a narrow toolbar's chevron, a floating frame, a tall popup's scroll bands)
// against what the theme paints for the same arguments; shadows checked through their model and
// their windows (Xvfb shows no alpha); a theme switch repaints; printing a window gives what the
// screen shows. With MOSARO_SHOTS set, each theme's menu bar with its open menus, a floating
// toolbar, a toolbar with its chevron and a tall popup's foot are written there as
// themes-containers-<theme>.bmp, themes-floating-<theme>.bmp, themes-chevron-<theme>.bmp and
// themes-scroll-<theme>.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/win32/DibSection.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/WindowTest.h"
#include "tests/themes/win32/ClassicThemedMenus.h"
#include "themes/TXContainer.h"
#include "themes/TXDock.h"
#include "themes/TXFloatingWindow.h"
#include "themes/TXItem.h"
#include "themes/TXItemViewer.h"
#include "themes/TXMenuAnimation.h"
#include "themes/TXNexus.h"
#include "themes/TXPopup.h"
#include "themes/TXShadowModel.h"
#include "themes/TXTheme.h"
#include "themes/TXThemeGeometry.h"
#include "themes/TXThemeManager.h"
#include "themes/TXToolbar.h"
#include "themes/win32/TXContainerPaint.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "themes/win32/TXPopupWindow.h"
#include "themes/win32/TXStripesTheme.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/TBSettings.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBPopupWindowWin.h"

namespace mosaro {
namespace {

using testing::PumpUntil;

// A list item: a submenu holding only one opens a list popup.
class TListItem : public TTXItem {
public:
    bool IsListItem() const override { return true; }
};

TTBCustomItem* Add(TTBCustomItem& parent, TTBCustomItem* item, const std::string& caption) {
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

// What Paint leaves at (X, Y) of a W x H picture (COLORREF).
template <typename Paint>
COLORREF Painted(int w, int h, int x, int y, Paint&& paint) {
    TDibSection dib;
    if (dib.Create(w, h) != TDibSection::Made) return CLR_INVALID;
    {
        TTBCanvas canvas(dib.DC());
        paint(canvas);
    }
    GdiFlush();
    return GetPixel(dib.DC(), x, y);
}

COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

// Runs what the queue holds now (paints and posted notices included).
void Settle() {
    for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

TRect WindowRect(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return ToTRect(r);
}

class TXContainersWinTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetCursorPos(2, 2);  // nothing under the pointer
        themed_.emplace();

        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Themed containers");
        form->SetBounds(100, 100, 0, 0);
        form->SetClientSize(420, 300);
        form->SetColor(0x0080C0A0);
        dock = new TTXDock(form.get());
        dock->SetParent(form.get());
        bar = new TTXToolbar(form.get());
        bar->SetMenuBar(true);
        file = Add(bar->Items(), new TTXSubmenuItem, "&File");
        Add(*file, new TTXItem, "&New");
        open = Add(*file, new TTXSubmenuItem, "&Open");
        Add(*open, new TTXItem, "Recent &one");
        Add(*open, new TTXItem, "Recent &two");
        file->Add(new TTXSeparatorItem);
        Add(*file, new TTXItem, "&Checked")->SetChecked(true);
        Add(*file, new TTXItem, "&Disabled")->SetEnabled(false);
        list = Add(*file, new TTXSubmenuItem, "&List");
        list->Add(new TListItem);
        list->Items(0)->SetCaption("Entry");
        Add(bar->Items(), new TTXSubmenuItem, "&Edit");
        Add(bar->Items(), new TTXSubmenuItem, "&View");
        bar->SetCurrentDock(dock);
        plain = new TTXToolbar(form.get());
        plain->SetAutoResize(false);
        plain->SetParent(form.get());
        plain->SetBounds(20, 200, 200, 30);
        Add(plain->Items(), new TTXItem, "Tool");
        form->Show();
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

    // Opens File, then Open (or List) inside it, and waits until both are shown and painted.
    void OpenMenus(TTBCustomItem* inner) {
        TTBView& v = bar->View();
        v.SetSelected(v.Find(file));
        ASSERT_TRUE(v.OpenChildPopup(false));
        filePopup = dynamic_cast<TTXPopupWindow*>(v.OpenViewerWindow());
        ASSERT_NE(filePopup, nullptr);
        TTBView* pv = v.OpenViewerView();
        pv->SetSelected(pv->Find(inner));
        ASSERT_TRUE(pv->OpenChildPopup(false));
        innerPopup = dynamic_cast<TTXPopupWindow*>(pv->OpenViewerWindow());
        ASSERT_NE(innerPopup, nullptr);
        ASSERT_TRUE(PumpUntil([this] {
            return IsWindowVisible(filePopup->Wnd()) && IsWindowVisible(innerPopup->Wnd()) &&
                   (CurrentTheme().GetPopupShadowType() < pstDrawnExcludeParent || filePopup->Shadow());
        }));
        Settle();
    }
    // A toolbar of one item, floated from the dock in "OfficeXP"; Frame is its floating frame.
    void FloatTools(TTXToolbar*& tools, TTXFloatingWindowParent*& frame) {
        tools = new TTXToolbar(form.get());
        tools->SetCaption("Tools");
        Add(tools->Items(), new TTXItem, "Tool");
        tools->SetCurrentDock(dock);
        SetCurrentTheme("OfficeXP");
        tools->Float();
        Settle();
        frame = dynamic_cast<TTXFloatingWindowParent*>(tools->FloatParent());
        ASSERT_NE(frame, nullptr);
    }
    TRect ItemScreenRect(TTBView& view, TTBCustomItem* item) {
        TTBItemViewer* v = view.Find(item);
        const TPoint tl = view.Window()->ClientToScreen({v->BoundsRect.Left, v->BoundsRect.Top});
        return {tl.X, tl.Y, tl.X + v->BoundsRect.Width(), tl.Y + v->BoundsRect.Height()};
    }
    void Shot(const std::string& theme) {
        const TRect f = ScreenBounds(*form);
        RECT r{f.Left, f.Top, f.Right + 160, f.Bottom};
        testing::WriteScreenShot(r, ("themes-containers-" + theme).c_str());
    }
    // The menu bar's background at a client point of its far end, as the theme paints it: on its
    // own, or (with Under) over a background of that colour already painted.
    void ExpectBarBackground(std::optional<TColor> under = std::nullopt) {
        HWND wnd = ControlHandle(*bar);
        RECT c;
        GetClientRect(wnd, &c);
        // Five rows, as "Stripes" paints its rows in fives.
        for (int y = 0; y < 5 && y < c.bottom; ++y) {
            POINT p{c.right - 6, y};
            const COLORREF expected = Painted(c.right, c.bottom, p.x, p.y, [&](TTBCanvas& canvas) {
                if (under) {
                    canvas.SetBrushColor(TXColorRef(*under));
                    canvas.FillRect(c);
                    canvas.SetBrushClear();
                }
                CurrentTheme().PaintBackgnd(canvas, {}, ToTRect(c), ToTRect(c), bar->EffectiveColor(),
                                            under.has_value(), bar->ViewType());
            });
            ClientToScreen(wnd, &p);
            EXPECT_EQ(ScreenPixel(p.x, p.y), expected) << GetCurrentTheme() << " row " << y;
        }
    }

    std::unique_ptr<TForm> form;
    TTXDock* dock = nullptr;
    TTXToolbar* bar = nullptr;
    TTXToolbar* plain = nullptr;
    TTBCustomItem* file = nullptr;
    TTBCustomItem* open = nullptr;
    TTBCustomItem* list = nullptr;
    TTXPopupWindow* filePopup = nullptr;
    TTXPopupWindow* innerPopup = nullptr;

private:
    std::optional<testing::ClassicThemedMenus> themed_;
};

TEST_F(TXContainersWinTest, AToolbarStraightOnTheFormShowsTheFormsColour) {
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SetCurrentTheme(theme);
        Settle();
        HWND wnd = ControlHandle(*plain);
        RECT c;
        GetClientRect(wnd, &c);
        // Past its item, the bar shows the form.
        const TRect item = plain->View().Viewers(0)->BoundsRect;
        ASSERT_LT(item.Right + 4, c.right);
        POINT p{(item.Right + c.right) / 2, c.bottom / 2};
        ClientToScreen(wnd, &p);
        EXPECT_EQ(ScreenPixel(p.x, p.y), TXColorRef(form->Color())) << theme;
        EXPECT_EQ(plain->EffectiveColor(), form->Color());
    }
}

// A parent that paints a background of its own: red left of x = 100, blue from there (its client
// coordinates), whether erased or asked to print its client area.
class TPatternParent : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        if (Msg != WM_ERASEBKGND && Msg != WM_PRINTCLIENT) return TWinControl::WndProc(Msg, WParam, LParam, Result);
        HDC dc = reinterpret_cast<HDC>(WParam);
        RECT c;
        GetClientRect(ControlHandle(*this), &c);
        const TGdiBrush red(CreateSolidBrush(RGB(0xFF, 0, 0))), blue(CreateSolidBrush(RGB(0, 0, 0xFF)));
        const RECT left{0, 0, 100, c.bottom}, right{100, 0, c.right, c.bottom};
        FillRect(dc, &left, red.Get());
        FillRect(dc, &right, blue.Get());
        Result = 1;
        return true;
    }
};

// What DrawParentBackground leaves in a 40 x 20 picture of Control's client area.
std::vector<COLORREF> ParentBackground(TControl& control) {
    std::vector<COLORREF> row;
    TDibSection dib;
    if (dib.Create(40, 20) != TDibSection::Made) return row;
    DrawParentBackground(control, dib.DC(), {0, 0, 40, 20});
    GdiFlush();
    for (int x = 0; x < 40; ++x) row.push_back(GetPixel(dib.DC(), x, 10));
    return row;
}

// Under visual styles a parent that is not a form paints what lies under its child itself, lined
// up with the child; without them, and for a form, the parent's colour fills it.
TEST_F(TXContainersWinTest, AParentThatPaintsItselfShowsItsOwnBackgroundUnderVisualStyles) {
    auto* panel = new TPatternParent(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 60, 200, 60);
    panel->SetColor(0x00336699);
    panel->HandleNeeded();
    auto* child = new TWinControl(form.get());
    child->SetParent(panel);
    child->SetBounds(90, 10, 40, 20);  // across the parent's red-blue edge at x = 100
    child->HandleNeeded();
    auto* onForm = new TWinControl(form.get());
    onForm->SetParent(form.get());
    onForm->SetBounds(250, 60, 40, 20);
    onForm->HandleNeeded();
    Settle();

    std::vector<COLORREF> row = ParentBackground(*child);
    ASSERT_EQ(row.size(), 40u);
    for (COLORREF c : row) EXPECT_EQ(c, TXColorRef(panel->Color()));  // classic: the parent's colour

    SetThemeSysParam(2, 0);
    if (!ThemeSysParams().VisualStylesActive) GTEST_SKIP() << "no visual styles here";
    row = ParentBackground(*child);
    ASSERT_EQ(row.size(), 40u);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(row[static_cast<size_t>(x)], x < 10 ? RGB(0xFF, 0, 0) : RGB(0, 0, 0xFF)) << x;
    row = ParentBackground(*onForm);
    ASSERT_EQ(row.size(), 40u);
    for (COLORREF c : row) EXPECT_EQ(c, TXColorRef(form->Color()));  // a form: its colour
}

// With its parent's background showing, a dock that is resized leaves the menu bar's items as
// they are on the screen: only what lies around them is to repaint.
TEST_F(TXContainersWinTest, AResizedDockRepaintsOnlyAroundTheToolbarsItems) {
    dock->SetUseParentBackground(true);
    Settle();
    HWND wnd = ControlHandle(*bar);
    ValidateRect(wnd, nullptr);
    form->SetClientSize(380, 300);  // the dock follows the form's width
    ASSERT_EQ(dock->Width(), 380);
    TGdiRegion update(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetUpdateRgn(wnd, update.Get(), FALSE), ERROR);
    RECT c;
    GetClientRect(wnd, &c);
    TTBView& v = bar->View();
    for (int i = 0; i < 3; ++i) {
        const TRect r = v.Find(bar->Items().Items(i))->BoundsRect;
        EXPECT_FALSE(PtInRegion(update.Get(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)) << i;
    }
    const TRect last = v.Find(bar->Items().Items(2))->BoundsRect;
    ASSERT_LT(last.Right + 4, c.right);
    EXPECT_TRUE(PtInRegion(update.Get(), (last.Right + c.right) / 2, c.bottom / 2));
    // once painted, the gap shows the form through the dock
    Settle();
    POINT p{c.right - 6, c.bottom / 2};
    ClientToScreen(wnd, &p);
    EXPECT_EQ(ScreenPixel(p.x, p.y), TXColorRef(form->Color()));
}

// The docked menu bar's border shows what lies under it: the dock's own colour, or the form's
// background through a dock that paints its parent's. "Default" and "Stripes" fill the border
// with that (their toolbar colour is the button face, neither of these); "OfficeXP" keeps it in
// the one-pixel ring outside its rounded body.
TEST_F(TXContainersWinTest, ADockedToolbarsBorderShowsTheDocksColourOrBackground) {
    const struct {
        const char* Theme;
        int FromRight;  // the border pixel looked at, left of the window's right edge
    } themes[] = {{"Default", 2}, {"Stripes", 2}, {"OfficeXP", 1}};
    const TColor dockColour = 0x00406080;
    for (const auto& t : themes) {
        SetCurrentTheme(t.Theme);
        for (bool parentBackground : {false, true}) {
            dock->SetColor(parentBackground ? clNone : dockColour);
            dock->SetUseParentBackground(parentBackground);
            RedrawWindow(ControlHandle(*bar), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
            Settle();
            ASSERT_EQ(bar->BorderStyle(), bsSingle);
            ASSERT_NE(bar->EffectiveColor(), parentBackground ? form->Color() : dockColour);
            const TRect w = WindowRect(ControlHandle(*bar));
            EXPECT_EQ(ScreenPixel(w.Right - t.FromRight, (w.Top + w.Bottom) / 2),
                      TXColorRef(parentBackground ? form->Color() : dockColour))
                << t.Theme << (parentBackground ? " over the parent's background" : " on the dock's colour");
        }
        if (std::string(t.Theme) == "Stripes") {
            const TRect f = ScreenBounds(*form);
            testing::WriteScreenShot(RECT{f.Left, f.Top, f.Right, f.Top + 80}, "themes-docked-border-stripes");
        }
    }
}

// A dock's background reaches its toolbars only while BackgroundOnToolbars holds: kept to the
// dock, the menu bar's border takes the dock's colour and its client area the theme's own
// background, as on a dock without one ("OfficeXP" gives its toolbars their own colour either way).
TEST_F(TXContainersWinTest, ADocksBackgroundKeptFromItsToolbarsShowsOnlyBesideThem) {
    const struct {
        const char* Theme;
        int FromRight;  // the border pixel looked at, left of the window's right edge
        bool ClientOwnColour;
    } themes[] = {{"Default", 2, false}, {"Stripes", 2, false}, {"OfficeXP", 1, true}};
    const TColor dockColour = 0x00406080;
    dock->SetColor(dockColour);
    dock->SetUseParentBackground(true);
    for (const auto& t : themes) {
        SetCurrentTheme(t.Theme);
        ASSERT_EQ(CurrentTheme().GetBooleanMetrics(bmToolbarOwnColor), t.ClientOwnColour) << t.Theme;
        for (bool onToolbars : {true, false}) {
            SCOPED_TRACE(std::string(t.Theme) + (onToolbars ? " with" : " without") + " the background on toolbars");
            dock->SetBackgroundOnToolbars(onToolbars);
            Settle();
            ASSERT_NE(bar->EffectiveColor(), form->Color());
            const TRect w = WindowRect(ControlHandle(*bar));
            EXPECT_EQ(ScreenPixel(w.Right - t.FromRight, (w.Top + w.Bottom) / 2),
                      TXColorRef(onToolbars ? form->Color() : dockColour));
            if (onToolbars && !t.ClientOwnColour) {
                ExpectBarBackground(form->Color());
            } else {
                ExpectBarBackground();
            }
            if (!onToolbars && std::string(t.Theme) == "Default") {
                const TRect f = ScreenBounds(*form);
                testing::WriteScreenShot(RECT{f.Left, f.Top, f.Right, f.Top + 80}, "themes-dock-background-kept");
            }
        }
    }
}

TEST_F(TXContainersWinTest, TheMenuBarPaintsItsThemesBackgroundAndATheSwitchRepaintsIt) {
    // Each switch repaints the bar: the striped rows are not the plain face before them.
    ExpectBarBackground();
    SetCurrentTheme("Stripes");
    Settle();
    ExpectBarBackground();
    SetCurrentTheme("OfficeXP");
    Settle();
    ExpectBarBackground();
    EXPECT_EQ(GetWinViewType(bar), vtMenuBar | vtResizable);
}

TEST_F(TXContainersWinTest, EachThemesMenusWithTheirFramesAndShadows) {
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        Settle();
        OpenMenus(open);
        ASSERT_FALSE(HasFatalFailure());
        Shot(theme);
        TTXTheme& t = CurrentTheme();
        const TRect fileRect = WindowRect(filePopup->Wnd());
        const TRect itemRect = ItemScreenRect(bar->View(), file);
        EXPECT_EQ(filePopup->PopupViewType(), vtPopupMenu);
        EXPECT_EQ(GetWinViewType(nullptr), 0u);

        // The frame is the theme's: a pixel of the left border half-way down.
        TPoint border;
        t.GetViewBorder(vtPopupMenu, border);
        EXPECT_EQ(filePopup->NCSize(), (TSize{border.X, border.Y}));
        TTXPopupInfo info{};
        info.ViewType = vtPopupMenu;
        info.BorderSize = border;
        const int midY = fileRect.Height() / 2;
        const COLORREF frame = Painted(fileRect.Width(), fileRect.Height(), 0, midY, [&](TTBCanvas& canvas) {
            t.PaintPopupNCArea(canvas, {0, 0, fileRect.Width(), fileRect.Height()}, info);
        });
        EXPECT_EQ(ScreenPixel(fileRect.Left, fileRect.Top + midY), frame);

        // The line where the open menu-bar item meets its popup.
        const COLORREF underItem = ScreenPixel(itemRect.Left + 3, fileRect.Top);
        const COLORREF besideItem = ScreenPixel(itemRect.Right + 6, fileRect.Top);
        if (std::string(theme) == "OfficeXP") {
            EXPECT_EQ(fileRect.Top, itemRect.Bottom - 1);  // the popup and the item share that line
            EXPECT_NE(underItem, besideItem);
        }

        // Shadows: drawn strips under the popup (leaving out the menu-bar item under "OfficeXP"),
        // or the system's drop shadow through the window class.
        char cls[64] = {};
        GetClassNameA(filePopup->Wnd(), cls, sizeof cls);
        const ULONG_PTR style = GetClassLongPtrA(filePopup->Wnd(), GCL_STYLE);
        if (t.GetPopupShadowType() == pstSystem) {
            EXPECT_STREQ(cls, "MosaroTXPopupWindowS");
            EXPECT_TRUE(style & CS_DROPSHADOW);
            EXPECT_EQ(filePopup->Shadow(), nullptr);
        } else {
            EXPECT_STREQ(cls, "MosaroTXPopupWindow");
            EXPECT_FALSE(style & CS_DROPSHADOW);
            ASSERT_NE(filePopup->Shadow(), nullptr);
            const auto& strips = filePopup->Shadow()->Strips();
            ASSERT_FALSE(strips.empty());
            const bool blend = strips.front()->Mode() != TShadowMode::Plain;
            // Type 2 leaves out the open menu-bar item, so that it and its popup look joined.
            const TRect excluded = t.GetPopupShadowType() == pstDrawnExcludeParent ? itemRect : TRect{};
            const std::vector<TShadowStrip> model = ShadowStrips(fileRect, excluded, 4, blend);
            ASSERT_EQ(strips.size(), model.size());
            for (std::size_t i = 0; i < model.size(); ++i) {
                EXPECT_EQ(WindowRect(strips[i]->Handle()), model[i].Rect) << i;
                EXPECT_TRUE(IsWindowVisible(strips[i]->Handle()));
                if (strips[i]->Mode() == TShadowMode::Layered) {
                    EXPECT_TRUE(GetWindowLongPtrA(strips[i]->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
                }
                // Below the popup in the z-order.
                bool below = false;
                for (HWND w = GetWindow(filePopup->Wnd(), GW_HWNDNEXT); w && !below; w = GetWindow(w, GW_HWNDNEXT))
                    below = w == strips[i]->Handle();
                EXPECT_TRUE(below) << i;
            }
            // The submenu's parent is a popup menu: its shadow leaves nothing out.
            ASSERT_NE(innerPopup->Shadow(), nullptr);
            const TRect innerRect = WindowRect(innerPopup->Wnd());
            EXPECT_EQ(innerPopup->Shadow()->Strips().size(), ShadowStrips(innerRect, {}, 4, blend).size());
        }
        bar->View().CloseChildPopups();
        Settle();
    }
}

TEST_F(TXContainersWinTest, AMovedPopupsShadowFollowsIt) {
    SetCurrentTheme("Stripes");
    OpenMenus(open);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(innerPopup->Shadow(), nullptr);
    const TRect before = WindowRect(innerPopup->Wnd());
    SetWindowPos(innerPopup->Wnd(), nullptr, before.Left + 10, before.Top + 12, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const TRect after = WindowRect(innerPopup->Wnd());
    ASSERT_NE(innerPopup->Shadow(), nullptr);
    const auto& strips = innerPopup->Shadow()->Strips();
    const std::vector<TShadowStrip> model =
        ShadowStrips(after, {}, 4, strips.front()->Mode() != TShadowMode::Plain);
    ASSERT_EQ(strips.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) EXPECT_EQ(WindowRect(strips[i]->Handle()), model[i].Rect) << i;
    // Hidden, it has none.
    ShowWindow(innerPopup->Wnd(), SW_HIDE);
    EXPECT_EQ(innerPopup->Shadow(), nullptr);
}

TEST_F(TXContainersWinTest, APopupListHasNoShadowUnderAnyTheme) {
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        OpenMenus(list);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(innerPopup->PopupViewType(), vtListPopup);
        EXPECT_EQ(innerPopup->Shadow(), nullptr);
        char cls[64] = {};
        GetClassNameA(innerPopup->Wnd(), cls, sizeof cls);
        EXPECT_STREQ(cls, "MosaroTXPopupWindow");
        bar->View().CloseChildPopups();
        Settle();
    }
}

TEST_F(TXContainersWinTest, PrintingTheMenuBarGivesWhatTheScreenShows) {
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        Settle();
        HWND wnd = ControlHandle(*bar);
        const TRect r = WindowRect(wnd);
        TDibSection dib;
        ASSERT_EQ(dib.Create(r.Width(), r.Height()), TDibSection::Made);
        SendMessageA(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dib.DC()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        // The frame's left edge half-way down and the background past the items.
        for (POINT p : {POINT{1, r.Height() / 2}, POINT{r.Width() - 6, 3}})
            EXPECT_EQ(GetPixel(dib.DC(), p.x, p.y), ScreenPixel(r.Left + p.x, r.Top + p.y)) << p.x << "," << p.y;
    }
}

TEST_F(TXContainersWinTest, ANarrowToolbarsChevronIsPaintedByTheThemeAndOpensAChevronPopup) {
    auto* tools = new TTXToolbar(form.get());
    for (int i = 0; i < 12; ++i) Add(tools->Items(), new TTXItem, "Tool " + std::to_string(i));
    tools->SetDockRow(1);
    tools->SetCurrentDock(dock);
    Settle();
    TTBView& v = tools->View();
    TTBItemViewer* chevron = v.Find(&tools->ChevronItem());
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(chevron->Show);
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        Settle();
        chevron = v.Find(&tools->ChevronItem());
        ASSERT_TRUE(chevron && chevron->Show);
        // The chevron's glyph as the theme paints it over the toolbar's background.
        HWND wnd = ControlHandle(*tools);
        RECT c;
        GetClientRect(wnd, &c);
        const TRect b = chevron->BoundsRect;
        RECT dr;
        GetClientRect(ControlHandle(*dock), &dr);
        MapWindowPoints(ControlHandle(*dock), wnd, reinterpret_cast<POINT*>(&dr), 2);
        TTXItemInfo info{};
        info.ViewType = tools->ViewType();
        info.ItemOptions = ioToolbarStyle;
        info.Enabled = true;
        int differing = 0;
        for (int y = b.Top; y < b.Bottom; ++y)
            for (int x = b.Left; x < b.Right; ++x) {
                const COLORREF expected = Painted(c.right, c.bottom, x, y, [&](TTBCanvas& canvas) {
                    CurrentTheme().PaintBackgnd(canvas, ToTRect(dr), ToTRect(c), ToTRect(c), tools->EffectiveColor(),
                                                false, tools->ViewType());
                    CurrentTheme().PaintChevron(canvas, b, info);
                });
                POINT p{x, y};
                ClientToScreen(wnd, &p);
                differing += ScreenPixel(p.x, p.y) != expected;
                if (x > b.Left + 2) x = b.Right;  // a few columns are enough
            }
        EXPECT_EQ(differing, 0);
        {
            const TRect sb = ScreenBounds(*tools);
            const RECT shot{sb.Left, sb.Top, sb.Right, sb.Bottom};
            testing::WriteScreenShot(shot, (std::string("themes-chevron-") + theme).c_str());
        }
        // Its popup is a chevron popup.
        v.SetSelected(chevron);
        ASSERT_TRUE(v.OpenChildPopup(false));
        auto* popup = dynamic_cast<TTXPopupWindow*>(v.OpenViewerWindow());
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->Chevron());
        EXPECT_EQ(popup->PopupViewType(), vtChevronPopup);
        EXPECT_EQ(GetViewType(v.OpenViewerView()), vtChevronPopup);
        v.CloseChildPopups();
        v.SetSelected(nullptr);
        Settle();
    }
}

TEST_F(TXContainersWinTest, ATallPopupsScrollBandsArePaintedLikeAMenuRow) {
    TTBCustomItem* tall = Add(*file, new TTXSubmenuItem, "&Tall");
    for (int i = 0; i < 80; ++i) Add(*tall, new TTXItem, "Entry " + std::to_string(i));
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        OpenMenus(tall);
        ASSERT_FALSE(HasFatalFailure());
        TTBView& v = innerPopup->View();
        ASSERT_TRUE(v.ShowDownArrow());
        HWND wnd = innerPopup->Wnd();
        RECT c;
        GetClientRect(wnd, &c);
        TTXItemInfo info{};
        info.ViewType = vtPopupMenu;
        info.Enabled = true;
        info.PopupMargin = GetPopupMargin(*v.Viewers(0));
        const TRect band{0, c.bottom - kTBScrollArrowHeight, c.right, c.bottom};
        for (POINT p : {POINT{1, c.bottom - 2}, POINT{4, c.bottom - kTBScrollArrowHeight + 1}}) {
            const COLORREF expected = Painted(c.right, c.bottom, p.x, p.y, [&](TTBCanvas& canvas) {
                CurrentTheme().PaintBackgnd(canvas, {}, ToTRect(c), ToTRect(c), CurrentTheme().GetViewColor(vtPopupMenu),
                                            false, vtPopupMenu);
                CurrentTheme().PaintMenuItemFrame(canvas, band, info);
            });
            const COLORREF plain = Painted(c.right, c.bottom, p.x, p.y, [&](TTBCanvas& canvas) {
                CurrentTheme().PaintBackgnd(canvas, {}, ToTRect(c), ToTRect(c), CurrentTheme().GetViewColor(vtPopupMenu),
                                            false, vtPopupMenu);
            });
            if (std::string(theme) == "OfficeXP") {
                EXPECT_NE(expected, plain);  // its band carries the image column
            }
            ClientToScreen(wnd, &p);
            EXPECT_EQ(ScreenPixel(p.x, p.y), expected);
        }
        {
            const TRect r = WindowRect(wnd);
            const RECT shot{r.Left, r.Bottom - 60, r.Right, r.Bottom};
            testing::WriteScreenShot(shot, (std::string("themes-scroll-") + theme).c_str());
        }
        bar->View().CloseChildPopups();
        bar->View().SetSelected(nullptr);
        Settle();
    }
}

TEST_F(TXContainersWinTest, APopupAnimatesAsTheMenuAnimationChooses) {
    TTBView& v = bar->View();
    {
        TTXMenuAnimation slide(amSlide);
        testing::ScopedInstall install{&SetMenuAnimationObject, slide};
        v.SetSelected(v.Find(file));
        ASSERT_TRUE(v.OpenChildPopup(false));
        EXPECT_TRUE(PopupAnimationRunning());
        StopPopupAnimation(nullptr);
        EXPECT_FALSE(PopupAnimationRunning());
        auto* popup = dynamic_cast<TTXPopupWindow*>(v.OpenViewerWindow());
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(IsWindowVisible(popup->Wnd()));
        v.CloseChildPopups();
    }
    // Mode 0: shown at once.
    v.SetSelected(v.Find(file));
    ASSERT_TRUE(v.OpenChildPopup(false));
    EXPECT_FALSE(PopupAnimationRunning());
    EXPECT_TRUE(IsWindowVisible(dynamic_cast<TTXPopupWindow*>(v.OpenViewerWindow())->Wnd()));
    v.CloseChildPopups();
    Settle();
}

TEST_F(TXContainersWinTest, AFloatingToolbarsFrameIsTheThemesAndSnapsToTheWorkArea) {
    auto* tools = new TTXToolbar(form.get());
    tools->SetCaption("Tools");
    Add(tools->Items(), new TTXItem, "Tool");
    tools->SetCurrentDock(dock);
    tools->SetSnapDistance(10);
    Settle();
    for (const char* theme : {"Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        tools->Float();
        Settle();
        auto* frame = dynamic_cast<TTXFloatingWindowParent*>(tools->FloatParent());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->SnapDistance(), 10);
        HWND wnd = ControlHandle(*frame);
        // The theme's border and caption around the toolbar.
        const TSize border = tools->GetFloatingBorderSize();
        const TRect r = WindowRect(wnd);
        EXPECT_EQ(frame->NonClientSize(),
                  (TSize{2 * border.cx, 2 * border.cy + DockPlatform().SmallCaptionHeight()}));
        TTXWindowInfo info;
        frame->GetWindowInfo(info, rpBorder | rpCaption | rpCloseButton);
        EXPECT_EQ(info.ViewType, tools->ViewType());
        EXPECT_EQ(info.ViewType & vtFloating, vtFloating);
        EXPECT_EQ(info.CloseButtonState, cbsVisible);
        EXPECT_EQ(info.Caption, "Tools");
        const int midY = r.Height() / 2;
        const COLORREF expected = Painted(r.Width(), r.Height(), 0, midY, [&](TTBCanvas& canvas) {
            CurrentTheme().PaintFloatingBorder(canvas, {0, 0, r.Width(), r.Height()}, info);
        });
        EXPECT_EQ(ScreenPixel(r.Left, r.Top + midY), expected);
        const RECT shot{r.Left, r.Top, r.Right, r.Bottom};
        testing::WriteScreenShot(shot, (std::string("themes-floating-") + theme).c_str());
        // The close button follows the pointer.
        SendMessageA(wnd, WM_NCMOUSEMOVE, HTCLOSE, 0);
        EXPECT_TRUE(frame->CloseButtonHot());
        frame->GetWindowInfo(info, rpCloseButton);
        EXPECT_EQ(info.CloseButtonState, cbsVisible | cbsHot);
        SendMessageA(wnd, WM_NCMOUSEMOVE, HTCAPTION, 0);
        EXPECT_FALSE(frame->CloseButtonHot());
        // Moved near the work area's left and top edges, it snaps to them; far away it does not.
        RECT area;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        SetWindowPos(wnd, nullptr, area.left + 7, area.top + 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(WindowRect(wnd).Left, area.left);
        EXPECT_EQ(WindowRect(wnd).Top, area.top);
        SetWindowPos(wnd, nullptr, area.right - r.Width() - 6, area.top + 40, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(WindowRect(wnd).Right, area.right);
        EXPECT_EQ(WindowRect(wnd).Top, area.top + 40);
        SetWindowPos(wnd, nullptr, area.left + 200, area.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(WindowRect(wnd).Left, area.left + 200);
        tools->DockBack();
        Settle();
        EXPECT_TRUE(tools->Docked());
    }
}

// A floating frame over the form: a theme whose border cuts the frame's corners shows the form
// there, as the theme switches while the toolbar floats; the others paint their corners.
TEST_F(TXContainersWinTest, AFloatingFramesCutCornersShowWhatLiesBehindIt) {
    TTXToolbar* tools = nullptr;
    TTXFloatingWindowParent* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(FloatTools(tools, frame));
    HWND wnd = ControlHandle(*frame);
    POINT at{300, 90};
    ClientToScreen(ControlHandle(*form), &at);
    SetWindowPos(wnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const COLORREF behind = TXColorRef(form->Color());
    for (const char* theme : {"OfficeXP", "Default", "OfficeXP", "Stripes"}) {
        SCOPED_TRACE(theme);
        SetCurrentTheme(theme);
        Settle();
        const TRect r = WindowRect(wnd);
        const RECT shot{r.Left - 4, r.Top - 4, r.Right + 4, r.Bottom + 4};
        testing::WriteScreenShot(shot, (std::string("themes-floating-corners-") + theme).c_str());
        TTXWindowInfo info;
        frame->GetWindowInfo(info, rpBorder | rpCaption | rpCloseButton);
        const bool cut = CurrentTheme().FloatingBorderCutsCorners();
        EXPECT_EQ(cut, std::string(theme) == "OfficeXP");
        for (const POINT corner : {POINT{0, 0}, POINT{r.Width() - 1, 0}, POINT{0, r.Height() - 1},
                                   POINT{r.Width() - 1, r.Height() - 1}}) {
            const COLORREF painted = Painted(r.Width(), r.Height(), corner.x, corner.y, [&](TTBCanvas& canvas) {
                CurrentTheme().PaintFloatingBorder(canvas, {0, 0, r.Width(), r.Height()}, info);
            });
            EXPECT_EQ(ScreenPixel(r.Left + corner.x, r.Top + corner.y), cut ? behind : painted)
                << corner.x << "," << corner.y;
        }
        // Beside a corner the frame is the theme's.
        const COLORREF edge = Painted(r.Width(), r.Height(), 1, 0, [&](TTBCanvas& canvas) {
            CurrentTheme().PaintFloatingBorder(canvas, {0, 0, r.Width(), r.Height()}, info);
        });
        EXPECT_EQ(ScreenPixel(r.Left + 1, r.Top), edge);
    }
}

TEST_F(TXContainersWinTest, TheFloatingFramesCloseButtonClosesItsToolbar) {
    TTXToolbar* tools = nullptr;
    TTXFloatingWindowParent* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(FloatTools(tools, frame));
    HWND wnd = ControlHandle(*frame);
    SetWindowPos(wnd, nullptr, 500, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    TTXWindowInfo info;
    frame->GetWindowInfo(info, 0);
    const TRect close = GetFloatingCloseButtonRect(info, true, DockPlatform().SmallCaptionHeight());
    const TRect r = WindowRect(wnd);
    const POINT on{r.Left + (close.Left + close.Right) / 2, r.Top + (close.Top + close.Bottom) / 2};
    EXPECT_EQ(SendMessageA(wnd, WM_NCHITTEST, 0, MAKELPARAM(on.x, on.y)), HTCLOSE);
    testing::MoveTo(on);
    testing::Press();
    testing::Release();
    testing::WaitForMouseRelease();
    Settle();
    EXPECT_FALSE(tools->Visible());
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace mosaro
