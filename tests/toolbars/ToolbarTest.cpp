// Toolbars without windows: the menu-bar switch, the toolbar's size from its items in a dock,
// shrinking behind the chevron, the smallest shrunk size, and the menu key's beep rule.
#include <gtest/gtest.h>

#include "classlib/Application.h"
#include "classlib/Actions.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBShortCut.h"
#include "toolbars/Toolbar.h"
#include "toolbars/Hooks.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {
constexpr uint16_t kKeyF2 = 0x71;
}  // namespace

namespace {

class ToolbarTest : public ::testing::Test {
protected:
    ToolbarTest() {
        form.SetClientSize(400, 300);
        dock = new TTBDock(&form);
        dock->SetParent(&form);
        bar = new TTBCustomToolbar(&form);
        for (const char* c : {"&File", "&Game", "&Help"}) AddItem(bar->Items(), c);
    }
    ViewFakes fakes;
    TForm form;
    TTBDock* dock;
    TTBCustomToolbar* bar;
};

TEST_F(ToolbarTest, TheMenuBarSwitch) {
    EXPECT_EQ(bar->ShrinkMode(), tbsmChevron);
    EXPECT_TRUE(bar->CloseButton());
    bar->SetMenuBar(true);
    EXPECT_TRUE(bar->FullSize());
    EXPECT_EQ(bar->ShrinkMode(), tbsmWrap);
    EXPECT_FALSE(bar->CloseButton());
    EXPECT_TRUE(bar->ProcessShortCuts());
    EXPECT_TRUE(bar->View().Style & vsMenuBar);
    bar->SetMenuBar(false);
    EXPECT_FALSE(bar->FullSize());
    EXPECT_EQ(bar->ShrinkMode(), tbsmChevron);
    EXPECT_TRUE(bar->CloseButton());
    EXPECT_FALSE(bar->ProcessShortCuts());
    EXPECT_FALSE(bar->View().Style & vsMenuBar);
}

TEST_F(ToolbarTest, ItsSizeComesFromItsItems) {
    bar->SetCurrentDock(dock);
    TSize base{};
    bar->GetBaseSize(base);
    ASSERT_GT(base.cx, 0);
    EXPECT_EQ(bar->Width(), base.cx + 10);  // border and handle
    EXPECT_EQ(dock->Height(), base.cy + 4);
    // More items: a longer bar.
    AddItem(bar->Items(), "&Window");
    EXPECT_GT(bar->Width(), base.cx + 10);
    // As the menu bar it takes the whole row.
    bar->SetMenuBar(true);
    EXPECT_EQ(bar->Width(), 400);
    bool exists = false;
    const TTBItemViewer* first = bar->View().Find(bar->Items().Items(0));
    bar->ControlExistsAtPos({first->BoundsRect.Left + 1, first->BoundsRect.Top + 1}, exists);
    EXPECT_TRUE(exists);
}

// The toolbar's update lock holds its view's layout: items added meanwhile are laid out once
// the last lock goes.
TEST_F(ToolbarTest, BeginUpdateHoldsTheViewsLayout) {
    bar->SetCurrentDock(dock);
    const int width = bar->Width();
    bar->BeginUpdate();
    bar->BeginUpdate();
    AddItem(bar->Items(), "&Window");
    EXPECT_FALSE(bar->View().ValidPositions());
    bar->EndUpdate();
    EXPECT_FALSE(bar->View().ValidPositions());
    bar->EndUpdate();
    EXPECT_TRUE(bar->View().ValidPositions());
    EXPECT_GT(bar->Width(), width);
}

TEST_F(ToolbarTest, AShortRowHidesItemsBehindTheChevron) {
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    dock->SetLimitToOneRow(true);
    bar->SetCurrentDock(dock);
    ASSERT_GT(bar->CurrentSize(), 0);  // shrunk to the row
    EXPECT_EQ(bar->Width(), 400);
    int clipped = 0;
    bool chevronShown = false;
    for (int i = 0; i < bar->View().ViewerCount(); ++i) {
        const TTBItemViewer* v = bar->View().Viewers(i);
        if (&v->Item() == &bar->ChevronItem()) chevronShown = v->Show;
        else clipped += v->Clipped;
    }
    EXPECT_TRUE(chevronShown);
    EXPECT_GT(clipped, 0);
    int min = 0;
    bar->GetMinShrinkSize(min);
    // The first item still shown, plus border and handle, plus 12.
    int firstShown = 0;
    for (int i = 0; i < bar->View().ViewerCount() && !firstShown; ++i)
        if (bar->View().Viewers(i)->Show) firstShown = bar->View().Viewers(i)->BoundsRect.Width();
    EXPECT_EQ(min, firstShown + 10 + 12);
}

TEST_F(ToolbarTest, TheChevronIsNamedByItsHint) {
    EXPECT_EQ(bar->ChevronItem().Hint(), "More Buttons|");
    EXPECT_EQ(bar->ChevronItem().Caption(), "More Buttons");
    bar->SetChevronHint("A & B|more");
    EXPECT_EQ(bar->ChevronItem().Caption(), "A && B");
}

TEST_F(ToolbarTest, ItsHintFollowsTheItemUnderThePointer) {
    bar->Items().Items(0)->SetHint("Files|Opens and saves games");
    bar->View().ValidatePositions();
    const TRect file = bar->View().Find(bar->Items().Items(0))->BoundsRect;
    const TRect game = bar->View().Find(bar->Items().Items(1))->BoundsRect;
    const TPoint overFile{file.Left + 2, file.Top + 2}, overGame{game.Left + 2, game.Top + 2};
    const TPoint overNothing{game.Right + 200, game.Top + 2};
    const struct {
        bool showHint;
        TPoint at;
        const char* hint;  // the toolbar's Hint
        const char* shown;  // the hint window's text; nullptr for none
        TRect rect;
    } cases[] = {
        {true, overFile, "Files|Opens and saves games", "Files", file},
        {true, overGame, "", "Game", game},
        {true, overNothing, "", nullptr, {}},
        {false, overFile, "Files|Opens and saves games", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.X << (c.showHint ? " shown" : " not shown"));
        bar->SetShowHint(c.showHint);
        bar->MouseMove(0, c.at.X, c.at.Y);
        EXPECT_EQ(bar->Hint(), c.hint);
        THintInfo info;
        ASSERT_EQ(bar->GetHintInfo(c.at, info), c.shown != nullptr);
        if (!c.shown) continue;
        EXPECT_EQ(info.Text, c.shown);
        EXPECT_EQ(info.CursorRect, c.rect);
    }
}

TEST_F(ToolbarTest, TheMenuKeyBeepsWhenNothingHasIt) {
    bar->SetCurrentDock(dock);
    form.Show();
    EXPECT_FALSE(bar->KeyMenu('q'));  // not a menu bar: not its key
    bar->SetMenuBar(true);
    EXPECT_TRUE(bar->KeyMenu('q'));
    EXPECT_EQ(fakes.input.beeps, 1);
    EXPECT_TRUE(bar->KeyMenu('-'));
    EXPECT_EQ(fakes.input.beeps, 1);
    bar->Items().Items(0)->SetEnabled(false);
    EXPECT_TRUE(bar->KeyMenu('f'));  // only a disabled item has it
    EXPECT_EQ(fakes.input.beeps, 2);
    bar->Hide();
    EXPECT_FALSE(bar->KeyMenu('q'));
}

// The Alt key alone on a menu bar with nothing it can select beeps, as a letter that nothing has
// does.
TEST_F(ToolbarTest, TheMenuKeyAloneBeepsWhenNothingCanBeSelected) {
    bar->SetCurrentDock(dock);
    form.Show();
    bar->SetMenuBar(true);
    for (int i = 0; i < bar->Items().Count(); ++i) bar->Items().Items(i)->SetEnabled(false);
    EXPECT_TRUE(bar->KeyMenu(0));
    EXPECT_EQ(fakes.input.beeps, 1);
    bar->Items().Clear();
    EXPECT_TRUE(bar->KeyMenu(0));
    EXPECT_EQ(fakes.input.beeps, 2);
    EXPECT_TRUE(bar->KeyMenu('-'));
    EXPECT_EQ(fakes.input.beeps, 2);
}

// Alt and a letter reach the items of ordinary toolbars too: directly, or through the menu bar when
// none of its titles has the letter (then it does not beep).
TEST_F(ToolbarTest, OrdinaryToolbarsTakeTheAltLettersOfTheirItems) {
    bar->SetMenuBar(true);
    bar->SetCurrentDock(dock);
    auto* tools = new TTBCustomToolbar(&form);
    int plays = 0, louds = 0;
    AddItem(tools->Items(), "&Play")->OnClick = [&](TObject*) { ++plays; };
    AddItem(tools->Items(), "&Stop")->SetEnabled(false);
    AddItem(tools->Items(), "&Loud")->OnClick = [&](TObject*) { ++louds; };
    AddItem(tools->Items(), "&Lower");
    tools->SetDockRow(1);
    tools->SetCurrentDock(dock);
    form.Show();
    const struct {
        TTBCustomToolbar* to;
        bool menuKey;  // through the menu bar's menu key, else the toolbar's own
        char key;
        bool taken;
        int plays, louds, beeps;
    } cases[] = {
        {tools, false, 'p', true, 1, 0, 0},   // the only item with it runs
        {tools, false, 's', false, 1, 0, 0},  // only a disabled item has it
        {tools, false, 'l', false, 1, 0, 0},  // two items share it: an ordinary toolbar leaves it
        {tools, false, 'f', false, 1, 0, 0},  // the menu bar's letter is not the toolbar's
        {bar, false, 'f', false, 1, 0, 0},    // a menu bar takes no dialog characters
        {bar, true, 'p', true, 2, 0, 0},      // the menu bar has no "p": the toolbar's item runs, no beep
        {bar, true, 'q', true, 2, 0, 1},      // nobody has "q": the beep
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << (c.menuKey ? " menu key" : ""));
        EXPECT_EQ(c.menuKey ? c.to->KeyMenu(c.key) : c.to->DialogChar(c.key), c.taken);
        fakes.clicks.DeliverAll();
        EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(louds, c.louds);
        EXPECT_EQ(fakes.input.beeps, c.beeps);
    }
    tools->Hide();
    EXPECT_FALSE(tools->DialogChar('p'));
    EXPECT_EQ(plays, 2);
}

