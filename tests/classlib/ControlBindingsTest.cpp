/*
 * Tests that controls hand their window work to bindings made by an installed factory. The fixture
 * swaps in a recording factory and restores the previous one afterwards. Each binding appends
 * lines to one shared log, prefixed with the kind it was made for, so tests check which calls
 * arrived and in what order. A control takes its binding when constructed and keeps it. The
 * remaining tests cover typed text and how a form picks its default and cancel buttons.
 */
#include "classlib/ControlBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

using namespace mosaro;

namespace {

using TLog = std::vector<std::string>;

// A binding that writes what its control hands it into a log, under the control's name.
class RecordingBinding : public TFormBinding {
public:
    // Holds a reference to the factory's log, so the log must outlive every binding. The name is
    // both the log prefix and the window class it reports.
    RecordingBinding(TLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Logging on destruction lets a test see when a control lets go of its binding.
    ~RecordingBinding() override { Note("gone"); }
    void CreateParams(TWinControl::TCreateParams& params) const override {
        params.WinClassName = name_;
        log_.push_back(name_ + " params");
    }
    void CreateWnd() override { Note("created"); }
    void Sync() override { Note("sync"); }
    // Claims every message and answers 7, so a test can tell that the binding handled it.
    bool WndProc(uint32_t msg, uintptr_t, intptr_t, intptr_t& result) override {
        Note("message " + std::to_string(msg));
        result = 7;
        return true;
    }
    void Paint() override { Note("paint"); }
    void ApplyBorder() override { Note("border"); }
    void ApplyRegion() override { Note("region"); }
    void ApplyIcon() override { Note("icon"); }
    void ApplyWindowState() override { Note("state"); }

private:
    void Note(const std::string& what) { log_.push_back(name_ + " " + what); }
    TLog& log_;
    std::string name_;
};

// Each factory method returns a recording binding named for its control kind; a list control gets
// combo or list by its flag.
class RecordingBindings final : public IControlBindings {
public:
    std::unique_ptr<TControlBinding> BindLabel(TLabel&) override { return Make("label"); }
    std::unique_ptr<TControlBinding> BindButton(TButton&) override { return Make("button"); }
    std::unique_ptr<TControlBinding> BindEdit(TEdit&) override { return Make("edit"); }
    std::unique_ptr<TControlBinding> BindList(TCustomListControl&, bool comboBox) override {
        return Make(comboBox ? "combo" : "list");
    }
    std::unique_ptr<TControlBinding> BindPanel(TPanel&) override { return Make("panel"); }
    std::unique_ptr<TControlBinding> BindShape(TShape&) override { return Make("shape"); }
    std::unique_ptr<TControlBinding> BindImage(TImage&) override { return Make("image"); }
    std::unique_ptr<TControlBinding> BindProgressBar(TProgressBar&) override { return Make("progress"); }
    std::unique_ptr<TControlBinding> BindStatusBar(TStatusBar&) override { return Make("status"); }
    std::unique_ptr<TControlBinding> BindListView(TListView&) override { return Make("view"); }
    // RecordingBinding derives from TFormBinding, so one type serves both control and form
    // bindings.
    std::unique_ptr<TFormBinding> BindForm(TForm&) override { return Make("form"); }

    TLog Log;

private:
    std::unique_ptr<RecordingBinding> Make(const std::string& name) {
        return std::make_unique<RecordingBinding>(Log, name);
    }
};

// Installs the recording bindings for one test.
class ControlBindingsTest : public ::testing::Test {
protected:
    // SetControlBindings returns the factory it replaces, which is kept and put back on teardown
    // so later tests see the original.
    ControlBindingsTest() : previous_(SetControlBindings(&bindings)) {}
    ~ControlBindingsTest() override { SetControlBindings(previous_); }

