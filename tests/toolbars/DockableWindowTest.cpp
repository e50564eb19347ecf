// Dockable windows without a window system: docking, floating and docking back keep the window,
// the last dock remembers the window while it floats, closing asks first, floating windows hide
// while the application is inactive, and the drag steps move a window between docks, out to float
// and back where it was when cancelled.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "tests/toolbars/FakeTBPlatform.h"
#include "tests/toolbars/TestBar.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/Hooks.h"
#include "toolbars/TBPopupMenu.h"

using namespace mosaro;
using mosaro::testing::FakeTBSysSettings;
using mosaro::testing::TTestBar;

namespace {

// A 400 by 300 form at the screen's origin with a top and a bottom dock and a 100 by 26 bar
// (90 by 22 of content) in the top dock.
class DockableWindowTest : public ::testing::Test {
protected:
    DockableWindowTest() {
        savedSettings_ = SetTBSysSettings(&settings);
        form.SetName("Form1");
        form.SetClientSize(400, 300);
        top = new TTBDock(&form);
        top->SetParent(&form);
        bottom = new TTBDock(&form);
        bottom->SetPosition(dpBottom);
        bottom->SetParent(&form);
        bar = new TTestBar(&form, 90, 22);
        bar->SetName("Bar");
        bar->SetCaption("Tools");
        bar->SetCurrentDock(top);
        form.Show();
    }
    ~DockableWindowTest() override {
        Application().ProcessMessages();  // frames released after their own messages
        SetTBSysSettings(savedSettings_);
    }
    // A point given in a control's coordinates, on the screen.
    static TPoint At(TControl& c, int x, int y) {
        const TRect r = ScreenBounds(c);
        return {r.Left + x, r.Top + y};
    }
    FakeTBSysSettings settings;
    ITBSysSettings* savedSettings_ = nullptr;
    TForm form;
    TTBDock* top;
    TTBDock* bottom;
    TTestBar* bar;
    TTestBar* second = nullptr;
};

TEST_F(DockableWindowTest, FloatingAndDockingKeepTheWindow) {
    bar->HandleNeeded();
    TWindowPeer* window = bar->Peer();
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    TTBFloatingWindowParent* frame = bar->FloatParent();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(bar->Parent(), frame);
    EXPECT_TRUE(std::regex_match(frame->Name(), std::regex("NBFloatingWindowParent_[0-9a-f]{8}"))) << frame->Name();
    EXPECT_EQ(frame->Caption(), "Tools");
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 90, 22}));  // no docked border while floating
    EXPECT_EQ(top->Height(), 0);
    EXPECT_EQ(bar->Peer(), window);

    bar->SetCurrentDock(bottom);
    EXPECT_TRUE(bar->Docked());
    EXPECT_EQ(bar->FloatParent(), nullptr);  // the frame went with the floating
    EXPECT_EQ(bar->Peer(), window);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 100, 26}));
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 274, 400, 300}));
}

TEST_F(DockableWindowTest, TheLastDockKeepsTheWindowWhileItFloats) {
    auto* other = new TTestBar(&form, 90, 22);
    other->SetDockRow(1);
    other->SetCurrentDock(top);
    bar->SetDockPos(40);
    EXPECT_EQ(top->Height(), 52);
    bar->SetCurrentDock(nullptr);
    EXPECT_TRUE(top->InDockList(bar));
    EXPECT_FALSE(top->VisibleOnDock(bar));
    EXPECT_EQ(top->Height(), 26);
    EXPECT_EQ(other->Top(), 0);
    bar->DockBack();  // double-click on the floating caption
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(bar->EffectiveDockRow(), 0);
    EXPECT_EQ(bar->Left(), 40);
    EXPECT_EQ(other->Top(), 26);

    bar->SetUseLastDock(false);
    bar->SetCurrentDock(nullptr);
    EXPECT_FALSE(top->InDockList(bar));
}

