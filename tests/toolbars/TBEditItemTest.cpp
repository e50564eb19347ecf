// Edit items without windows: the text road (case, reasons), the action link, viewer classes and
// recreation, sizes, and what each way of ending an edit does (a scripted editing platform).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBEditItem.h"

namespace mosaro {
namespace {

using testing::FakeHost;
using testing::ViewFakes;

// Plays an edit: the user types Typed and ends the edit with Result.
class ScriptedEdit : public ITBEditPlatform {
public:
    // Chooses how each scripted session ends; tests set it before Execute to pick the ending under
    // test.
    TTBEditResult result = TTBEditResult::Accept;
    std::string typed;
    // Counts RunEdit calls, so tests can prove an edit did not start (disabled item) or started
    // only once (press then release).
    int sessions = 0;
    // Captured at the start of a session, before the typed text replaces it, so they show what the
    // item and OnBeginEdit left in the control and where it was placed.
    std::string shownText;
    TRect shownBounds;
    // Optional hook run inside the session, while the viewer is still editing.
    std::function<void(TTBEditItemViewer&, TTBEditControl&)> during;
    // Order matters: the control is recorded and checked first, then the hook runs, and only then
    // is the typed text written, so shownText never sees Typed.
    TTBEditResult RunEdit(TTBEditItemViewer& viewer, TTBEditControl& control) override {
        ++sessions;
        shownText = control.Text();
        shownBounds = control.Bounds;
        EXPECT_TRUE(viewer.Editing());
        EXPECT_EQ(viewer.EditControl(), &control);
        if (during) during(viewer, control);
        control.SetText(typed);
        return result;
    }
};

// Records the item's text changes.
class RecordingEditItem : public TTBEditItem {
public:
    std::vector<TTBEditItemTextChangeReason> reasons;
    // Replaces the base handler so that each text change is only recorded with its reason.
    void DoTextChanged(TTBEditItemTextChangeReason reason) override { reasons.push_back(reason); }
};

// Builds a root holding the recording edit item followed by "Next", and a view over it with
// viewers made and modal state set.
struct EditFixture : ::testing::Test {
    ViewFakes fakes;
    ScriptedEdit edit;
    FakeHost host;
    TTBRootItem root;
    RecordingEditItem* item = nullptr;
    TTBCustomItem* next = nullptr;
    std::unique_ptr<TTBView> view;
    ITBEditPlatform* savedEdit = nullptr;

    void SetUp() override {
        // The previous platform is kept and put back in TearDown, so other tests see the platform
        // they expect.
        savedEdit = SetTBEditPlatform(&edit);
        item = new RecordingEditItem();
        item->SetText("old");
        root.Add(item);
        // The item Tab should move the selection to.
        next = testing::AddItem(root, "Next");
        view = std::make_unique<TTBView>(nullptr, nullptr, &root, &host, true, false, false);
        // Creates the viewers, so Viewer() finds an edit viewer for the item.
        view->ValidatePositions();
        // With vsModal set, accepting an edit can end the modal state, which tests read through
        // IsModalEnding.
        view->State |= vsModal;
    }
    void TearDown() override {
        // The view goes first, while the scripted platform is still installed.
        view.reset();
        SetTBEditPlatform(savedEdit);
    }
    // Looked up on every call because the view may recreate the item's viewer; the cast gives null
    // if the viewer is not an edit viewer.
    TTBEditItemViewer* Viewer() { return dynamic_cast<TTBEditItemViewer*>(view->Find(item)); }
};

TEST(TBEditItem, TextFollowsTheCharCaseAndReportsItsReason) {
    RecordingEditItem item;
    item.SetCharCase(ecUpperCase);
    item.SetText("caf\xe9 au lait");
    EXPECT_EQ(item.Text(), "CAF\xc9 AU LAIT");
    item.SetCharCase(ecLowerCase);
    EXPECT_EQ(item.Text(), "caf\xe9 au lait");
    // The same text again changes nothing.
    item.SetText("CAF\xc9 AU LAIT");
    // Two reasons: one from the first SetText and one from SetCharCase converting the stored text;
    // the repeated SetText adds none.
    EXPECT_EQ(item.reasons, (std::vector{tcrSetProperty, tcrSetProperty}));
    // Defaults of a fresh item.
    EXPECT_EQ(item.EditWidth(), 64);
    EXPECT_EQ(item.MaxLength(), 0);
}

TEST(TBEditItem, AnsiCaseTable) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"abc XYZ 09", "ABC XYZ 09", "abc xyz 09"},
        {"\xe0\xf7\xff", "\xc0\xf7\x9f", "\xe0\xf7\xff"},  // the division sign has no pair
        {"\xd7\xde", "\xd7\xde", "\xd7\xfe"},               // nor the multiplication sign
        {"", "", ""},
    };
    // Each row checks both directions; ASCII letters convert, digits, spaces and the empty string
    // come back unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiUpperCase(c.in), c.upper) << c.in;
        EXPECT_EQ(AnsiLowerCase(c.in), c.lower) << c.in;
    }
}