// Alt and a letter reach the form's ordinary toolbars before the menu bar: an item of another
// toolbar that has the letter of a menu title runs, and the title's menu does not open.
TEST_F(ToolbarTest, OrdinaryToolbarsHaveTheAltLettersBeforeTheMenuBar) {
    bar->SetMenuBar(true);
    bar->SetCurrentDock(dock);
    auto* tools = new TTBCustomToolbar(&form);
    int goes = 0;
    AddItem(tools->Items(), "&Go")->OnClick = [&](TObject*) { ++goes; };
    tools->SetDockRow(1);
    tools->SetCurrentDock(dock);
    form.Show();
    EXPECT_TRUE(bar->KeyMenu('g'));  // "&Game" on the menu bar, "&Go" on the toolbar
    fakes.clicks.DeliverAll();
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(bar->View().Selected(), nullptr);
    EXPECT_EQ(bar->View().OpenViewer(), nullptr);
    EXPECT_EQ(fakes.input.beeps, 0);
}

// With the keyboard cues off the menu bar's underlines show as soon as Alt goes down in its form
// (the key goes on: nothing takes it); another form's Alt, or an ordinary toolbar, shows none.
TEST_F(ToolbarTest, AltGoingDownShowsTheMenuBarsUnderlines) {
    fakes.settings.keyboardCues = false;
    bar->SetMenuBar(true);
    bar->SetCurrentDock(dock);
    auto* tools = new TTBCustomToolbar(&form);
    tools->SetProcessShortCuts(true);
    tools->View().Style |= vsUseHiddenAccels;
    AddItem(tools->Items(), "&Go");
    tools->SetDockRow(1);
    tools->SetCurrentDock(dock);
    form.Show();
    bar->View().SetShowAccelerators(false);
    tools->View().SetShowAccelerators(false);
    ASSERT_FALSE(bar->View().State & vsShowAccels);
    TForm other;
    const struct {
        TForm* in;
        uint16_t key;
        bool shown;
    } cases[] = {
        {&other, 0x12, false},  // another form's Alt
        {&form, 'G', false},    // not Alt
        {&form, 0x12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key);
        EXPECT_FALSE(Application().KeyDownNotice(c.in, c.key, c.key == 0x12 ? ssAlt : 0));
        EXPECT_EQ((bar->View().State & vsShowAccels) != 0, c.shown);
        EXPECT_FALSE(tools->View().State & vsShowAccels);
    }
}