TEST_F(DockableWindowTest, WithoutALastDockTheDefaultDockTakesItBack) {
    bar->SetUseLastDock(false);
    bar->SetDefaultDock(bottom);
    bar->SetCurrentDock(nullptr);
    bar->DockBack();
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(bar->DockRow(), 0);
}

TEST_F(DockableWindowTest, DoubleClickFloatsADockedWindowWhereItIs) {
    bar->SetDockPos(60);
    const TRect docked = ScreenBounds(*bar);
    bar->Float();
    ASSERT_TRUE(bar->Floating());
    EXPECT_EQ(bar->FloatParent()->Left(), docked.Left);
    EXPECT_EQ(bar->FloatParent()->Top(), docked.Top);
    bar->DockBack();
    bar->SetDockMode(dmCannotFloat);
    bar->Float();
    EXPECT_TRUE(bar->Docked());
}

TEST_F(DockableWindowTest, FloatingNeedsAParentForm) {
    TTestBar loose(nullptr, 10, 10);
    loose.SetName("Loose");
    try {
        loose.SetCurrentDock(nullptr);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Control 'Loose' has no parent window");
    }
}

TEST_F(DockableWindowTest, CloseAsksFirst) {
    int closes = 0;
    bool allow = false;
    bar->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    bar->OnClose = [&](TObject*) { ++closes; };
    bar->Close();
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(top->Height(), 26);
    allow = true;
    bar->Close();
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(top->Height(), 0);
}

// The window's place changing is announced, in its dock and by its floating frame; a change of
// size alone is not.
TEST_F(DockableWindowTest, MovesAreAnnounced) {
    int moves = 0;
    bar->OnMove = [&](TObject* sender) {
        EXPECT_EQ(sender, bar);
        ++moves;
    };
    bar->SetContent(120, 22);
    EXPECT_EQ(moves, 0);
    bar->SetDockPos(50);
    EXPECT_EQ(bar->Left(), 50);
    EXPECT_EQ(moves, 1);
    bar->SetCurrentDock(nullptr);
    moves = 0;
    bar->FloatAt({300, 200});
    EXPECT_EQ(moves, 1);
    bar->FloatAt({300, 200});
    bar->SetContent(60, 22);  // the frame shrinks where it is
    EXPECT_EQ(moves, 1);
}

// A window that takes its form's hint setting keeps showing hints while it floats.
TEST_F(DockableWindowTest, AFloatingWindowShowsItsHints) {
    form.SetShowHint(true);
    ASSERT_TRUE(bar->ShowHint());
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    EXPECT_TRUE(bar->ShowHint());
}

// A press on a visible child control is the control's; elsewhere it may start a drag.
TEST_F(DockableWindowTest, ChildControlsAreContent) {
    auto* shape = new TShape(&form);
    shape->SetParent(bar);
    shape->SetBounds(10, 2, 20, 10);
    struct Case {
        TPoint at;
        bool visible;
        bool exists;
    };
    const Case cases[] = {
        {{10, 2}, true, true}, {{29, 11}, true, true}, {{30, 5}, true, false},
        {{5, 5}, true, false}, {{15, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.X) + "," + std::to_string(c.at.Y));
        shape->SetVisible(c.visible);
        bool exists = !c.exists;
        bar->ControlExistsAtPos(c.at, exists);
        EXPECT_EQ(exists, c.exists);
    }
}

TEST_F(DockableWindowTest, FloatingWindowsHideWhileTheApplicationIsInactive) {
    bar->SetCurrentDock(nullptr);
    TTBFloatingWindowParent* frame = bar->FloatParent();
    EXPECT_TRUE(frame->Visible());
    settings.activeWindow = false;
    DispatchHookEvent(hkActivateApp, 0, 0, 0);  // what the system's hook passes on
    EXPECT_FALSE(frame->Visible());
    EXPECT_TRUE(bar->Visible());
    settings.activeWindow = true;
    DispatchHookEvent(hkActivateApp, 0, 1, 0);
    EXPECT_TRUE(frame->Visible());
    // Hidden with its form.
    form.Hide();
    DispatchHookEvent(hkWindowPosChanged, 0, 0, 0);
    EXPECT_FALSE(frame->Visible());
    bar->SetFloatingMode(fmOnTopOfAllForms);
    EXPECT_TRUE(frame->Visible());
}

