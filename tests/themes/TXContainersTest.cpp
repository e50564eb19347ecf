// The themed containers without windows: the view types and colours they answer, their reaction
// to a theme switch, what they hand to the container windows' seam, themed popups (their view types, placement against the parent item's frame
// and against an exclusion rectangle), and the themed popup menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/SystemColors.h"
#include "tests/support/ScopedInstall.h"
#include "tests/themes/NullTheme.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBControlItem.h"
#include "themes/TXContainer.h"
#include "themes/TXContainerRules.h"
#include "themes/TXContainerWindows.h"
#include "themes/TXDock.h"
#include "themes/TXFloatingWindow.h"
#include "themes/TXNexus.h"
#include "themes/TXPopup.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"
#include "themes/TXToolWindow.h"
#include "themes/TXToolbar.h"

namespace mosaro {
namespace {

using testing::AddItem;

// A theme whose view colour tells the view type (0x10000 + type), with margins and Boolean
// metrics the tests set.
class TAnsweringTheme : public TNullTheme {
public:
    explicit TAnsweringTheme(std::string name) : TNullTheme(std::move(name)) {}
    static inline bool PopupFrame = false;
    static inline bool DockBackground = false;
    TColor GetViewColor(TTXViewType viewType) override { return static_cast<TColor>(0x10000 + viewType); }
    void GetViewMargins(TTXViewType viewType, TTXMargins& margins) override {
        margins = (viewType & vtFloating) ? TTXMargins{5, 6, 7, 8} : TTXMargins{1, 2, 3, 4};
    }
    void GetViewBorder(TTXViewType viewType, TPoint& border) override {
        border = (viewType & vtFloating) ? TPoint{3, 4} : TPoint{1, 1};
    }
    bool GetBooleanMetrics(int index) override {
        return (index == bmPopupParentFrame && PopupFrame) || (index == bmDockThemedBackground && DockBackground);
    }
};

// An item that asks for a tool-box popup, and a list item.
class TToolBoxItem : public TTBSubmenuItem, public ITXPopupParent {
public:
    bool ToolBoxPopup() const override { return true; }
};
class TListItem : public TTBCustomItem, public ITXPopupParent {
public:
    bool IsListItem() const override { return true; }
};

class TXContainersTest : public ::testing::Test {
protected:
    TXContainersTest() {
        StartThemeManager();
        RegisterTheme("Answering", ThemeFactory<TAnsweringTheme>());
        RegisterTheme("Other", ThemeFactory<TAnsweringTheme>());
        StartNexus("Answering");
        TAnsweringTheme::PopupFrame = false;
        TAnsweringTheme::DockBackground = false;
        form.SetClientSize(400, 300);
        form.SetColor(0x123456);
        dock = new TTXDock(&form);
        dock->SetParent(&form);
        bar = new TTXToolbar(&form);
        for (const char* c : {"&File", "&Game", "&Help"}) AddItem(bar->Items(), c);
    }
    ~TXContainersTest() override {
        delete bar;
        delete dock;
        StopNexus();
        StopThemeManager();
    }