// With the keyboard cues off, the menu key shows the menu bar's underlines: they stay when nothing
// has the letter, and go with the end of the menu loop a letter opened.
TEST_F(ToolbarTest, TheMenuKeysUnderlinesStayUntilAMenuLoopEnds) {
    fakes.settings.keyboardCues = false;
    bar->SetMenuBar(true);
    bar->SetCurrentDock(dock);
    form.Show();
    const struct {
        char key;
        bool shown;
    } cases[] = {{'q', true}, {'f', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        bar->View().SetShowAccelerators(false);
        ASSERT_FALSE(bar->View().State & vsShowAccels);
        EXPECT_TRUE(bar->KeyMenu(c.key));
        EXPECT_EQ((bar->View().State & vsShowAccels) != 0, c.shown);
    }
    EXPECT_EQ(fakes.input.beeps, 1);
}

// A toolbar shows the extra items it is given with its own: the second one itself first, the
// children of the first after its items; a freed extra item leaves the view.
TEST_F(ToolbarTest, ExtraItemsAreShownAroundTheToolbarsItems) {
    TTBCustomItem* own = bar->Items().Items(0);
    TTBRootItem buttons;
    AddItems(buttons, {"Min", "Close"});
    auto* system = new TTBItem();
    system->SetCaption("Sys");
    bar->SetExtraItems(&buttons, system);
    bar->SetCurrentDock(dock);
    TTBView& view = bar->View();
    std::vector<std::string> order;
    for (int i = 0; i < view.ViewerCount(); ++i) order.push_back(view.Viewers(i)->Item().Caption());
    EXPECT_EQ(order, (std::vector<std::string>{"Sys", "&File", "&Game", "&Help", "Min", "Close", "More Buttons"}));
    EXPECT_EQ(view.LeadingInternalCount(), 1);
    EXPECT_EQ(view.TrailingInternalCount(), 3);
    ASSERT_NE(view.Find(own), nullptr);
    delete system;
    EXPECT_EQ(view.Find(system), nullptr);
    EXPECT_EQ(view.LeadingInternalCount(), 0);
    EXPECT_EQ(view.Viewers(0)->Item().Caption(), "&File");
    bar->SetExtraItems(nullptr, nullptr);
    EXPECT_EQ(view.TrailingInternalCount(), 1);  // the chevron
}

namespace {
// The captions of all of a view's viewers, in order.
std::vector<std::string> ViewerCaptions(const TTBView& view) {
    std::vector<std::string> order;
    for (int i = 0; i < view.ViewerCount(); ++i) order.push_back(view.Viewers(i)->Item().Caption());
    return order;
}
}  // namespace

// The view follows its extra items as it follows its own items: a child of the first one freed
// or inserted leaves or joins the view at once, among the trailing viewers before the chevron.
TEST_F(ToolbarTest, TheViewFollowsTheChildrenOfItsExtraItem) {
    TTBRootItem buttons;
    AddItems(buttons, {"Min", "Close"});
    bar->SetExtraItems(&buttons, nullptr);
    bar->SetCurrentDock(dock);
    TTBView& view = bar->View();
    delete buttons.Items(0);
    view.InvalidatePositions();
    view.UpdatePositions();
    EXPECT_EQ(Shown(view), "&File,&Game,&Help,Close");
    EXPECT_EQ(ViewerCaptions(view), (std::vector<std::string>{"&File", "&Game", "&Help", "Close", "More Buttons"}));
    EXPECT_EQ(view.TrailingInternalCount(), 2);

    auto* restore = new TTBItem();
    restore->SetCaption("Restore");
    buttons.Insert(0, restore);
    AddItem(buttons, "Help");
    EXPECT_EQ(ViewerCaptions(view),
              (std::vector<std::string>{"&File", "&Game", "&Help", "Restore", "Close", "Help", "More Buttons"}));
    EXPECT_EQ(view.LeadingInternalCount(), 0);
    EXPECT_EQ(view.TrailingInternalCount(), 4);
    EXPECT_EQ(Shown(view), "&File,&Game,&Help,Restore,Close,Help");
    // Items added to the toolbar itself still go before the extra ones.
    AddItem(bar->Items(), "&Window");
    EXPECT_EQ(Shown(view), "&File,&Game,&Help,&Window,Restore,Close,Help");
    EXPECT_EQ(view.TrailingInternalCount(), 4);
    buttons.Clear();
    EXPECT_EQ(Shown(view), "&File,&Game,&Help,&Window");
    EXPECT_EQ(view.TrailingInternalCount(), 1);
}

// The second extra item shows itself first; when it is an embedded group its children follow it,
// and the view follows them too. Freed with its children, it leaves the view before they go.
TEST_F(ToolbarTest, TheViewFollowsItsLeadingExtraGroup) {
    auto* group = new TTBGroupItem();
    AddItem(*group, "Sys");
    bar->SetExtraItems(nullptr, group);
    bar->SetCurrentDock(dock);
    TTBView& view = bar->View();
    EXPECT_EQ(Shown(view), "Sys,&File,&Game,&Help");
    AddItem(*group, "Doc");
    EXPECT_EQ(Shown(view), "Sys,Doc,&File,&Game,&Help");
    EXPECT_EQ(view.LeadingInternalCount(), 3);
    delete group->Items(0);
    EXPECT_EQ(Shown(view), "Doc,&File,&Game,&Help");
    EXPECT_EQ(view.LeadingInternalCount(), 2);
    delete group;
    EXPECT_EQ(view.LeadingInternalCount(), 0);
    EXPECT_EQ(Shown(view), "&File,&Game,&Help");
}


TEST_F(ToolbarTest, AFloatingToolbarSnapsToItsWrapSizes) {
    bar->SetCurrentDock(dock);
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    TTBFloatingWindowParent* frame = bar->FloatParent();
    const TRect original = frame->BoundsRect();
    bar->ResizeBegin(seRight);
    // Pulled a little narrower: inside the dead zone the size stays.
    TRect r{original.Left, original.Top, original.Right - 5, original.Bottom};
    bar->ResizeTrack(r, original, seRight);
    EXPECT_EQ(r, original);
    EXPECT_EQ(bar->FloatingWidth(), 0);
    // Far narrower: one item per line, taller.
    r = {original.Left, original.Top, original.Left + 10, original.Bottom};
    bar->ResizeTrack(r, original, seRight);
    EXPECT_LT(r.Width(), original.Width());
    EXPECT_GT(r.Height(), original.Height());
    EXPECT_GT(bar->FloatingWidth(), 0);
    EXPECT_EQ(bar->View().LineCount(), 3);
    // Dragged by the left edge, the right edge stays.
    r = {original.Right - 10, original.Top, original.Right, original.Bottom};
    bar->ResizeTrack(r, original, seLeft);
    EXPECT_EQ(r.Right, original.Right);
}

TEST_F(ToolbarTest, AShortcutRunsAnItemOfTheActiveFormsToolbar) {
    bar->SetCurrentDock(dock);
    TTBCustomItem* save = AddItem(*bar->Items().Items(0), "&Save");
    save->SetShortCut(MakeShortCut('S', ssCtrl));
    int saves = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    // Not processing shortcuts: the key is not the toolbar's.
    EXPECT_FALSE(ProcessToolbarShortCut(&form, 'S', ssCtrl));
    EXPECT_FALSE(Application().KeyDownNotice(&form, 'S', ssCtrl));
    bar->SetProcessShortCuts(true);
    // The toolbar hears the application's key-down notice meanwhile; the queue is not watched.
    EXPECT_EQ(HookRefCount(htGetMessage), 0);
    EXPECT_FALSE(Application().KeyDownNotice(&form, 'S', 0));
    EXPECT_TRUE(Application().KeyDownNotice(&form, 'S', ssCtrl));
    EXPECT_EQ(saves, 1);
    // Only in its own form (or the main form's, when another form is active).
    TForm other;
    EXPECT_FALSE(ProcessToolbarShortCut(&other, 'S', ssCtrl));
    SetApplicationMainForm(&form);
    EXPECT_TRUE(ProcessToolbarShortCut(&other, 'S', ssCtrl));
    SetApplicationMainForm(nullptr);
    EXPECT_EQ(saves, 2);
    // A handler of its own may take a key first.
    bar->OnShortCut = [](TTBCustomToolbar*, uint16_t key, TShiftState, bool& handled) { handled = key == kKeyF2; };
    EXPECT_TRUE(ProcessToolbarShortCut(&form, kKeyF2, 0));
    bar->SetProcessShortCuts(false);
    EXPECT_FALSE(Application().KeyDownNotice(&form, 'S', ssCtrl));
    // The menu bar processes them too, and watches the queue for the system characters it
    // redirects.
    bar->SetMenuBar(true);
    EXPECT_TRUE(Application().KeyDownNotice(&form, 'S', ssCtrl));
    EXPECT_EQ(HookRefCount(htGetMessage), 1);
    delete bar;
    EXPECT_EQ(HookRefCount(htGetMessage), 0);
    EXPECT_FALSE(Application().KeyDownNotice(&form, 'S', ssCtrl));
}

// The items of a shrunk toolbar that are clipped, by caption.
std::vector<std::string> Clipped(TTBView& view) {
    std::vector<std::string> out;
    for (int i = 0; i < view.ViewerCount(); ++i)
        if (view.Viewers(i)->Clipped) out.push_back(view.Viewers(i)->Item().Caption());
    return out;
}

// A change of a shrunk toolbar's items forgets the length the dock shrank it to, until the dock
// lays its row out again: then the toolbar is shrunk to the row once more.
TEST_F(ToolbarTest, AChangeOfItemsForgetsTheShrunkLengthUntilTheDockDecides) {
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    dock->SetLimitToOneRow(true);
    bar->SetCurrentDock(dock);
    ASSERT_GT(bar->CurrentSize(), 0);
    dock->BeginUpdate();
    bar->View().InvalidatePositions();
    EXPECT_EQ(bar->CurrentSize(), 0);
    dock->EndUpdate();
    dock->ArrangeToolbars();
    EXPECT_GT(bar->CurrentSize(), 0);
    EXPECT_EQ(bar->Width(), 400);
    EXPECT_FALSE(Clipped(bar->View()).empty());
}

// A chevron popup is a popup and shows its items in toolbar style: a submenu in it opens beside
// its item after the submenu delay, not at once below it, and its background is the button face.
TEST_F(ToolbarTest, AChevronPopupIsAPopupWithToolbarItems) {
    TTBCustomItem* sub = AddItem(bar->Items(), "Sub>");
    AddItems(*sub, {"One", "Two"});
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    dock->SetLimitToOneRow(true);
    bar->SetCurrentDock(dock);
    ASSERT_TRUE(bar->View().Find(sub)->Clipped);
    TTBView& view = bar->View();
    view.SetSelected(view.Find(&bar->ChevronItem()));
    ASSERT_TRUE(view.OpenChildPopup(false));
    TTBView& chevron = *view.OpenViewerView();
    EXPECT_TRUE(chevron.IsPopup());
    EXPECT_TRUE(chevron.IsToolbar());
    EXPECT_EQ(view.OpenViewerWindow()->Color, clBtnFace);
    TTBItemViewer* subViewer = chevron.Find(sub);
    ASSERT_TRUE(subViewer && subViewer->Show);
    EXPECT_TRUE(subViewer->IsToolbarStyle());
    // The pointer reaches the submenu item: the submenu waits for the delay.
    chevron.SetSelectedEx(subViewer, true);
    EXPECT_EQ(chevron.OpenViewer(), nullptr);
    EXPECT_TRUE(chevron.TimerRunning(vtOpen));
    chevron.TimerFired(vtOpen);
    ASSERT_EQ(chevron.OpenViewer(), subViewer);
    EXPECT_EQ(chevron.OpenViewerWindow()->Color, clMenu);
    // Beside the item (as a submenu), its first item level with the item.
    const TPoint item = chevron.Window()->ClientToScreen({subViewer->BoundsRect.Right, subViewer->BoundsRect.Top});
    const TRect popup = chevron.OpenViewerWindow()->BoundsRect();
    const TSize nc = chevron.OpenViewerWindow()->NCSize();
    EXPECT_EQ(popup.Left, item.X - nc.cx);
    EXPECT_EQ(popup.Top, item.Y - nc.cy);
    view.CloseChildPopups();
}

// Without ChevronMoveItems the chevron's popup shows the chevron item's own children.
TEST_F(ToolbarTest, WithoutMovingItemsTheChevronShowsItsOwnChildren) {
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    AddItem(bar->ChevronItem(), "Customize");
    dock->SetLimitToOneRow(true);
    bar->SetCurrentDock(dock);
    EXPECT_TRUE(bar->ChevronMoveItems());
    bar->SetChevronMoveItems(false);
    TTBView& view = bar->View();
    view.SetSelected(view.Find(&bar->ChevronItem()));
    ASSERT_TRUE(view.OpenChildPopup(false));
    TTBView& popup = *view.OpenViewerView();
    EXPECT_EQ(popup.ChevronParentView(), nullptr);
    EXPECT_EQ(Shown(popup), "Customize");
    view.CloseChildPopups();
}

// New items of a shrunk toolbar stay visible first by default; with the lowest priority they are
// the first to go behind the chevron.
TEST_F(ToolbarTest, NewItemsTakeThePriorityTheToolbarGivesThem) {
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    dock->SetLimitToOneRow(true);
    bar->SetCurrentDock(dock);
    ASSERT_FALSE(Clipped(bar->View()).empty());
    const std::vector<std::string> before = Clipped(bar->View());
    EXPECT_EQ(bar->ChevronPriorityForNewItems(), tbcpHighest);
    AddItem(bar->Items(), "Newest");
    std::vector<std::string> clipped = Clipped(bar->View());
    EXPECT_EQ(std::count(clipped.begin(), clipped.end(), "Newest"), 0);
    bar->SetChevronPriorityForNewItems(tbcpLowest);
    AddItem(bar->Items(), "Latest");
    clipped = Clipped(bar->View());
    EXPECT_EQ(std::count(clipped.begin(), clipped.end(), "Latest"), 1);
}

// While the application is idle a showing toolbar brings its shown items' actions up to date,
// unless UpdateActions is off.
TEST_F(ToolbarTest, IdlePassesUpdateTheActionsOfShownItems) {
    TCustomAction action;
    int updates = 0;
    action.OnUpdate = [&](TObject*) { ++updates; };
    bar->Items().Items(0)->SetAction(&action);
    bar->SetCurrentDock(dock);
    form.Show();
    updates = 0;
    Application().Idle();
    EXPECT_EQ(updates, 1);
    bar->SetUpdateActions(false);
    Application().Idle();
    EXPECT_EQ(updates, 1);
    bar->SetUpdateActions(true);
    bar->Hide();
    Application().Idle();
    EXPECT_EQ(updates, 1);  // not showing
    bar->Show();
    Application().Idle();
    EXPECT_EQ(updates, 2);
    bar->Items().Items(0)->SetAction(nullptr);
}

// A toolbar placed on a form that keeps the width it is given (anchored left and right, not
// resized to its content) shrinks its items into that width.
TEST_F(ToolbarTest, AnAnchoredToolbarOnAFormShrinksIntoItsWidth) {
    for (int i = 0; i < 12; ++i) AddItem(bar->Items(), "Item" + std::to_string(i));
    bar->SetAutoResize(false);
    bar->SetAnchors(akLeft | akTop | akRight);
    bar->SetBounds(0, 0, 150, 30);
    bar->SetParent(&form);
    bar->Arrange();
    EXPECT_EQ(bar->Width(), 150);
    const TTBItemViewer* chevron = bar->View().Find(&bar->ChevronItem());
    ASSERT_TRUE(chevron->Show);
    EXPECT_LE(chevron->BoundsRect.Right, 150);
    const std::size_t narrow = Clipped(bar->View()).size();
    EXPECT_GT(narrow, 0u);
    // Wider: fewer items behind the chevron.
    bar->SetWidth(300);
    EXPECT_LT(Clipped(bar->View()).size(), narrow);
    // Not anchored on both sides: the items keep one line at their whole length.
    bar->SetAnchors(akLeft | akTop);
    bar->Arrange();
    EXPECT_TRUE(Clipped(bar->View()).empty());
}

// Resized to its content, a toolbar anchored left and right keeps its width.
TEST_F(ToolbarTest, AToolbarAnchoredLeftAndRightKeepsItsWidth) {
    bar->SetParent(&form);
    bar->SetAnchors(akLeft | akTop | akRight);
    bar->SetBounds(0, 0, 333, 5);
    bar->Arrange();
    EXPECT_EQ(bar->Width(), 333);
    EXPECT_GT(bar->Height(), 5);
    bar->SetAnchors(akLeft | akTop);
    bar->Arrange();
    EXPECT_LT(bar->Width(), 333);
}

// A full-size toolbar is laid out at least as thick as the other windows of its row, its items
// centred in that thickness.
TEST_F(ToolbarTest, AFullSizeToolbarIsAsThickAsItsRow) {
    auto* tall = new TTBCustomToolbar(&form);
    auto* images = new FakeImageList(32, 32);
    tall->Items().SetSubMenuImages(images);
    AddItem(tall->Items(), "Big")->SetImageIndex(0);
    tall->SetCurrentDock(dock);
    bar->SetCurrentDock(dock);
    ASSERT_EQ(bar->EffectiveDockRow(), tall->EffectiveDockRow());
    const TSize own = bar->View().UpdatePositions();
    ASSERT_LT(own.cy, tall->RowThickness());
    dock->BeginUpdate();  // the row as laid out last
    bar->SetFullSize(true);
    bar->View().InvalidatePositions();
    const TSize full = bar->View().UpdatePositions();
    EXPECT_EQ(full.cy, tall->RowThickness());
    const TRect& file = bar->View().Find(bar->Items().Items(0))->BoundsRect;
    EXPECT_EQ(file.Top, (full.cy - file.Height()) / 2);
    dock->EndUpdate();
    delete tall;
    delete images;
}

// The Tab key passes over controls hosted by a toolbar's items: showing the form focuses the
// first other control, and Tab from the last one goes round to it.
TEST_F(ToolbarTest, TheTabOrderLeavesOutHostedControls) {
    bar->SetCurrentDock(dock);
    auto* hosted = new TEdit(&form);
    hosted->SetParent(bar);
    auto* field = new TEdit(&form);
    field->SetParent(&form);
    std::vector<TWinControl*> order;
    form.GetTabOrderList(order);
    EXPECT_EQ(std::count(order.begin(), order.end(), hosted), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), field), 1);
    form.Show();
    EXPECT_TRUE(field->Focused());
    EXPECT_FALSE(hosted->Focused());
    auto* second = new TEdit(&form);
    second->SetParent(&form);
    EXPECT_EQ(form.FindNextControl(field, true), second);
    EXPECT_EQ(form.FindNextControl(second, true), field);
    EXPECT_EQ(form.FindNextControl(field, false), second);
}

}  // namespace
