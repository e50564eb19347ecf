// The accessibility objects' answers (names, roles, states, shortcuts, children, navigation, hit
// tests, default actions) over views without windows, and their life after their views.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBAcc.h"
#include "toolbars/TBPopupMenu.h"

namespace mosaro {
namespace {

using testing::AddItems;

// Windows are plain numbers with rectangles; the objects are the portable ones.
class FakeAccPlatform : public ITBAccPlatform {
public:
    // Each answer comes from a plain field, so a test can switch the library, window usability,
    // activity or capture between calls and see the objects' next answers change.
    bool available = true;
    // std::map's operator[] inserts an empty entry for an unknown handle, so a window with no
    // listed rectangle or text reads as an empty rectangle or an empty string.
    std::map<uintptr_t, TRect> rects;
    std::map<uintptr_t, std::string> texts;
    // While this is zero, hit tests resolve to items; LocationsAndHitTests sets it to 77 and gets
    // that window back even over an item.
    uintptr_t childWindow = 0;
    bool usable = true, active = true, capture = false;

    bool Available() override { return available; }
    // Each call makes a new object on the heap; the view and viewer keep theirs, as asking a view
    // twice gives the same pointer.
    TTBCustomAccObject* NewViewObject(TTBView& view) override { return new TTBViewAccObject(view); }
    TTBCustomAccObject* NewViewerObject(TTBItemViewer& viewer) override { return new TTBItemViewerAccObject(viewer); }
    TRect WindowRect(uintptr_t wnd) override { return rects[wnd]; }
    std::string WindowText(uintptr_t wnd) override { return texts[wnd]; }
    uintptr_t ChildWindowAt(uintptr_t, TPoint) override { return childWindow; }
    bool WindowUsable(uintptr_t) override { return usable; }
    bool WindowInActive(uintptr_t) override { return active; }
    bool CaptureHeld() override { return capture; }
    std::string AltKeyName() override { return "Alt"; }
};

// A value-initialised argument, which every call here uses to address the object itself rather
// than one of its children.
constexpr TTBAccChildArg kSelf{};

class TBAccTest : public ::testing::Test {
protected:
    testing::ViewFakes fakes;
    FakeAccPlatform acc;
    ITBAccPlatform* savedAcc = nullptr;
    // The previous platform is kept in SetUp and put back in TearDown, so later tests see the
    // platform as it was before.
    void SetUp() override { savedAcc = SetTBAccPlatform(&acc); }
    void TearDown() override { SetTBAccPlatform(savedAcc); }