    testing::ViewFakes fakes;
    TForm form;
    TTXDock* dock;
    TTXToolbar* bar;
};

TEST_F(TXContainersTest, AToolbarStraightOnAFormShowsTheFormsColour) {
    bar->SetParent(&form);
    EXPECT_EQ(bar->Color(), clNone);
    EXPECT_EQ(bar->ViewType(), vtToolbar | vtResizable | vtItemsOpaque);
    EXPECT_EQ(bar->EffectiveColor(), static_cast<TColor>(0x123456));
    EXPECT_EQ(GetEffectiveColor(bar), static_cast<TColor>(0x123456));
    // A colour of its own is shown unchanged.
    bar->SetColor(0x00FF00);
    EXPECT_EQ(bar->EffectiveColor(), static_cast<TColor>(0x00FF00));
}

TEST_F(TXContainersTest, ADockedMenuBarShowsTheThemesColourForItsViewType) {
    bar->SetMenuBar(true);
    bar->SetCurrentDock(dock);
    EXPECT_EQ(bar->ViewType(), vtMenuBar | vtResizable);
    EXPECT_EQ(bar->EffectiveColor(), static_cast<TColor>(0x10000 + (vtMenuBar | vtResizable)));
    bar->SetResizable(false);
    bar->SetItemTransparency(itDisable);
    EXPECT_EQ(bar->ViewType(), vtMenuBar | vtItemsOpaque);
    // Its view answers the same view type; the queries answer through the window.
    EXPECT_EQ(GetViewType(&bar->View()), bar->ViewType());
    EXPECT_EQ(GetWinViewType(bar), bar->ViewType());
    intptr_t result = 0;
    ASSERT_TRUE(bar->WndProc(kTXGetEffectiveColorMessage, 0, 0, result));
    EXPECT_EQ(static_cast<TColor>(result), bar->EffectiveColor());
}

TEST_F(TXContainersTest, TheToolbarViewsMarginsAreTheThemesForTheViewType) {
    TTBMargins m;
    bar->View().GetMargins(voHorizontal, m);  // the theme's left, right, top, bottom
    EXPECT_EQ(m.Left, 1);
    EXPECT_EQ(m.Right, 2);
    EXPECT_EQ(m.Top, 3);
    EXPECT_EQ(m.Bottom, 4);
    bar->View().GetMargins(voFloating, m);
    EXPECT_EQ(m.Left, 5);
    EXPECT_EQ(m.Top, 7);
    EXPECT_EQ(bar->GetFloatingBorderSize(), (TSize{3, 4}));
}

TEST_F(TXContainersTest, SnapDistanceIsNeverNegative) {
    bar->SetSnapDistance(-5);
    EXPECT_EQ(bar->SnapDistance(), 0);
    bar->SetSnapDistance(12);
    EXPECT_EQ(bar->SnapDistance(), 12);
}

TEST_F(TXContainersTest, TheToolbarInfoTellsTheDockedFrame) {
    bar->SetCloseButtonWhenDocked(true);
    bar->SetCurrentDock(dock);
    TTXToolbarInfo info;
    bar->GetToolbarInfo(info);
    EXPECT_EQ(info.ViewType, bar->ViewType());
    EXPECT_FALSE(info.IsVertical);
    EXPECT_TRUE(info.AllowDrag);
    EXPECT_EQ(info.BorderSize, (TPoint{1, 1}));
    EXPECT_EQ(info.ClientWidth, bar->ClientWidth());
    EXPECT_EQ(info.CloseButtonState, cbsVisible);
    EXPECT_EQ(info.DragHandleStyle, static_cast<uint32_t>(bar->DragHandleStyle()));
    EXPECT_EQ(info.EffectiveColor, bar->EffectiveColor());
    dock->SetAllowDrag(false);
    bar->GetToolbarInfo(info);
    EXPECT_EQ(info.CloseButtonState, 0u);
}

TEST_F(TXContainersTest, AThemeSwitchReLaysTheToolbarOut) {
    bar->SetCurrentDock(dock);
    bar->View().ValidatePositions();
    SetCurrentTheme("Other");
    // The switch's end made every viewer measure again and left no update open.
    EXPECT_TRUE(bar->View().ValidPositions());
    ASSERT_GT(bar->View().ViewerCount(), 0);
    EXPECT_TRUE(bar->View().Viewers(0)->SizeValid);
    // An end without its beginning does not unbalance the view's update lock.
    intptr_t result = 0;
    EXPECT_TRUE(bar->WndProc(kTXThemeChangeMessage, tscEnd, 1, result));
    AddItem(bar->Items(), "&More");
    bar->View().ValidatePositions();
    EXPECT_TRUE(bar->View().ValidPositions());
}

// Container windows that record what the containers hand them ("Dock 32752", "Refresh TTXDock")
// and take one message, answering 77; the dock's background counts as drawn.
class RecordingContainerWindows final : public ITXContainerWindows {
public:
    static constexpr uint32_t kTaken = 0x7FF1;
    std::vector<std::string> Calls;