TEST(TBEditItem, AVerticalViewShowsAButtonUnlessTheOptionAsks) {
    ViewFakes fakes;
    FakeHost host;
    TTBRootItem root;
    auto* item = new TTBEditItem();
    root.Add(item);
    TTBView view(nullptr, nullptr, &root, &host, true, false, false);
    view.ValidatePositions();
    EXPECT_NE(dynamic_cast<TTBEditItemViewer*>(view.Find(item)), nullptr);
    // Turning the view vertical gives the item a plain viewer in place of the edit viewer.
    view.SetOrientation(voVertical);
    TTBItemViewer* plain = view.Find(item);
    EXPECT_EQ(dynamic_cast<TTBEditItemViewer*>(plain), nullptr);
    // The plain viewer already suits a vertical view without the option, so it need not be
    // rebuilt.
    EXPECT_TRUE(item->NeedToRecreateViewer(*plain) == false);
    // Setting the option alone brings the edit viewer back; no ValidatePositions is called here.
    item->SetEditOptions(tboUseEditWhenVertical);
    EXPECT_NE(dynamic_cast<TTBEditItemViewer*>(view.Find(item)), nullptr);
}

TEST(TBEditItem, ChangingTheWidthRecreatesTheViewersWithTheNewWidth) {
    ViewFakes fakes;
    FakeHost host;
    TTBRootItem root;
    auto* item = new TTBEditItem();
    root.Add(item);
    TTBView view(nullptr, nullptr, &root, &host, true, false, false);
    view.ValidatePositions();
    const TTBItemViewer* before = view.Find(item);
    EXPECT_EQ(before->BoundsRect.Width(), 64);
    // A new width makes a new viewer object, so the old pointer must not be used after this.
    item->SetEditWidth(100);
    view.ValidatePositions();
    EXPECT_NE(view.Find(item), before);
    EXPECT_EQ(view.Find(item)->BoundsRect.Width(), 100);
}

TEST(TBEditItem, SizesInToolbarsAndMenus) {
    ViewFakes fakes;
    struct Case {
        bool menu;
        const char* caption;
        int textHeight;
        int width, height;
    } cases[] = {
        {false, "", 13, 64, 20},        // text height + 7
        {false, "Find", 13, 64, 20},    // toolbars show no caption
        {true, "", 13, 64, 20},         // 13 + 4 is below 13 + 7
        {true, "&Find", 13, 64 + 28 + 10, 20},
        {true, "", 40, 64, 50},         // 40 + 10 is above 40 + 7
    };
    for (const auto& c : cases) {
        // Set before the view is built so every measurement in this case uses that text height.
        fakes.measure.height = c.textHeight;
        FakeHost host;
        TTBRootItem root;
        auto* item = new TTBEditItem();
        item->SetEditCaption(c.caption);
        root.Add(item);
        // The fifth argument is true for a toolbar and false for a menu.
        TTBView view(nullptr, nullptr, &root, &host, !c.menu, false, false);
        TTBMeasure measure(TTBFontSpec{});
        int w = 0, h = 0;
        view.Find(item)->CalcSize(measure, w, h);
        EXPECT_EQ(w, c.width) << c.caption << c.menu;
        EXPECT_EQ(h, c.height) << c.caption << c.menu;
        auto* viewer = dynamic_cast<TTBEditItemViewer*>(view.Find(item));
        // The caption is reported in both kinds even though a toolbar leaves it out of its size.
        EXPECT_EQ(viewer->GetCaptionText(), c.caption);
        EXPECT_EQ(viewer->GetAccRole(), 42);
        EXPECT_FALSE(viewer->UsesSameWidth());
    }
}