    // A failed Name call is recorded without stopping the test, and whatever was written (empty if
    // nothing) is returned.
    static std::string NameOf(TTBCustomAccObject* o) {
        std::string s;
        EXPECT_EQ(o->Name(kSelf, s), kTBAccOk);
        return s;
    }
    // Children are counted from 1; a result that is not an object, such as Self for 0, gives
    // nullptr.
    static TTBCustomAccObject* Child(TTBCustomAccObject* view, int n) {
        TTBAccRef r;
        EXPECT_EQ(view->Child({true, n}, r), kTBAccOk) << n;
        return r.Kind == TTBAccRef::Object ? r.Obj : nullptr;
    }
};

// A popup with a hidden item and two separators in a row (the second collapses).
std::unique_ptr<TTBPopupWindow> OpenPopup(TTBRootItem& root) {
    // Seven items become five children: Hidden is hidden and the second "-" collapses, leaving
    // Open(1), the separator(2), Save(3), Recent(4) and Gone(5); Save is checked and Gone
    // disabled.
    AddItems(root, {"&Open\tCtrl+O", "Hidden", "-", "-", "&Save", "&Recent>", "Gone"});
    root.Items(1)->SetVisible(false);
    root.Items(4)->SetChecked(true);
    root.Items(6)->SetEnabled(false);
    auto popup = CreateItemPopup(root, nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
    popup->ShowWithSound();
    return popup;
}

TEST_F(TBAccTest, WithoutTheLibraryNoObjectIsMade) {
    // The library is switched off before the popup opens, so neither the view nor its viewers make
    // an object and none is alive.
    acc.available = false;
    TTBRootItem root;
    auto popup = OpenPopup(root);
    EXPECT_EQ(popup->View().GetAccObject(), nullptr);
    EXPECT_EQ(popup->View().Viewers(0)->GetAccObject(), nullptr);
    EXPECT_EQ(TTBViewAccObject::LiveCount(), 0);
    EXPECT_EQ(TTBItemViewerAccObject::LiveCount(), 0);
}

TEST_F(TBAccTest, APopupsChildrenAreItsVisibleItems) {
    TTBRootItem root;
    auto popup = OpenPopup(root);
    TTBView& view = popup->View();
    TTBCustomAccObject* obj = view.GetAccObject();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(view.GetAccObject(), obj);  // one per view
    int32_t role = 0, count = 0;
    EXPECT_EQ(obj->Role(kSelf, role), kTBAccOk);
    EXPECT_EQ(role, kTBAccRoleMenuPopup);
    EXPECT_EQ(obj->ChildCount(count), kTBAccOk);
    // 7 items, minus Hidden, minus the collapsed separator, gives 5.
    EXPECT_EQ(count, 5);  // Open, one separator, Save, Recent, Gone
    // The & marker is dropped but the tab and its shortcut text stay in the name; the separator's
    // name is empty.
    const char* names[] = {"Open\tCtrl+O", "", "Save", "Recent", "Gone"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(NameOf(Child(obj, i)), names[i - 1]) << i;
    TTBAccRef r;
    // Index 0 is the object itself, 6 is one past the last child, and a negative index or a
    // non-numeric argument is refused.
    EXPECT_EQ(obj->Child({true, 0}, r), kTBAccOk);
    EXPECT_EQ(r.Kind, TTBAccRef::Self);
    EXPECT_EQ(obj->Child({true, 6}, r), kTBAccInvalidArg);
    EXPECT_EQ(obj->Child({true, -1}, r), kTBAccInvalidArg);
    EXPECT_EQ(obj->Child({false, 1}, r), kTBAccInvalidArg);  // a string names no child
    // Arguments naming a child are refused everywhere else.
    std::string s;
    EXPECT_EQ(obj->Name({true, 1}, s), kTBAccInvalidArg);
    EXPECT_EQ(obj->Role({false, 0}, role), kTBAccInvalidArg);
    // The top popup's parent is its window's standard object; its name is the window's text.
    acc.texts[popup->Handle()] = "Menu";
    EXPECT_EQ(obj->Parent(r), kTBAccOk);
    EXPECT_EQ(r.Kind, TTBAccRef::Window);
    EXPECT_EQ(r.Wnd, popup->Handle());
    EXPECT_EQ(NameOf(obj), "Menu");
    // Navigation from the view reaches its first and last children only.
    EXPECT_EQ(obj->Navigate(tbanFirstChild, kSelf, r), kTBAccOk);
    EXPECT_EQ(r.Obj, Child(obj, 1));
    EXPECT_EQ(obj->Navigate(tbanLastChild, kSelf, r), kTBAccOk);
    EXPECT_EQ(r.Obj, Child(obj, 5));
    EXPECT_EQ(obj->Navigate(tbanNext, kSelf, r), kTBAccFalse);
    // The rest of the view's members.
    uint32_t state = 1;
    // State starts at 1, so the check proves the call wrote zero.
    EXPECT_EQ(obj->State(kSelf, state), kTBAccOk);
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(obj->KeyboardShortcut(kSelf, s), kTBAccFalse);
    EXPECT_EQ(obj->DefaultAction(kSelf, s), kTBAccFalse);
    EXPECT_EQ(obj->Select(kTBAccSelTakeFocus, kSelf), kTBAccMemberNotFound);
    EXPECT_EQ(obj->DoDefaultAction(kSelf), kTBAccFalse);
    EXPECT_EQ(obj->Focus(r), kTBAccFalse);
    EXPECT_EQ(obj->Selection(r), kTBAccFalse);
    EXPECT_EQ(obj->Value(kSelf, s), kTBAccFalse);
    EXPECT_EQ(obj->SetName(kSelf), kTBAccFalse);
}

TEST_F(TBAccTest, ItemNamesShortcutsAndNavigation) {
    TTBRootItem root;
    auto popup = OpenPopup(root);
    TTBCustomAccObject* obj = popup->View().GetAccObject();
    TTBCustomAccObject* open = Child(obj, 1);
    std::string s;
    EXPECT_EQ(open->KeyboardShortcut(kSelf, s), kTBAccOk);
    // The shortcut is the lowercase letter after & in "&Open"; the Ctrl+O text after the tab is
    // not used.
    EXPECT_EQ(s, "o");
    EXPECT_EQ(Child(obj, 2)->KeyboardShortcut(kSelf, s), kTBAccFalse);  // the separator
    TTBAccRef r;
    EXPECT_EQ(open->Parent(r), kTBAccOk);
    EXPECT_EQ(r.Obj, obj);
    // Next and previous skip what assistive tools cannot see (the hidden item, the collapsed
    // separator); the ends answer S_FALSE.
    const struct {
        int from;
        int32_t dir;
        TTBAccResult result;
        int to;
    } moves[] = {
        {1, tbanNext, kTBAccOk, 2},     {2, tbanDown, kTBAccOk, 3},  {3, tbanRight, kTBAccOk, 4},
        {3, tbanPrevious, kTBAccOk, 2}, {2, tbanUp, kTBAccOk, 1},    {2, tbanLeft, kTBAccOk, 1},
        {1, tbanPrevious, kTBAccFalse, 0}, {5, tbanNext, kTBAccFalse, 0}, {1, tbanFirstChild, kTBAccFalse, 0},
        {1, 99, kTBAccFalse, 0},
    };
    // Each move is checked for both its result and its target, with the start and direction
    // streamed for the failure message.
    for (const auto& m : moves) {
        EXPECT_EQ(Child(obj, m.from)->Navigate(m.dir, kSelf, r), m.result) << m.from << " " << m.dir;
        EXPECT_EQ(r.Obj, m.to ? Child(obj, m.to) : nullptr) << m.from << " " << m.dir;
    }
    // In toolbar style the shortcut text is left out; on a menu bar the Alt key leads the letter.
    TTBRootItem barRoot;
    AddItems(barRoot, {"&File\tCtrl+F", "&Game>"});
    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &barRoot, &host, true, false, false);
    bar.Style |= vsMenuBar;
    // The bar is laid out before any object is asked for.
    bar.ValidatePositions();
    TTBCustomAccObject* barObj = bar.GetAccObject();
    // On a menu bar the tab and shortcut text are left out of the name, and the item shortcut
    // joins the fake's AltKeyName with the letter.
    EXPECT_EQ(NameOf(Child(barObj, 1)), "File");
    EXPECT_EQ(Child(barObj, 2)->KeyboardShortcut(kSelf, s), kTBAccOk);
    EXPECT_EQ(s, "Alt+g");
    int32_t role = 0;
    EXPECT_EQ(barObj->Role(kSelf, role), kTBAccOk);
    EXPECT_EQ(role, kTBAccRoleMenuBar);
    EXPECT_EQ(barObj->KeyboardShortcut(kSelf, s), kTBAccOk);
    EXPECT_EQ(s, "Alt");
    // Clearing the menu-bar flag turns the same object's role into a toolbar, so the role is read
    // from the view's style at each call.
    bar.Style = 0;
    EXPECT_EQ(barObj->Role(kSelf, role), kTBAccOk);
    EXPECT_EQ(role, kTBAccRoleToolbar);
}

TEST_F(TBAccTest, ItemStates) {
    TTBRootItem root;
    auto popup = OpenPopup(root);
    TTBView& view = popup->View();
    TTBCustomAccObject* obj = view.GetAccObject();
    auto stateOf = [&](int n) {
        uint32_t s = 0;
        EXPECT_EQ(Child(obj, n)->State(kSelf, s), kTBAccOk);
        return s;
    };
    // Every reachable item is focusable; the separator and the disabled Gone are also unavailable,
    // Save is checked and Recent has a popup.
    EXPECT_EQ(stateOf(1), tbasFocusable);
    EXPECT_EQ(stateOf(2), tbasFocusable | tbasUnavailable);  // separators are not selectable
    EXPECT_EQ(stateOf(3), tbasFocusable | tbasChecked);
    EXPECT_EQ(stateOf(4), tbasFocusable | tbasHasPopup);
    EXPECT_EQ(stateOf(5), tbasFocusable | tbasUnavailable);
    // Selected: hot; in the menu loop also focused; held down while the view has the capture.
    view.State &= static_cast<uint16_t>(~vsModal);
    view.SetSelected(view.Find(root.Items(0)));
    EXPECT_EQ(stateOf(1), tbasFocusable | tbasHotTracked);
    view.State |= vsModal;
    EXPECT_EQ(stateOf(1), tbasFocusable | tbasHotTracked | tbasFocused);
    TTBAccRef r;
    EXPECT_EQ(Child(obj, 1)->Focus(r), kTBAccOk);
    EXPECT_EQ(r.Kind, TTBAccRef::Self);
    EXPECT_EQ(Child(obj, 3)->Focus(r), kTBAccFalse);
    view.State &= static_cast<uint16_t>(~vsModal);
    EXPECT_EQ(Child(obj, 1)->Focus(r), kTBAccFalse);
    // Not reachable while its window is disabled or inactive (and not in a loop).
    acc.active = false;
    EXPECT_EQ(stateOf(1), tbasHotTracked);
    acc.active = true;
    acc.usable = false;
    EXPECT_EQ(stateOf(3), tbasChecked);
    // An item no tool can see (its viewer exists but is hidden) is invisible.
    TTBItemViewer* collapsed = nullptr;
    // The collapsed separator is found as the viewer that is not visible to assistive tools; its
    // object still answers State, flagged invisible, and it has child number 0.
    for (int i = 0; i < view.ViewerCount(); ++i)
        if (!view.Viewers(i)->AccessibleVisible()) collapsed = view.Viewers(i);
    ASSERT_NE(collapsed, nullptr);
    uint32_t s = 0;
    EXPECT_EQ(collapsed->GetAccObject()->State(kSelf, s), kTBAccOk);
    EXPECT_TRUE(s & tbasInvisible);
    EXPECT_EQ(TBAccChildNumber(*collapsed), 0);
    // Save, the fifth item, is child number 3 because the hidden item and the collapsed separator
    // take no number.
    EXPECT_EQ(TBAccChildNumber(*view.Find(root.Items(4))), 3);
}

TEST_F(TBAccTest, LocationsAndHitTests) {
    TTBRootItem root;
    AddItems(root, {"&One", "&Two"});
    testing::FakeHost host;  // client origin (100, 50) on the screen
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    bar.ValidatePositions();
    // Trace: the window rectangle 98,48 to 502,82 is reported as left 98, top 48, width 404,
    // height 34.
    acc.rects[host.Handle()] = {98, 48, 502, 82};
    TTBCustomAccObject* obj = bar.GetAccObject();
    TRect loc;
    EXPECT_EQ(obj->Location(kSelf, loc), kTBAccOk);
    EXPECT_EQ(loc, (TRect{98, 48, 404, 34}));  // left, top, width, height
    TTBItemViewer* two = bar.Find(root.Items(1));
    const TRect b = two->BoundsRect;
    EXPECT_EQ(Child(obj, 2)->Location(kSelf, loc), kTBAccOk);
    // An item's location is its BoundsRect moved by the host's client origin (100, 50), with width
    // and height in place of right and bottom.
    EXPECT_EQ(loc, (TRect{b.Left + 100, b.Top + 50, b.Width(), b.Height()}));
    const TPoint inTwo{b.Left + 100 + 1, b.Top + 50 + 1};
    TTBAccRef r;
    EXPECT_EQ(obj->HitTest(inTwo, r), kTBAccOk);
    EXPECT_EQ(r.Obj, Child(obj, 2));
    EXPECT_EQ(Child(obj, 2)->HitTest(inTwo, r), kTBAccOk);
    EXPECT_EQ(r.Kind, TTBAccRef::Self);
    EXPECT_EQ(Child(obj, 1)->HitTest(inTwo, r), kTBAccFalse);
    // (501, 81) lies inside the window but on no item, so the view answers Self; (502, 60) is on
    // the right edge, which counts as outside, so it answers false.
    EXPECT_EQ(obj->HitTest({501, 81}, r), kTBAccOk);  // inside the window, on no item
    EXPECT_EQ(r.Kind, TTBAccRef::Self);
    EXPECT_EQ(obj->HitTest({502, 60}, r), kTBAccFalse);
    acc.childWindow = 77;  // a control's window under the point
    EXPECT_EQ(obj->HitTest(inTwo, r), kTBAccOk);
    EXPECT_EQ(r.Kind, TTBAccRef::Window);
    EXPECT_EQ(r.Wnd, 77u);
}

// The client's AddRef keeps both objects past the popup; afterwards their calls answer Fail,
// except SetName, which answers false as it does while the view lives. Releasing both brings each
// count to zero and ForEachLive visits nothing.
TEST_F(TBAccTest, ObjectsOutliveTheirViewsAndViewers) {
    TTBCustomAccObject* view = nullptr;
    TTBCustomAccObject* item = nullptr;
    {
        TTBRootItem root;
        auto popup = OpenPopup(root);
        view = popup->View().GetAccObject();
        item = Child(view, 1);
        view->AddRef();  // a client holds both
        item->AddRef();
        EXPECT_EQ(TTBViewAccObject::LiveCount(), 1);
        EXPECT_EQ(TTBItemViewerAccObject::LiveCount(), 1);
        popup.reset();  // the popup closes
    }
    std::string s;
    uint32_t state = 0;
    int32_t n = 0;
    TTBAccRef r;
    TRect loc;
    EXPECT_EQ(item->Name(kSelf, s), kTBAccFail);
    EXPECT_EQ(item->State(kSelf, state), kTBAccFail);
    EXPECT_EQ(item->Parent(r), kTBAccFail);
    EXPECT_EQ(item->DoDefaultAction(kSelf), kTBAccFail);
    EXPECT_EQ(item->HitTest({0, 0}, r), kTBAccFail);
    EXPECT_EQ(view->ChildCount(n), kTBAccFail);
    EXPECT_EQ(view->Location(kSelf, loc), kTBAccFail);
    EXPECT_EQ(view->Navigate(tbanFirstChild, kSelf, r), kTBAccFail);
    EXPECT_EQ(view->Selection(r), kTBAccFail);
    EXPECT_EQ(item->SetName(kSelf), kTBAccFalse);
    EXPECT_EQ(item->Release(), 0u);  // the client lets go: the objects go
    EXPECT_EQ(view->Release(), 0u);
    EXPECT_EQ(TTBViewAccObject::LiveCount(), 0);
    EXPECT_EQ(TTBItemViewerAccObject::LiveCount(), 0);
    int live = 0;
    TTBCustomAccObject::ForEachLive([&](TTBCustomAccObject&) { ++live; });
    EXPECT_EQ(live, 0);
}

// A closed submenu item has no children; once the bar is modal, the item selected and its popup
// opened, the submenu's view object becomes its only (and last) child.
TEST_F(TBAccTest, AnOpenSubmenuIsTheItemsOnlyChild) {
    TTBRootItem root;
    AddItems(root, {"&File>", "&Game>"});
    AddItems(*root.Items(0), {"&New", "&Quit"});
    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    bar.Style |= vsMenuBar;
    bar.ValidatePositions();
    TTBCustomAccObject* barObj = bar.GetAccObject();
    TTBCustomAccObject* file = Child(barObj, 1);
    int32_t n = 5;
    TTBAccRef r;
    EXPECT_EQ(file->ChildCount(n), kTBAccOk);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(file->Child({true, 1}, r), kTBAccInvalidArg);
    bar.State |= vsModal;
    bar.SetSelected(bar.Find(root.Items(0)));
    ASSERT_TRUE(bar.OpenChildPopup(false));
    TTBView* sub = bar.OpenViewerView();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(file->ChildCount(n), kTBAccOk);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(file->Child({true, 1}, r), kTBAccOk);
    EXPECT_EQ(r.Obj, sub->GetAccObject());
    EXPECT_EQ(file->Navigate(tbanLastChild, kSelf, r), kTBAccOk);
    EXPECT_EQ(r.Obj, sub->GetAccObject());
    // The submenu's parent is the item that opened it, and it takes that item's name.
    EXPECT_EQ(sub->GetAccObject()->Parent(r), kTBAccOk);
    EXPECT_EQ(r.Obj, file);
    EXPECT_EQ(NameOf(sub->GetAccObject()), "File");
    std::string s;
    // The default action's text is "Close" on the item whose submenu is open and "Open" on a
    // closed submenu item.
    EXPECT_EQ(file->DefaultAction(kSelf, s), kTBAccOk);
    EXPECT_EQ(s, "Close");
    EXPECT_EQ(Child(barObj, 2)->DefaultAction(kSelf, s), kTBAccOk);
    EXPECT_EQ(s, "Open");
    // Its default action closes the menu and ends the bar's loop.
    TTBCustomAccObject* subObj = sub->GetAccObject();
    // The submenu object is held so that, after the default action closes the submenu, the test
    // can see its calls fail and then release it.
    subObj->AddRef();
    EXPECT_EQ(file->DoDefaultAction(kSelf), kTBAccOk);
    EXPECT_EQ(bar.OpenViewerView(), nullptr);
    EXPECT_EQ(bar.EndModalState(), emsCancel);
    EXPECT_EQ(subObj->ChildCount(n), kTBAccFail);
    subObj->Release();
}

// DoDefaultAction only moves the selection and queues the action: the click runs when the fake
// queue is delivered. A disabled item has no default action text and its action fails.
TEST_F(TBAccTest, DefaultActionsRunAfterTheCall) {
    TTBRootItem root;
    AddItems(root, {"&Play", "&Stop"});
    int plays = 0;
    root.Items(0)->OnClick = [&](TObject*) { ++plays; };
    root.Items(1)->SetEnabled(false);
    testing::FakeHost host;
    TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
    bar.ValidatePositions();
    TTBCustomAccObject* obj = bar.GetAccObject();
    std::string s;
    EXPECT_EQ(Child(obj, 1)->DefaultAction(kSelf, s), kTBAccOk);
    EXPECT_EQ(s, "Press");
    EXPECT_EQ(Child(obj, 2)->DefaultAction(kSelf, s), kTBAccFalse);
    EXPECT_EQ(Child(obj, 2)->DoDefaultAction(kSelf), kTBAccFail);
    EXPECT_EQ(Child(obj, 1)->DoDefaultAction(kSelf), kTBAccOk);
    EXPECT_EQ(plays, 0);  // not inside the client's call
    EXPECT_EQ(bar.Selected(), bar.Find(root.Items(0)));
    // The queued action enters the bar's loop, executes the item, and its click follows.
    fakes.clicks.DeliverAll();
    EXPECT_EQ(plays, 1);
    // Selecting: only "take focus", and only while the window can be reached.
    EXPECT_EQ(Child(obj, 2)->Select(2, kSelf), kTBAccInvalidArg);
    EXPECT_EQ(Child(obj, 2)->Select(kTBAccSelTakeFocus, kSelf), kTBAccOk);
    EXPECT_EQ(bar.Selected(), bar.Find(root.Items(1)));
    EXPECT_EQ(fakes.clicks.posted.size(), 1u);
    fakes.clicks.DeliverAll();
    EXPECT_EQ(plays, 1);
    // With the window unusable, both selecting and the default action fail.
    acc.usable = false;
    EXPECT_EQ(Child(obj, 1)->Select(kTBAccSelTakeFocus, kSelf), kTBAccFail);
    EXPECT_EQ(Child(obj, 1)->DoDefaultAction(kSelf), kTBAccFail);
}

// The bar, and with it the viewer, is destroyed before the queued action is delivered, so delivery
// finds nothing and Play is never clicked.
TEST_F(TBAccTest, AViewerFreedWithItsActionPendingIsSkipped) {
    TTBRootItem root;
    AddItems(root, {"&Play"});
    int plays = 0;
    root.Items(0)->OnClick = [&](TObject*) { ++plays; };
    testing::FakeHost host;
    {
        TTBView bar(nullptr, nullptr, &root, &host, true, false, false);
        bar.ValidatePositions();
        TTBCustomAccObject* item = Child(bar.GetAccObject(), 1);
        EXPECT_EQ(item->DoDefaultAction(kSelf), kTBAccOk);
    }
    fakes.clicks.DeliverAll();
    EXPECT_EQ(plays, 0);
}

}  // namespace
}  // namespace mosaro