    bool DockMessage(TTXDock&, uint32_t msg, uintptr_t, intptr_t, intptr_t& result) override {
        return Take("Dock", msg, result);
    }
    bool ToolbarMessage(TTXToolbar&, uint32_t msg, uintptr_t, intptr_t, intptr_t& result) override {
        return Take("Toolbar", msg, result);
    }
    bool ToolWindowMessage(TTXToolWindow&, uint32_t msg, uintptr_t, intptr_t, intptr_t& result) override {
        return Take("ToolWindow", msg, result);
    }
    bool FloatingFrameMessage(TTXFloatingWindowParent&, uint32_t msg, uintptr_t, intptr_t, intptr_t& result) override {
        return Take("Frame", msg, result);
    }
    bool DrawDockBackground(TTXDock&, void*, const TRect&) override {
        Calls.push_back("Background");
        return true;
    }
    void RedrawDock(TTXDock&) override { Calls.push_back("Redraw"); }
    void RedrawKeeping(TWinControl& window, const std::vector<TRect>& keep) override {
        Calls.push_back("Keep " + window.ClassName() + " " + std::to_string(keep.size()));
        Kept.push_back(keep);
    }
    std::vector<std::vector<TRect>> Kept;
    void RefreshFrame(TWinControl& window) override { Calls.push_back("Refresh " + window.ClassName()); }
    void PaintCloseButton(TTXFloatingWindowParent&) override { Calls.push_back("CloseButton"); }
    bool FloatingFrameParams(const TTXFloatingWindowParent&, TWinControl::TCreateParams& params) override {
        Calls.push_back("Params");
        params.Style = 0x1234;
        return true;
    }

private:
    bool Take(const char* who, uint32_t msg, intptr_t& result) {
        Calls.push_back(std::string(who) + " " + std::to_string(msg));
        if (msg != kTaken) return false;
        result = 77;
        return true;
    }
};

// Each themed container answers the themes' own questions itself and hands every other window
// message to the container windows installed: the one they take is answered there, the others go
// on to the framework. The installer gives back the one it replaced.
TEST_F(TXContainersTest, TheContainersHandTheirWindowMessagesToTheContainerWindows) {
    TTXToolWindow tool(&form);
    TComponentPtr<TTBFloatingWindowParent> frame = bar->NewFloatingWindowParent(&form);
    ASSERT_NE(dynamic_cast<TTXFloatingWindowParent*>(frame.get()), nullptr);
    struct Case {
        const char* Name;
        TWinControl* Window;
    };
    const Case cases[] = {{"Dock", dock}, {"Toolbar", bar}, {"ToolWindow", &tool}, {"Frame", frame.get()}};

    RecordingContainerWindows windows;
    ITXContainerWindows* replaced = SetTXContainerWindows(&windows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        windows.Calls.clear();
        intptr_t result = 0;
        EXPECT_TRUE(c.Window->WndProc(kTXGetEffectiveColorMessage, 0, 0, result));
        EXPECT_TRUE(windows.Calls.empty());
        EXPECT_TRUE(c.Window->WndProc(RecordingContainerWindows::kTaken, 0, 0, result));
        EXPECT_EQ(result, 77);
        c.Window->WndProc(RecordingContainerWindows::kTaken + 1, 0, 0, result);
        const std::string name = c.Name;
        EXPECT_EQ(windows.Calls, (std::vector<std::string>{name + " 32753", name + " 32754"}));
    }
    EXPECT_EQ(SetTXContainerWindows(replaced), &windows);
}

// The repaints and the floating frame's style are the container windows' too: a dock's background
// and redraw, a toolbar's and a tool window's frame after a theme switch, the frame's style.
TEST_F(TXContainersTest, RepaintsAndTheFramesStyleGoToTheContainerWindows) {
    TTXToolWindow tool(&form);
    bar->SetCurrentDock(dock);
    tool.SetCurrentDock(dock);
    TComponentPtr<TTBFloatingWindowParent> frame = bar->NewFloatingWindowParent(&form);
    RecordingContainerWindows windows;
    ITXContainerWindows* replaced = SetTXContainerWindows(&windows);
    intptr_t result = 0;
    bar->WndProc(kTXThemeChangeMessage, tscEnd, 0, result);
    tool.WndProc(kTXThemeChangeMessage, tscEnd, 0, result);
    dock->WndProc(kTXThemeChangeMessage, tscEnd, 0, result);
    dock->SetUseParentBackground(true);
    dock->DrawBackground(nullptr, {0, 0, 10, 10});
    TWinControl::TCreateParams params;
    frame->CreateParams(params);
    SetTXContainerWindows(replaced);
    EXPECT_EQ(windows.Calls, (std::vector<std::string>{"Refresh TTXToolbar", "Refresh TTXToolWindow", "Redraw",
                                                       "Redraw", "Background", "Params"}));
    EXPECT_EQ(params.Style, 0x1234u);
}

// With a background showing on the dock, a resize or re-arrangement of the dock repaints the
// dock, each tool window whole and each toolbar all but its shown items that are not controls;
// a resized toolbar alone does the same unless the dock's own resize is under way. Without a
// background nothing repaints.
TEST_F(TXContainersTest, AfterAResizeOnlyTheGapsBetweenAToolbarsItemsRepaint) {
    auto* hidden = AddItem(bar->Items(), "&Hidden");
    hidden->SetVisible(false);
    auto* control = new TTBControlItem(bar, new TWinControl());
    bar->Items().Add(control);
    bar->SetCurrentDock(dock);
    TTXToolWindow tool(&form);
    tool.SetCurrentDock(dock);
    RecordingContainerWindows windows;
    testing::ScopedInstall install{&SetTXContainerWindows, windows};

    form.SetClientSize(440, 300);  // the dock follows the form's width
    EXPECT_TRUE(windows.Calls.empty());  // no background: the framework's repaint

    dock->SetUseParentBackground(true);
    windows.Calls.clear();
    windows.Kept.clear();
    form.SetClientSize(480, 300);
    EXPECT_EQ(dock->Width(), 480);
    EXPECT_EQ(windows.Calls,
              (std::vector<std::string>{"Keep TTXDock 0", "Keep TTXToolbar 3", "Keep TTXToolWindow 0"}));
    ASSERT_EQ(windows.Kept.size(), 3u);
    TTBView& view = bar->View();
    std::vector<TRect> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(view.Find(bar->Items().Items(i))->BoundsRect);
    EXPECT_EQ(windows.Kept[1], shown);
    EXPECT_EQ(KeptItemRects(view), shown);

    windows.Calls.clear();
    dock->ArrangeToolbars();
    EXPECT_EQ(windows.Calls,
              (std::vector<std::string>{"Keep TTXDock 0", "Keep TTXToolbar 3", "Keep TTXToolWindow 0"}));

    windows.Calls.clear();
    bar->SetBounds(bar->Left(), bar->Top(), bar->Width() + 10, bar->Height());
    ASSERT_FALSE(windows.Calls.empty());
    EXPECT_EQ(windows.Calls.front(), "Keep TTXToolbar 3");
}

// A control that keeps the parent-colour notices (0xB009) it hears.
class TColorListener : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<std::pair<uintptr_t, intptr_t>> Notices;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        if (Msg != 0xB009) return TWinControl::WndProc(Msg, WParam, LParam, Result);
        Notices.emplace_back(WParam, LParam);
        Result = 0;
        return true;
    }
};