// Over an enabled box, 2 pixels in from its edges, the pointer is the text-insertion one; over the
// caption part, the box's edge or a disabled item it is left alone; the view asks the viewer
// under a point of its window.
TEST(TBEditItem, TheTextPointerShowsOverAnEnabledBoxOnly) {
    ViewFakes fakes;
    const struct Case {
        bool menu;
        bool enabled;
        int x, y;  // viewer coordinates
        TCursor expected;
    } cases[] = {
        {false, true, 2, 2, crIBeam},   {false, true, 61, 17, crIBeam}, {false, true, 1, 10, crDefault},
        {false, true, 62, 10, crDefault}, {false, true, 10, 18, crDefault}, {false, false, 10, 10, crDefault},
        {true, true, 20, 10, crDefault},  // the caption "&Find" takes 38 pixels
        {true, true, 40, 10, crIBeam},    {true, false, 40, 10, crDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.menu << c.enabled << " " << c.x << "," << c.y);
        FakeHost host;
        TTBRootItem root;
        auto* item = new TTBEditItem();
        item->SetEditCaption("&Find");
        item->SetEnabled(c.enabled);
        root.Add(item);
        TTBView view(nullptr, nullptr, &root, &host, !c.menu, false, false);
        view.ValidatePositions();
        const TRect r = view.Find(item)->BoundsRect;
        TCursor cursor = crDefault;
        // GetCursor changes cursor only over the box, so it starts at crDefault.
        view.Find(item)->GetCursor({c.x, c.y}, cursor);
        EXPECT_EQ(cursor, c.expected);
        // CursorAt takes view coordinates, so the viewer's origin is added; both routes must
        // agree.
        EXPECT_EQ(view.CursorAt({r.Left + c.x, r.Top + c.y}), c.expected);
    }
}

TEST_F(EditFixture, EnterAcceptsTheTypedTextAndEndsMenuMode) {
    edit.typed = "new";
    Viewer()->Execute(false);
    EXPECT_EQ(edit.sessions, 1);
    EXPECT_EQ(edit.shownText, "old");
    EXPECT_EQ(item->Text(), "new");
    EXPECT_EQ(item->reasons.back(), tcrEditControl);
    EXPECT_TRUE(view->IsModalEnding());
    EXPECT_FALSE(Viewer()->Editing());
    // The control sits on the box's inside.
    const TRect& b = Viewer()->BoundsRect;
    // The control is inset 3 pixels on each side of the viewer's bounds.
    EXPECT_EQ(edit.shownBounds, (TRect{b.Left + 3, b.Top + 3, b.Right - 3, b.Bottom - 3}));
}

TEST_F(EditFixture, AccessibilityClientsReadTheItemsTextAsItsValue) {
    edit.typed = "new";
    Viewer()->Execute(false);
    std::string value;
    TTBItemViewer* viewer = Viewer();
    // Read through the base viewer pointer, so the value comes through the viewer's own override.
    ASSERT_TRUE(viewer->GetAccValue(value));
    EXPECT_EQ(value, "new");
}