// Each window holds the window-event hooks from its making to its freeing, docked or floating; the
// queue's hook is not among them.
TEST_F(DockableWindowTest, WindowsHookTheWindowEventsFromTheirMaking) {
    const struct {
        const char* what;
        std::function<void()> act;
        int users;
    } steps[] = {
        {"made, docked", [] {}, 1},
        {"floating", [this] { bar->SetCurrentDock(nullptr); }, 1},
        {"docked again", [this] { bar->SetCurrentDock(bottom); }, 1},
        {"a second window", [this] { second = new TTestBar(&form, 20, 20); }, 2},
        {"the first freed while floating", [this] { bar->SetCurrentDock(nullptr), delete bar; }, 1},
        {"the second freed", [this] { delete second; }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(HookRefCount(htCallWndProc), step.users);
        EXPECT_EQ(HookRefCount(htCBT), step.users);
        EXPECT_EQ(HookRefCount(htGetMessage), 0);
    }
}

// The form a bar floats for is freed (the bar is not its): on top of that form the bar leaves its
// frame and the frame goes; on top of all forms the frame goes on floating it and forgets the form;
// a frame the bar had left (a drag took it into a dock of the form) goes in either mode. Nothing
// reads the freed form afterwards (ASan).
TEST_F(DockableWindowTest, AFreedFormTakesTheFloatingFrameWithIt) {
    const struct {
        const char* what;
        TTBFloatingMode mode;
        bool draggedIntoTheDock;
        bool frameStays;
    } cases[] = {
        {"on top of its form", fmOnTopOfParentForm, false, false},
        {"on top of all forms", fmOnTopOfAllForms, false, true},
        {"left by a drag", fmOnTopOfAllForms, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = std::make_unique<TForm>();
        owner->SetClientSize(300, 200);
        auto* dock = new TTBDock(owner.get());
        dock->SetPosition(dpBottom);
        dock->SetParent(owner.get());
        TTestBar loose(nullptr, 60, 22);
        loose.SetCurrentDock(dock);
        owner->Show();
        loose.SetFloatingMode(c.mode);
        loose.SetCurrentDock(nullptr);
        TTBFloatingWindowParent* frame = loose.FloatParent();
        ASSERT_NE(frame, nullptr);
        if (c.draggedIntoTheDock) {
            loose.StartDrag(At(*frame, 5, 5));
            loose.DragTo(At(*frame, 5, 40), false);
            loose.DragTo(At(*dock, 5, -10), false);
            ASSERT_EQ(loose.CurrentDock(), dock);
            ASSERT_EQ(loose.FloatParent(), frame);  // hidden, kept for the rest of the drag
        }
        owner.reset();
        EXPECT_EQ(loose.ParentForm(), nullptr);
        if (c.frameStays) {
            EXPECT_EQ(loose.FloatParent(), frame);
            EXPECT_EQ(frame->ParentForm(), nullptr);
            EXPECT_EQ(loose.Parent(), frame);
            loose.UpdateFloatingVisibility();
            EXPECT_TRUE(frame->Visible());
        } else {
            EXPECT_EQ(loose.FloatParent(), nullptr);
            EXPECT_FALSE(loose.Floating());
            EXPECT_EQ(loose.Parent(), nullptr);
        }
        Application().ProcessMessages();
    }
}

// A move begins with the window's begin-move notice (before the drag looks at the docks).
TEST_F(DockableWindowTest, AMoveAnnouncesItsBeginning) {
    struct TMoved : TTestBar {
        using TTestBar::TTestBar;
        std::vector<bool> dragging;  // Dragging() as each notice came
        void MoveBegin() override { dragging.push_back(Dragging()); }
    };
    auto* moved = new TMoved(&form, 40, 22);
    moved->SetCurrentDock(bottom);
    moved->StartDrag(At(*moved, 5, 10));
    moved->EndDrag(false);
    moved->StartDrag(At(*moved, 5, 10));
    moved->EndDrag(true);
    EXPECT_EQ(moved->dragging, (std::vector<bool>{false, false}));
}

TEST_F(DockableWindowTest, CloseButtonOnTheHandleNeedsRoom) {
    bar->SetDragHandleStyle(dhNone);
    EXPECT_EQ(bar->Width(), 94);
    bar->SetCloseButtonWhenDocked(true);
    EXPECT_EQ(bar->Width(), 108);
    EXPECT_EQ(bar->ClientRect(), (TRect{0, 0, 90, 22}));
}

// --- The drag steps ---------------------------------------------------------------------------------

TEST_F(DockableWindowTest, DraggedIntoTheBottomDockThenOutToFloat) {
    bar->HandleNeeded();
    TWindowPeer* window = bar->Peer();
    const TPoint press = At(*bar, 5, 10);  // on the handle
    bar->StartDrag(press);
    const TPoint away{press.X, press.Y + 150};
    bar->DragTo(away, false);
    ASSERT_TRUE(bar->Floating());
    // The grab point keeps its place in proportion: 10 of 26 down the docked window.
    EXPECT_EQ(bar->FloatParent()->Top(), away.Y - 10 * bar->FloatParent()->Height() / 26);
    bar->DragTo(At(*bottom, 5, -10), false);  // over the bottom edge of the form
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(bar->DragTarget(), bottom);
    bar->EndDrag(true);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(bar->LastDock(), bottom);
    EXPECT_FALSE(top->InDockList(bar));
    EXPECT_EQ(bar->FloatParent(), nullptr);
    EXPECT_EQ(top->Height(), 0);
    EXPECT_EQ(bottom->Height(), 26);
    EXPECT_EQ(bar->Peer(), window);

    bar->StartDrag(At(*bar, 5, 10));
    bar->DragTo(At(form, 200, 150), false);
    bar->EndDrag(true);
    ASSERT_TRUE(bar->Floating());
    EXPECT_EQ(bottom->Height(), 0);
    EXPECT_EQ(bar->Peer(), window);
}

TEST_F(DockableWindowTest, CancellingADragPutsTheWindowBack) {
    auto* other = new TTestBar(&form, 90, 22);
    other->SetDockPos(150);
    other->SetCurrentDock(top);
    bar->StartDrag(At(*bar, 5, 10));
    bar->DragTo(At(form, 250, 150), false);
    EXPECT_TRUE(bar->Floating());
    bar->DragTo(At(*bottom, 5, -10), false);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    bar->EndDrag(false);  // Escape, a lost capture or an exception
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 100, 26}));
    EXPECT_EQ(other->Left(), 150);
    EXPECT_EQ(bottom->Height(), 0);
    EXPECT_EQ(bar->FloatParent(), nullptr);

    // From floating: back to the frame's place.
    bar->SetCurrentDock(nullptr);
    TTBFloatingWindowParent* frame = bar->FloatParent();
    frame->SetBounds(300, 100, frame->Width(), frame->Height());
    bar->StartDrag({305, 105});
    bar->DragTo({305, 150}, false);
    bar->DragTo(At(*bottom, 5, -10), false);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    bar->EndDrag(false);
    ASSERT_TRUE(bar->Floating());
    EXPECT_EQ(bar->FloatParent()->Left(), 300);
    EXPECT_EQ(bar->FloatParent()->Top(), 100);
}