// A control placed on a toolbar of no colour of its own hears the colour the toolbar shows, as
// the controls on it do when the theme changes; on a toolbar with a colour it hears nothing.
TEST_F(TXContainersTest, AControlPlacedOnAToolbarOfNoColourHearsTheColourItShows) {
    using TNotices = std::vector<std::pair<uintptr_t, intptr_t>>;
    bar->SetCurrentDock(dock);
    auto* first = new TColorListener(&form);
    first->SetParent(bar);
    const TColor shown = bar->EffectiveColor();
    EXPECT_EQ(first->Notices, (TNotices{{1, shown}}));
    first->SetParent(&form);  // leaving tells nothing
    EXPECT_EQ(first->Notices.size(), 1u);

    bar->SetColor(0x00FF00);
    auto* second = new TColorListener(&form);
    second->SetParent(bar);
    EXPECT_TRUE(second->Notices.empty());

    bar->SetColor(clNone);
    intptr_t result = 0;
    bar->WndProc(kTXThemeChangeMessage, tscEnd, 0, result);
    EXPECT_EQ(second->Notices, (TNotices{{1, shown}}));
    EXPECT_EQ(first->Notices.size(), 1u);  // no longer on the toolbar
}

TEST_F(TXContainersTest, ThemedWindowsJoinTheNotifyListWhileTheyLive) {
    EXPECT_TRUE(HasThemeNotification(*bar));
    EXPECT_TRUE(HasThemeNotification(*dock));
    auto tool = std::make_unique<TTXToolWindow>(&form);
    EXPECT_TRUE(HasThemeNotification(*tool));
    const TTXToolWindow* gone = tool.get();
    tool.reset();
    EXPECT_FALSE(HasThemeNotification(*reinterpret_cast<const TWinControl*>(gone)));
}