    RecordingBindings bindings;

private:
    IControlBindings* previous_;
};

bool Logged(const TLog& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// The log without the window-class questions (a window system may ask them to size a frame).
TLog WithoutParams(const TLog& log) {
    // Drops lines ending in " params", because how often those are asked depends on the window
    // system.
    TLog kept;
    for (const std::string& line : log)
        if (!line.ends_with(" params")) kept.push_back(line);
    return kept;
}

}  // namespace

TEST_F(ControlBindingsTest, ControlsHandTheirWindowLayerToTheirBinding) {
    TEdit edit;
    TWinControl::TCreateParams params;
    edit.CreateParams(params);
    EXPECT_EQ(params.WinClassName, "edit");
    edit.CreateWnd();
    intptr_t result = 0;
    // WndProc returns what the binding returned and passes its result out.
    EXPECT_TRUE(edit.WndProc(42, 0, 0, result));
    EXPECT_EQ(result, 7);
    // Window class, creation and the message reach the binding in call order.
    EXPECT_EQ(bindings.Log, (TLog{"edit params", "edit created", "edit message 42"}));
}

TEST_F(ControlBindingsTest, StateChangesReachTheBinding) {
    // Each row: the control's change and the line its binding logs for it.
    TLabel label;
    TEdit edit;
    TComboBox combo;
    TListBox list;
    TPanel panel;
    TProgressBar progress;
    TStatusBar status;
    TListView view;
    label.SetFont(TFontSpec{"Arial", 10, true, clBlack});
    edit.SetText("typed");
    edit.SetMaxLength(3);
    combo.Items().Add("one");
    list.SetItemIndex(0);
    panel.SetFont(TFontSpec{"Arial", 12, false, clBlack});
    progress.SetPosition(20);
    status.AddPanel(40, "ready");
    view.AddColumn("Name", 80);
    // Only presence is checked here, not how many times each line appears or in what order.
    for (const char* line : {"label sync", "edit sync", "combo sync", "list sync", "panel sync", "progress sync",
                             "status sync", "view sync"})
        EXPECT_TRUE(Logged(bindings.Log, line)) << line;
}

TEST_F(ControlBindingsTest, DrawnControlsPaintThroughTheirBinding) {
    TForm form;
    TShape shape;
    TImage image;
    shape.SetParent(&form);
    image.SetParent(&form);
    // Cleared after setup, so only lines from painting the form count.
    bindings.Log.clear();
    // Painting the form reaches the bindings of its drawn children.
    form.PaintWindow();
    EXPECT_TRUE(Logged(bindings.Log, "shape paint"));
    EXPECT_TRUE(Logged(bindings.Log, "image paint"));
}

TEST_F(ControlBindingsTest, FormsApplyTheirFrameRegionStateAndIconThroughTheBinding) {
    {
        TForm form;
        form.SetBorderStyle(bsDialog);
        form.SetWindowRegion({TRect{0, 0, 10, 10}});
        form.SetWindowState(wsMaximized);
        // Each setter reaches the binding once, in call order.
        EXPECT_EQ(WithoutParams(bindings.Log), (TLog{"form border", "form region", "form state"}));
        // Cleared inside the scope, so what remains is only what destruction logs.
        bindings.Log.clear();
    }
    // A form going away lets go of its icons before its binding goes.
    EXPECT_EQ(WithoutParams(bindings.Log), (TLog{"form icon", "form gone"}));
}

TEST_F(ControlBindingsTest, AControlKeepsTheBindingItWasMadeWith) {
    TButton before;
    // A control made while no bindings are installed gets none: after's class name stays empty
    // even once the factory is back.
    SetControlBindings(nullptr);
    TButton after;
    SetControlBindings(&bindings);
    TWinControl::TCreateParams params;
    before.CreateParams(params);
    EXPECT_EQ(params.WinClassName, "button");
    TWinControl::TCreateParams headless;
    after.CreateParams(headless);
    EXPECT_EQ(headless.WinClassName, "");
}

TEST(TextTyped, BecomesTheTextAndRaisesOnChangeOnlyWhenItDiffers) {
    TEdit edit;
    edit.SetText("abc");
    int changes = 0;
    edit.OnChange = [&](TObject*) { ++changes; };
    // Typing the same text raises no OnChange; different text replaces it and raises exactly one.
    edit.TextTyped("abc");
    EXPECT_EQ(changes, 0);
    edit.TextTyped("abcd");
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_EQ(changes, 1);
}

TEST(FormDefaultButton, ClickDefaultButtonClicksTheShowingDefaultOne) {
    TForm form;
    form.SetVisible(true);
    TButton button;
    button.SetParent(&form);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    // No button is marked default yet, so nothing is clicked and the call returns false.
    EXPECT_FALSE(form.ClickDefaultButton());
    button.SetDefault(true);
    EXPECT_TRUE(form.ClickDefaultButton());
    EXPECT_EQ(clicks, 1);
}

TEST(FormDefaultButton, TheDefaultAndTheCancelButtonAreTheShowingEnabledOnesMarkedSo) {
    TForm form;
    form.SetVisible(true);
    TPanel panel;
    panel.SetParent(&form);
    TButton ok, cancel;
    ok.SetParent(&form);
    cancel.SetParent(&panel);
    // Neither button is marked yet, so both searches find nothing.
    EXPECT_EQ(form.DefaultButton(), nullptr);
    EXPECT_EQ(form.CancelButton(), nullptr);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    EXPECT_EQ(form.DefaultButton(), &ok);
    EXPECT_EQ(form.CancelButton(), &cancel);  // found on a panel too
    // One button may be both; a hidden or disabled one is none.
    ok.SetCancel(true);
    cancel.SetEnabled(false);
    EXPECT_EQ(form.CancelButton(), &ok);
    // Hiding the panel hides cancel, so enabling it again does not make it the cancel button; ok
    // stays.
    panel.SetVisible(false);
    cancel.SetEnabled(true);
    EXPECT_EQ(form.CancelButton(), &ok);
    // With ok hidden, no showing button is left as default or cancel.
    ok.SetVisible(false);
    EXPECT_EQ(form.DefaultButton(), nullptr);
    EXPECT_EQ(form.CancelButton(), nullptr);
}