TEST_F(DockableWindowTest, CtrlAndTheFirstStepFromFloatingDoNotDock) {
    bar->StartDrag(At(*bar, 5, 10));
    bar->DragTo(At(*bottom, 5, -10), true);
    EXPECT_TRUE(bar->Floating());
    bar->DragTo(At(*bottom, 5, -10), false);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    bar->EndDrag(true);

    bar->SetCurrentDock(nullptr);
    const TRect frame = bar->FloatParent()->BoundsRect();
    bar->StartDrag({frame.Left + 3, frame.Top + 3});
    bar->DragTo(At(*bottom, 5, -10), false);  // the first step from floating only moves the frame
    EXPECT_TRUE(bar->Floating());
    bar->DragTo(At(*bottom, 5, -9), false);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    bar->EndDrag(true);
}

TEST_F(DockableWindowTest, RequestDockCanRefuse) {
    bottom->OnRequestDock = [](TObject*, TTBCustomDockableWindow*, bool& accept) { accept = false; };
    bar->StartDrag(At(*bar, 5, 10));
    bar->DragTo(At(*bottom, 5, -10), false);
    EXPECT_TRUE(bar->Floating());
    bar->SetDockMode(dmCannotFloat);
    bar->EndDrag(false);
    EXPECT_EQ(bar->CurrentDock(), top);
    // Not allowed to float: away from every dock the window stays where it is.
    bar->StartDrag(At(*bar, 5, 10));
    bar->DragTo(At(form, 200, 150), false);
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(bar->DragTarget(), nullptr);
    bar->EndDrag(true);
    EXPECT_EQ(bar->CurrentDock(), top);
}