TEST_F(TXContainersTest, TheDocksBackgroundIsTheThemesOnlyWhenItAsks) {
    EXPECT_EQ(dock->Color(), clNone);
    EXPECT_FALSE(dock->ThemedBackground());
    EXPECT_FALSE(dock->UsingBackground());
    TAnsweringTheme::DockBackground = true;
    EXPECT_TRUE(dock->ThemedBackground());
    EXPECT_TRUE(dock->UsingBackground());
    dock->SetColor(0x00FF00);
    EXPECT_FALSE(dock->ThemedBackground());
    EXPECT_EQ(dock->EffectiveColor(), static_cast<TColor>(0x00FF00));
    dock->SetColor(clNone);
    EXPECT_EQ(dock->EffectiveColor(), static_cast<TColor>(0x123456));
    dock->SetUseParentBackground(true);
    TAnsweringTheme::DockBackground = false;
    EXPECT_TRUE(dock->UsingBackground());
    EXPECT_EQ(dock->ThemeDockType(), dkTop);
}

TEST_F(TXContainersTest, AToolWindowAnswersItsViewType) {
    TTXToolWindow tool(&form);
    tool.SetParent(&form);
    EXPECT_EQ(tool.ViewType(), vtToolWindow | vtResizable);
    EXPECT_EQ(tool.EffectiveColor(), static_cast<TColor>(0x123456));
    tool.SetCurrentDock(dock);
    EXPECT_EQ(tool.EffectiveColor(), static_cast<TColor>(0x10000 + (vtToolWindow | vtResizable)));
}

// --- Popups ------------------------------------------------------------------------------------

TEST_F(TXContainersTest, APopupsViewTypeComesFromItsParentItem) {
    TTBSubmenuItem plain;
    AddItem(plain, "One");
    EXPECT_EQ(PopupViewType(PopupOriginOf(plain, false)), vtPopupMenu);
    EXPECT_EQ(PopupViewType(PopupOriginOf(plain, true)), vtChevronPopup);
    TToolBoxItem toolBox;
    AddItem(toolBox, "One");
    EXPECT_EQ(PopupViewType(PopupOriginOf(toolBox, false)), vtToolboxPopup);
    TTBSubmenuItem list;
    list.Add(new TListItem);
    EXPECT_EQ(PopupViewType(PopupOriginOf(list, false)), vtListPopup);
    list.Add(new TListItem);
    EXPECT_EQ(PopupViewType(PopupOriginOf(list, false)), vtPopupMenu);
}

TEST_F(TXContainersTest, TheChevronIsThemedAndOpensAChevronPopup) {
    TTBChevronItem& chevron = bar->ChevronItem();
    EXPECT_EQ(chevron.ClassName(), "TTXChevronItem");
    EXPECT_EQ(&chevron.GetItemViewerClass(bar->View()), &TTXChevronItemViewer::Class);
    EXPECT_EQ(&chevron.GetPopupWindowClass(), &TXChevronPopupWindowClass());
    std::unique_ptr<TTBPopupWindow> popup =
        TXChevronPopupWindowClass().Create(&bar->View(), bar->Items(), false);
    ASSERT_TRUE(popup);
    EXPECT_EQ(ThemedPopup(*popup)->PopupViewType(), vtChevronPopup);
}

