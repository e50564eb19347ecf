// Forms and standard controls driven by calls: modal results, closing, events, control state.
// These run natively (headless windows) and in the Windows builds (real windows); the modal
// loops are answered by posted calls, so no test waits for a person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/ComCtrls.h"
#include "classlib/FileDialogs.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

using namespace mosaro;

namespace {

// A form with two buttons carrying mrOk and mrCancel; each button is owned by the form and also
// parented to it.
struct TestForm : TForm {
    TestForm() {
        SetCaption("Test form");
        SetBounds(10, 10, 300, 200);
        ok = new TButton(this);
        ok->SetParent(this);
        ok->SetCaption("OK");
        ok->SetModalResult(mrOk);
        stop = new TButton(this);
        stop->SetParent(this);
        stop->SetCaption("Stop");
        stop->SetModalResult(mrCancel);
    }
    TButton* ok;
    TButton* stop;
};

TEST(FormsTest, ButtonClickedDuringModalLoopEndsItWithItsResult) {
    TestForm form;
    std::vector<std::string> events;
    form.OnShow = [&](TObject*) { events.push_back("show"); };
    form.OnHide = [&](TObject*) { events.push_back("hide"); };
    // The posted call runs inside ShowModal's loop, so it can check the form is modal and visible
    // there, then end the loop by clicking OK.
    Application().PostCall([&] {
        EXPECT_TRUE(form.Modal());
        EXPECT_TRUE(form.Visible());
        form.ok->Click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
    // OnShow and OnHide each fire once per modal showing, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
    // A second showing starts from no result.
    Application().PostCall([&] { form.SetModalResult(6); });
    EXPECT_EQ(form.ShowModal(), 6);
}

TEST(FormsTest, CloseOfModalFormAsksCloseQueryAndGivesCancel) {
    TestForm form;
    int asked = 0;
    bool allow = false;
    // Counts OnCloseQuery calls; canClose decides whether Close goes ahead.
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = allow;
    };
    Application().PostCall([&] {
        // With canClose false, ModalResult stays mrNone and the loop keeps running.
        form.Close();  // refused: the loop goes on
        EXPECT_EQ(form.ModalResult(), mrNone);
        allow = true;
        // Posted again so the second Close runs on a later turn of the loop; it is allowed and
        // ends the loop with mrCancel, two queries in all.
        Application().PostCall([&] { form.Close(); });
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

TEST(FormsTest, CloseActionDecidesWhatHappensToModelessForm) {
    TestForm form;
    form.Show();
    ASSERT_TRUE(form.Visible());
    TCloseAction next = caNone;
    // A modeless form's OnClose receives caHide as the default; replacing it with caNone keeps the
    // form shown.
    form.OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        action = next;
    };
    form.Close();
    EXPECT_TRUE(form.Visible());
    next = caHide;
    form.Close();
    EXPECT_FALSE(form.Visible());
}

TEST(FormsTest, ShowingVisibleFormModallyIsRefused) {
    TestForm form;
    form.Show();
    // ShowModal throws EInvalidOperation when the form is already visible.
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

#ifndef _WIN32
TEST(FormsTest, NativeModalLoopWithNobodyToAnswerEndsWithCancel) {
    TestForm form;
    // With nothing posted, the headless loop has no work and ends with mrCancel instead of
    // waiting.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}
#endif

TEST(FormsTest, ScreenCentredFormIsPlacedOnFirstShowOnly) {
    TestForm form;
    form.SetPosition(poScreenCenter);
    form.Show();
    const TPoint screen = ScreenSize();
    // poScreenCenter places the 300 by 200 form on its first Show; on a 1024 by 768 screen that
    // gives Left 362 and Top 284.
    EXPECT_EQ(form.Left(), (screen.X - 300) / 2);
    EXPECT_EQ(form.Top(), (screen.Y - 200) / 2);
    form.Hide();
    form.SetLeft(3);
    // After the first placement, a moved form keeps its Left on later showings.
    form.Show();
    EXPECT_EQ(form.Left(), 3);
}

TEST(FormsTest, ClientSizeExcludesTheFrame) {
    TestForm form;
    // bsDialog adds a frame around the 200 by 100 client area; bsNone has no frame, so the outer
    // size equals the client size.
    form.SetBorderStyle(bsDialog);
    form.SetClientSize(200, 100);
    EXPECT_EQ(form.ClientWidth(), 200);
    EXPECT_EQ(form.ClientHeight(), 100);
    form.SetBorderStyle(bsNone);
    form.SetClientSize(200, 100);
    EXPECT_EQ(form.Width(), 200);
    EXPECT_EQ(form.Height(), 100);
}

TEST(FormsTest, ParentFormOfNestedControl) {
    TestForm form;
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* button = new TButton(&form);
    button->SetParent(panel);
    button->SetModalResult(mrYes);
    // GetParentForm climbs through the panel to the form.
    EXPECT_EQ(GetParentForm(button), &form);
    // Clicking a button with a modal result sets that result on its parent form even when no modal
    // loop runs.
    button->Click();
    EXPECT_EQ(form.ModalResult(), mrYes);
}

// The Tab key visits the controls that take it in the tab order, children of a panel in their
// place, passing over hidden, disabled and non-stopping ones, and goes round at either end.
TEST(FormsTest, TabMovesThroughTheTabOrderAndGoesRound) {
    TForm form;
    form.SetBounds(10, 10, 300, 200);
    // Helper that makes a named edit owned by the form and placed in the given parent.
    auto edit = [&](TWinControl* parent, const char* name) {
        auto* e = new TEdit(&form);
        e->SetName(name);
        e->SetParent(parent);
        return e;
    };
    TEdit* first = edit(&form, "first");
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    TEdit* inner = edit(panel, "inner");
    edit(&form, "hidden")->SetVisible(false);
    edit(&form, "disabled")->SetEnabled(false);
    edit(&form, "noStop")->SetTabStop(false);
    auto* hiddenPanel = new TPanel(&form);
    hiddenPanel->SetParent(&form);
    hiddenPanel->SetVisible(false);
    edit(hiddenPanel, "inHiddenPanel");
    TEdit* last = edit(&form, "last");
    auto name = [](TWinControl* c) { return c ? c->Name() : std::string("none"); };
    const struct {
        TWinControl* from;
        bool forward;
        const char* to;
    } cases[] = {
        {first, true, "inner"}, {inner, true, "last"},  {last, true, "first"},  {nullptr, true, "first"},
        {last, false, "inner"}, {inner, false, "first"}, {first, false, "last"}, {nullptr, false, "last"},
        {panel, true, "inner"},  // from a control that takes no Tab key itself
    };
    // FindNextControl from each starting control in each direction; a null start gives the first
    // or last control in the tab order.
    for (const auto& c : cases)
        EXPECT_EQ(name(form.FindNextControl(c.from, c.forward)), c.to) << name(c.from) << " " << c.forward;
    form.Show();
    ASSERT_TRUE(first->Focused());
    // SelectNext moves the focus and returns true when it found a next control.
    EXPECT_TRUE(form.SelectNext(first, true));
    EXPECT_TRUE(inner->Focused());
    // Alone in the tab order: nowhere to go.
    inner->SetEnabled(false);
    last->SetEnabled(false);
    EXPECT_EQ(form.FindNextControl(first, true), nullptr);
    EXPECT_FALSE(form.SelectNext(first, false));
}

TEST(StdCtrlsTest, ListBoxSelectionFollowsItems) {
    TestForm form;
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->Items().Add("one");
    list->Items().Add("two");
    // SetItemIndex changes the selection without OnClick; ChooseItem both selects and raises
    // OnClick.
    list->SetItemIndex(1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);
    list->ChooseItem(0);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    // An index past the last item clears the selection to -1.
    list->SetItemIndex(5);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(1);
    // Deleting the selected item also clears the selection.
    list->Items().Delete(1);
    EXPECT_EQ(list->ItemIndex(), -1);
    // With one item left, Items()[3] throws EListError.
    EXPECT_THROW(list->Items()[3], EListError);
}

TEST(StdCtrlsTest, ComboBoxChoiceRaisesChange) {
    TComboBox combo;
    for (const char* line : {"a", "b", "c"}) combo.Items().Add(line);
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    // SetItemIndex copies the item into Text without OnChange; ChooseItem also raises OnChange.
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.Text(), "c");
    EXPECT_EQ(changes, 0);
    combo.ChooseItem(1);
    EXPECT_EQ(combo.Text(), "b");
    EXPECT_EQ(changes, 1);
    // Clearing the items resets both the index and the text.
    combo.Items().Clear();
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

TEST(StdCtrlsTest, EditTextChangeRaisesChangeOnce) {
    TEdit edit;
    int changes = 0;
    edit.OnChange = [&](TObject*) { ++changes; };
    edit.SetText("Ann");
    // Setting the same text a second time raises no second OnChange.
    edit.SetText("Ann");
    EXPECT_EQ(edit.Text(), "Ann");
    EXPECT_EQ(changes, 1);
    // A negative maximum length is stored as 0.
    edit.SetMaxLength(-3);
    EXPECT_EQ(edit.MaxLength(), 0);
}

TEST(StdCtrlsTest, AutoSizedImageTakesPictureSize) {
    TImage image;
    // With AutoSize on, resizing the picture's bitmap resizes the image to 40 by 30.
    image.SetAutoSize(true);
    image.Picture().Bitmap().SetSize(40, 30);
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 30);
}

TEST(ComCtrlsTest, ProgressPositionStaysInRange) {
    TProgressBar bar;
    bar.SetRange(0, 10);
    bar.SetPosition(4);
    EXPECT_EQ(bar.Position(), 4);
    // A position above Max is held at Max, 10; narrowing the range to 0..5 then pulls it down to
    // 5.
    bar.SetPosition(11);
    EXPECT_EQ(bar.Position(), 10);
    bar.SetRange(0, 5);
    EXPECT_EQ(bar.Position(), 5);
    // With the minimum given above the maximum, Max becomes 8 and the position moves up from 5 to
    // 8.
    bar.SetRange(8, 2);
    EXPECT_EQ(bar.Max(), 8);
    EXPECT_EQ(bar.Position(), 8);
}

TEST(ComCtrlsTest, StatusPanelsAndListViewRows) {
    TStatusBar status;
    for (int width : {50, 50, 100, 50}) status.AddPanel(width);
    // Four panels take indices 0 to 3, so index 4 throws EListError.
    status.SetPanelText(2, "01:02");
    EXPECT_EQ(status.Panel(2).Text, "01:02");
    EXPECT_EQ(status.Panel(2).Width, 100);
    EXPECT_THROW(status.SetPanelText(4, "x"), EListError);
    // A status bar aligns to the bottom.
    EXPECT_EQ(status.Align(), alBottom);

    TListView view;
    view.AddColumn("No", 40);
    view.AddColumn("Time", 120, taCenter);
    // AddItem takes the caption and then the sub-items, so SubItems[1] is "00:10".
    view.AddItem("1", {"Ann", "00:10"});
    EXPECT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.Item(0).SubItems[1], "00:10");
    EXPECT_EQ(view.Column(1).Alignment, taCenter);
    view.ClearItems();
    EXPECT_EQ(view.ItemCount(), 0);
}

TEST(FileDialogsTest, ExecuteGoesThroughTheReplaceableHandler) {
    TSaveDialog dialog;
    dialog.DefaultExt = "msr";
    TFileDialogKind seen = TFileDialogKind::Open;
    // While this handler is in scope, Execute calls it instead of showing a dialog; it sees the
    // Save kind, and its FileName and return value become the dialog's.
    ScopedFileDialogHandler handler([&](TOpenDialog& d) {
        seen = d.Kind();
        d.FileName = "game.msr";
        return true;
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(seen, TFileDialogKind::Save);
    EXPECT_EQ(dialog.FileName, "game.msr");
    // A handler that returns false makes Execute return false.
    ScopedFileDialogHandler refuse([](TOpenDialog&) { return false; });
    EXPECT_FALSE(dialog.Execute());
}

}  // namespace