TEST_F(DockableWindowTest, DraggingAlongARowMovesTheWindowAndItsRow) {
    auto* other = new TTestBar(&form, 90, 22);
    other->SetDockPos(150);
    other->SetCurrentDock(top);
    // Along the row: the bar follows the pointer and keeps its place in the row's order, pushing
    // the other bar on.
    const TPoint press = At(*bar, 5, 10);
    bar->StartDrag(press);
    bar->DragTo({press.X + 55, press.Y + 2}, false);
    EXPECT_EQ(bar->Left(), 55);
    bar->DragTo({press.X + 295, press.Y + 2}, false);
    EXPECT_EQ(bar->EffectiveDockRow(), 0);
    EXPECT_EQ(bar->Left(), 200);
    EXPECT_EQ(other->Left(), 300);
    bar->EndDrag(true);
    EXPECT_EQ(bar->DockPos(), 200);
    EXPECT_EQ(other->DockPos(), 300);
    EXPECT_EQ(bar->Left(), 200);
    // Down to the lower edge of the row: a new row below.
    const TPoint again = At(*bar, 5, 10);
    bar->StartDrag(again);
    bar->DragTo({again.X, again.Y + 14}, false);
    EXPECT_EQ(bar->EffectiveDockRow(), 1);
    EXPECT_EQ(top->Height(), 52);
    bar->EndDrag(true);
    EXPECT_EQ(bar->DockRow(), 1);
}