TEST_F(EditFixture, EscapeAndARefusalKeepTheOldText) {
    edit.typed = "new";
    // Cancel stores nothing; the accept handler is installed only afterwards, so it is never asked
    // here.
    edit.result = TTBEditResult::Cancel;
    Viewer()->Execute(false);
    EXPECT_EQ(item->Text(), "old");
    int asked = 0;
    item->OnAcceptText = [&](TObject* sender, std::string& text, bool& accept) {
        ++asked;
        EXPECT_EQ(sender, item);
        EXPECT_EQ(text, "new");
        // The text is offered as "new" and refused, so "old" stays.
        accept = false;
    };
    edit.result = TTBEditResult::Accept;
    Viewer()->Execute(false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(item->Text(), "old");
    // A handler may change what is stored.
    item->OnAcceptText = [](TObject*, std::string& text, bool&) { text += "!"; };
    // accept is left untouched and starts true, so the changed text "new!" is stored.
    Viewer()->Execute(false);
    EXPECT_EQ(item->Text(), "new!");
}

TEST_F(EditFixture, TabAcceptsAndMovesOn) {
    edit.typed = "tabbed";
    edit.result = TTBEditResult::AcceptMoveOn;
    // Selecting the edit viewer first gives AcceptMoveOn a place to move on from.
    view->SetSelected(Viewer());
    Viewer()->Execute(false);
    EXPECT_EQ(item->Text(), "tabbed");
    ASSERT_NE(view->Selected(), nullptr);
    EXPECT_EQ(&view->Selected()->Item(), next);
    // Moving on keeps menu mode running, unlike Enter.
    EXPECT_FALSE(view->IsModalEnding());
}

TEST_F(EditFixture, AnEditThatLosesTheFocusKeepsTheOldTextAndTheMenu) {
    edit.typed = "lost";
    // A lost focus neither stores the typed text nor ends the menu.
    edit.result = TTBEditResult::FocusLost;
    Viewer()->Execute(false);
    EXPECT_EQ(item->Text(), "old");
    EXPECT_FALSE(view->IsModalEnding());
}

TEST_F(EditFixture, BeginEditSeesTheControlReadyAndMayAdjustIt) {
    item->SetMaxLength(5);
    item->SetCharCase(ecUpperCase);
    item->OnBeginEdit = [&](TTBEditItem* sender, TTBEditItemViewer* viewer, TTBEditControl* control) {
        EXPECT_EQ(sender, item);
        EXPECT_EQ(viewer, Viewer());
        // The control is filled before the event, already upper case ("old" becomes "OLD"), with
        // the whole text selected: start 0, length 3.
        EXPECT_EQ(control->Text(), "OLD");
        EXPECT_EQ(control->MaxLength, 5);
        EXPECT_EQ(control->CharCase, ecUpperCase);
        EXPECT_EQ(control->SelStart(), 0);
        EXPECT_EQ(control->SelLength(), 3);
        EXPECT_NE(control->Name.find("_edit_control_"), std::string::npos);
        // The platform records the text at session start, so this change shows in shownText;
        // Cancel keeps it out of the item.
        control->SetText("ADJUSTED");
    };
    edit.result = TTBEditResult::Cancel;
    Viewer()->Execute(false);
    EXPECT_EQ(edit.shownText, "ADJUSTED");
}

TEST_F(EditFixture, ADisabledItemIsNotEdited) {
    item->SetEnabled(false);
    Viewer()->Execute(false);
    EXPECT_EQ(edit.sessions, 0);
}

TEST_F(EditFixture, APressOnTheBoxStartsTheEditAndTheReleaseDoesNotStartAnother) {
    // FocusLost keeps the menu running, so the release below reaches the viewer.
    edit.result = TTBEditResult::FocusLost;
    bool onMenu = false;
    Viewer()->MouseDown(0, 5, 5, onMenu);
    Viewer()->MouseUp(5, 5, false);
    // Only the press started an edit; the release at the same point started none.
    EXPECT_EQ(edit.sessions, 1);
}

TEST(TBEditAction, PassesItsValuesToLinkedItemsThatStillFollowIt) {
    TTBEditAction action;
    action.SetEditCaption("Find");
    action.SetText("first");
    action.SetEditWidth(80);
    RecordingEditItem a, b;
    a.SetAction(&action);
    b.SetAction(&action);
    EXPECT_EQ(a.EditCaption(), "Find");
    EXPECT_EQ(a.EditWidth(), 80);
    EXPECT_EQ(a.Text(), "first");
    // Only tcrActionLink is recorded, and the linked text and caption count as not stored.
    EXPECT_EQ(a.reasons, std::vector{tcrActionLink});
    EXPECT_FALSE(a.IsTextStored());
    EXPECT_FALSE(a.IsEditCaptionStored());
    b.SetText("own");
    EXPECT_TRUE(b.IsTextStored());
    b.SetEditWidth(120);
    // a still follows the action's text; b's own text is not touched here.
    action.SetText("second");
    EXPECT_EQ(a.Text(), "second");
    EXPECT_EQ(a.reasons.back(), tcrActionLink);
    action.SetEditOptions(tboUseEditWhenVertical);
    // b set its own width, yet the options still reach it.
    EXPECT_EQ(b.EditOptions(), tboUseEditWhenVertical);
    // each change is then raised as the action's: every linked item takes the whole action again,
    // what it was given of its own included, and other clients hear of it
    int changes = 0;
    TActionLink watcher;
    watcher.OnChange = [&](TBasicAction*) { ++changes; };
    watcher.SetAction(&action);
    action.SetEditWidth(90);
    // One change is reported to other clients, and both items take 90: b loses its own 120 and its
    // own text "own" for "second".
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(a.EditWidth(), 90);
    EXPECT_EQ(b.EditWidth(), 90);
    EXPECT_EQ(b.Text(), "second");
    action.SetEditCaption("Search");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(b.EditCaption(), "Search");
    action.SetEditCaption("Search");
    EXPECT_EQ(changes, 2);  // an unchanged value is no change
    // Detached so later changes are not counted.
    watcher.SetAction(nullptr);
    int accepted = 0;
    action.SetOnAcceptText([&](TObject*, std::string&, bool&) { ++accepted; });
    std::string text = "x";
    // The item passes the accept request to the action's handler.
    a.DoAcceptText(text);
    EXPECT_EQ(accepted, 1);
}

}  // namespace
}  // namespace mosaro