TEST_F(TXContainersTest, ThePopupMenuOpensThemedPopups) {
    TTXPopupMenu menu;
    AddItem(menu.Items(), "One");
    AddItem(menu.Items(), "Two");
    EXPECT_EQ(menu.Items().ClassName(), "TTXRootItem");
    EXPECT_EQ(&menu.Items().GetPopupWindowClass(), &TXPopupWindowClass());
    std::unique_ptr<TTBPopupWindow> popup = menu.Items().CreatePopup(nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
    ASSERT_TRUE(popup);
    ITXPopupWindow* themed = ThemedPopup(*popup);
    ASSERT_NE(themed, nullptr);
    EXPECT_EQ(themed->PopupViewType(), vtPopupMenu);
    EXPECT_EQ(GetViewType(&popup->View()), vtPopupMenu);
    EXPECT_EQ(popup->BoundsRect().Left, 100);
    EXPECT_EQ(popup->BoundsRect().Top, 100);
}

TEST_F(TXContainersTest, APopupOpenedForARectangleKeepsItAndIsPlacedAgainstIt) {
    TTXPopupMenu menu;
    AddItem(menu.Items(), "One");
    TTXRootItem& root = menu.ThemedItems();
    const TRect exclusion{200, 300, 260, 320};
    std::unique_ptr<TTBPopupWindow> popup =
        root.CreatePopupEx(exclusion, nullptr, nullptr, {200, 320}, tbpaRight, false, false);
    ASSERT_TRUE(popup);
    EXPECT_EQ(ThemedPopup(*popup)->ExclusionRect(), exclusion);
    EXPECT_EQ(root.ExclusionRect(), TRect{});
    // Right-aligned: the popup ends at the rectangle's right edge, below it.
    const TRect b = popup->BoundsRect();
    EXPECT_EQ(b.Right, 260);
    EXPECT_EQ(b.Top, 320);
}

TEST_F(TXContainersTest, WithTheThemesFrameRuleADropDownSharesItsItemsBottomLine) {
    bar->SetMenuBar(true);
    bar->SetCurrentDock(dock);
    TTBSubmenuItem* sub = new TTBSubmenuItem;
    sub->SetCaption("&View");
    AddItem(*sub, "Zoom");
    bar->Items().Add(sub);
    bar->View().ValidatePositions();
    TTBItemViewer* viewer = bar->View().Find(sub);
    ASSERT_NE(viewer, nullptr);
    const TPoint tl = bar->View().Window()->ClientToScreen({viewer->BoundsRect.Left, viewer->BoundsRect.Top});
    const int itemBottom = tl.Y + viewer->BoundsRect.Height();

    std::unique_ptr<TTBPopupWindow> plain = sub->CreatePopup(&bar->View(), viewer, {}, tbpaLeft, false, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->BoundsRect().Top, itemBottom);

    // An item whose popups are placed as themed items place them.
    struct TPlaced : TTBSubmenuItem {
        void GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) override {
            PlaceThemedPopup(*this, parentView, popup, rec);
            Sound = rec.PlaySound;
        }
        bool Sound = false;
    };
    auto* placed = new TPlaced;
    placed->SetCaption("&Tools");
    AddItem(*placed, "Options");
    bar->Items().Add(placed);
    bar->View().ValidatePositions();
    TTBItemViewer* placedViewer = bar->View().Find(placed);
    TAnsweringTheme::PopupFrame = true;
    std::unique_ptr<TTBPopupWindow> joined = placed->CreatePopup(&bar->View(), placedViewer, {}, tbpaLeft, false, false);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->BoundsRect().Top, itemBottom - 1);
    EXPECT_EQ(joined->BoundsRect().Height(), plain->BoundsRect().Height());
    EXPECT_TRUE(placed->Sound);
}

}  // namespace
}  // namespace mosaro