// The pointer's shape through a drag: the arrow where the window may go, the sizing pointer along
// the row while it keeps its row, not-allowed where it cannot go.
TEST_F(DockableWindowTest, ThePointerShowsWhereADragMayGo) {
    const TPoint press = At(*bar, 5, 10);
    bar->StartDrag(press);
    EXPECT_EQ(bar->DragCursor(), crDefault);
    bar->DragTo({press.X + 55, press.Y + 2}, false);
    EXPECT_EQ(bar->DragCursor(), crSizeWE);
    bar->DragTo(At(form, 200, 150), false);
    ASSERT_TRUE(bar->Floating());
    EXPECT_EQ(bar->DragCursor(), crDefault);
    bar->EndDrag(false);
    EXPECT_EQ(bar->DragCursor(), crDefault);  // no drag
    // Not allowed to float: away from the docks it cannot go anywhere.
    bar->SetDockMode(dmCannotFloat);
    bar->StartDrag(At(*bar, 5, 10));
    bar->DragTo(At(form, 200, 150), false);
    EXPECT_EQ(bar->DragCursor(), crNo);
    bar->DragTo(At(*bottom, 5, -10), false);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(bar->DragCursor(), crDefault);
    bar->EndDrag(true);
    // In a left dock the row runs down: the vertical sizing pointer.
    auto* left = new TTBDock(&form);
    left->SetPosition(dpLeft);
    left->SetParent(&form);
    bar->SetCurrentDock(left);
    const TPoint down = At(*bar, 10, 5);
    bar->StartDrag(down);
    bar->DragTo({down.X + 2, down.Y + 40}, false);
    EXPECT_EQ(bar->CurrentDock(), left);
    EXPECT_EQ(bar->DragCursor(), crSizeNS);
    bar->EndDrag(true);
}

// A change of dock is announced before anything moves, and again once the window has left its
// old dock and before it reaches its new place.
TEST_F(DockableWindowTest, DockChangesAreAnnouncedBeforeAndBetweenTheDocks) {
    std::vector<std::string> log;
    auto where = [&](TTBDock* dock) {
        std::string s = dock == bottom ? "bottom" : dock == top ? "top" : "floating";
        if (top->VisibleOnDock(bar)) s += ", shown on top";
        if (bottom->VisibleOnDock(bar)) s += ", shown on bottom";
        return s;
    };
    bar->OnDockChanging = [&](TObject*, TTBDock* dock) { log.push_back("changing to " + where(dock)); };
    bar->OnDockChangingHidden = [&](TObject*, TTBDock* dock) { log.push_back("hidden to " + where(dock)); };
    bar->OnDockChanged = [&](TObject*) { log.push_back("changed to " + where(bar->CurrentDock())); };
    bar->SetCurrentDock(bottom);
    bar->SetCurrentDock(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"changing to bottom, shown on top", "hidden to bottom",
                                             "changed to bottom, shown on bottom", "changing to floating, shown on bottom",
                                             "hidden to floating", "changed to floating"}));
}

#ifndef _WIN32
// A context-menu request: the handler first; unless it takes the request, the popup menu shows at
// the pointer. A popup menu that goes is forgotten by the dock and the window that showed it.
// Natively only: on Windows the popup runs its real menu loop, which waits for input
// (DockWinTest.RightClicksAskTheBarAndItsDockForTheirContextMenus drives it there).
TEST_F(DockableWindowTest, ContextMenusAskTheHandlerThenShowThePopupMenu) {
    mosaro::testing::ScopedTBFakes fakes;
    auto* menu = new TTBPopupMenu(&form);
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    bar->SetPopupMenu(menu);
    top->SetPopupMenu(menu);
    std::vector<TPoint> asked;
    bool take = true;
    bar->OnContextPopup = [&](TObject* sender, TPoint at, bool& handled) {
        EXPECT_EQ(sender, bar);
        asked.push_back(at);
        handled = take;
    };
    EXPECT_TRUE(RunContextPopup(bar, bar->PopupMenu(), bar->OnContextPopup, {-4, 5}, {120, 40}));
    EXPECT_EQ(asked, (std::vector<TPoint>{{-4, 5}}));
    EXPECT_EQ(popups, 0);
    take = false;
    EXPECT_TRUE(RunContextPopup(bar, bar->PopupMenu(), bar->OnContextPopup, {-4, 5}, {120, 40}));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->PopupPoint(), (TPoint{120, 40}));
    EXPECT_FALSE(RunContextPopup(top, nullptr, nullptr, {1, 1}, {1, 1}));  // nothing to show
    delete menu;
    EXPECT_EQ(bar->PopupMenu(), nullptr);
    EXPECT_EQ(top->PopupMenu(), nullptr);
}
#endif

}  // namespace
