// The themed extended items without windows: sizes and rectangles from each theme's metrics, the
// edit-frame records, roles and viewer classes, the change and auto-completion roads, the spin
// edit's keys, buttons and repeat timer (on a manual clock), and the drop-down's F4 and button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/Timer.h"
#include "tests/themes/TXItemFixtures.h"
#include "themes/TXExtItems.h"
#include "themes/TXItemViewer.h"

namespace mosaro {
namespace {

using testing::MetricSet;
using testing::RecordingTheme;

// Plays an edit: During runs while the control is up, then the edit ends with Result.
class ScriptedEdit : public ITBEditPlatform {
public:
    TTBEditResult result = TTBEditResult::Accept;
    std::function<void(TTBEditItemViewer&, TTBEditControl&)> during;
    std::string controlClass;
    std::string controlName;
    int sessions = 0;
    TTBEditResult RunEdit(TTBEditItemViewer& viewer, TTBEditControl& control) override {
        ++sessions;
        controlClass = dynamic_cast<TTXEdit*>(&control) ? "TTXEdit" : "other";
        controlName = control.Name;
        if (during) during(viewer, control);
        return result;
    }
};

// The user changed the control's text (the platform's window tells the control).
void Typed(TTBEditControl& control, const std::string& text) {
    control.SetText(text);
    control.TextChangedByUser();
}

// Sends a key to the viewer as the edit control would.
bool Send(TTBEditItemViewer& viewer, TTBEditMessageKind kind, uint16_t key) {
    TTBEditMessage m;
    m.Kind = kind;
    m.Key = key;
    return viewer.HandleEditMessage(m);
}

class TXExtItems : public testing::ThemedItemTest {
protected:
    ScriptedEdit edit;
    TManualTimerClock clock;
    std::unique_ptr<ScopedTimerBackend> timers;
    TTBRootItem root;
    ITBEditPlatform* savedEdit_ = nullptr;
    void SetUp() override {
        ThemedItemTest::SetUp();
        savedEdit_ = SetTBEditPlatform(&edit);
        timers = std::make_unique<ScopedTimerBackend>(clock);
    }
    void TearDown() override {
        views.clear();
        popups.clear();
        root.Clear();
        timers.reset();
        SetTBEditPlatform(savedEdit_);
        ThemedItemTest::TearDown();
    }
    template <typename T>
    T* Add(const std::string& editCaption = "") {
        auto* item = new T();
        item->SetEditCaption(editCaption);
        root.Add(item);
        return item;
    }
    TTBView& ToolbarView() {
        views.push_back(Toolbar(root));
        views.back()->ValidatePositions();
        views.back()->State |= vsModal;
        return *views.back();
    }
    TTBView& PopupView() {
        popups.push_back(Popup(root));
        popups.back()->View().ValidatePositions();
        return popups.back()->View();
    }
    static int M(int index) { return CurrentTheme().GetIntegerMetrics(index); }

    std::vector<std::unique_ptr<TTBView>> views;
    std::vector<std::unique_ptr<TTBPopupWindow>> popups;
};

TEST_F(TXExtItems, SizesAndEditRectanglesFollowTheThemesMetrics) {
    for (MetricSet set : {MetricSet::Default, MetricSet::OfficeXP, MetricSet::Stripes}) {
        RecordingTheme::Set = set;
        SCOPED_TRACE(testing::MetricSetName(set));
        views.clear();
        popups.clear();
        root.Clear();
        auto* item = Add<TTXEditItem>("&Find");
        item->SetEditWidth(100);
        // Toolbar: the width is the edit width; the height the frame and margins around a line.
        TTBView& bar = ToolbarView();
        const TSize size = Measure(bar, *item);
        int height = (M(tmEditTextMarginVert) + M(tmEditFrameWidth)) * 2 + 13 + 1;
        if (CurrentTheme().GetBooleanMetrics(bmEditEvenHeight)) height += height & 1;
        else height |= 1;
        EXPECT_EQ(size, (TSize{100, height}));
        auto* viewer = dynamic_cast<TTXEditItemViewer*>(bar.Find(item));
        ASSERT_NE(viewer, nullptr);
        const TRect& b = viewer->BoundsRect;
        const int dx = M(tmEditTextMarginHorz) + M(tmEditFrameWidth);
        const int dy = M(tmEditTextMarginVert) + M(tmEditFrameWidth);
        const TRect editRect = viewer->GetEditRect();
        EXPECT_EQ(editRect, (TRect{b.Left + dx, b.Top + dy, b.Right - dx, b.Bottom - dy}));
        // The control (and the text drawn in its place) stays off the theme's frame and holds a
        // line of the editor's font.
        const int frame = M(tmEditFrameWidth);
        EXPECT_GE(editRect.Left, b.Left + frame);
        EXPECT_LE(editRect.Right, b.Right - frame);
        EXPECT_GE(editRect.Top, b.Top + frame);
        EXPECT_LE(editRect.Bottom, b.Bottom - frame);
        EXPECT_GE(editRect.Height(), 13 + 1);
        // Menu: the caption and its margins before the field, metric 66 after it.
        TTBView& popup = PopupView();
        auto* menuViewer = dynamic_cast<TTXEditItemViewer*>(popup.Find(item));
        ASSERT_NE(menuViewer, nullptr);
        const int margin = GetPopupMargin(*menuViewer);
        const int captionPart = M(tmMenuImageTextSpace) + margin + 28 + M(tmMenuLeftCaptionMargin) +
                                M(tmMenuRightCaptionMargin) + M(tmMenuImageTextSpace);
        EXPECT_EQ(Measure(popup, *item).cx, 100 + captionPart + M(tmEditMenuRightIndent));
        EXPECT_EQ(menuViewer->CaptionPartWidth(), captionPart);
        EXPECT_EQ(menuViewer->FrameRect().Left, menuViewer->BoundsRect.Left + captionPart);
    }
}

TEST_F(TXExtItems, ViewerClassesRolesAndButtons) {
    auto* plain = Add<TTXEditItem>();
    auto* drop = Add<TTXDropDownItem>();
    drop->Add(new TTXItem());
    auto* spin = Add<TTXSpinEditItem>();
    TTBView& bar = ToolbarView();
    EXPECT_EQ(bar.Find(plain)->GetAccRole(), 42);
    EXPECT_EQ(bar.Find(drop)->GetAccRole(), 46);
    EXPECT_EQ(bar.Find(spin)->GetAccRole(), 52);
    const auto* d = dynamic_cast<TTXDropDownItemViewer*>(bar.Find(drop));
    const auto* s = dynamic_cast<TTXSpinEditViewer*>(bar.Find(spin));
    ASSERT_TRUE(d && s);
    EXPECT_EQ(d->GetIndentAfter(), M(tmEditButtonWidth));
    EXPECT_EQ(s->GetIndentAfter(), M(tmEditButtonWidth) + 2);
    // The records handed to PaintEditFrame.
    TTXItemInfo info = s->GetItemInfo(true, false);
    EXPECT_EQ(info.HoverKind, hkMouse);
    TTXEditInfo e = s->GetEditInfo(info);
    EXPECT_EQ(e.RightBtnWidth, M(tmEditButtonWidth) + 2);
    EXPECT_EQ(e.RightBtnInfo.ButtonType, ebtSpin);
    EXPECT_EQ(e.RightBtnInfo.ButtonState, ebsHot);
    EXPECT_EQ(e.LeftBtnInfo.ButtonType, 0u);
    drop->SetEnabled(false);
    info = d->GetItemInfo(false, false);
    e = d->GetEditInfo(info);
    EXPECT_EQ(e.RightBtnInfo.ButtonType, ebtDropDown);
    EXPECT_EQ(e.RightBtnInfo.ButtonState, ebsDisabled);
    // In menus the buttons are a menu tick wide.
    TTBView& popup = PopupView();
    EXPECT_EQ(dynamic_cast<TTXSpinEditViewer*>(popup.Find(spin))->GetIndentAfter(), 13 + 2);
    // A vertical toolbar shows the items as buttons.
    bar.SetOrientation(voVertical);
    EXPECT_EQ(dynamic_cast<TTXEditItemViewer*>(bar.Find(plain)), nullptr);
    EXPECT_NE(dynamic_cast<TTXItemViewer*>(bar.Find(plain)), nullptr);
}

// The text-insertion pointer shows over the edit area only: not over a spin or drop-down button,
// nor over a disabled item, nor anywhere on a drop-down list (its text cannot be typed).
TEST_F(TXExtItems, TheTextPointerShowsWhereTextCanBeTyped) {
    auto* plain = Add<TTXEditItem>();
    auto* spin = Add<TTXSpinEditItem>();
    auto* drop = Add<TTXDropDownItem>();
    drop->Add(new TTXItem());
    auto* list = Add<TTXDropDownItem>();
    list->Add(new TTXItem());
    list->SetDropDownList(true);
    auto* off = Add<TTXEditItem>();
    off->SetEnabled(false);
    TTBView& bar = ToolbarView();
    const auto pointer = [&](TTBCustomItem* item, bool onButton) {
        auto* v = dynamic_cast<TTXEditItemViewer*>(bar.Find(item));
        EXPECT_NE(v, nullptr);
        if (!v) return crDefault;
        const TRect e = v->GetEditRect();
        const int y = (e.Top + e.Bottom) / 2;
        // the middle of the edit area, or the middle of the button after it
        const int x = onButton ? (e.Right + v->BoundsRect.Right) / 2 : (e.Left + e.Right) / 2;
        return bar.CursorAt({x, y});
    };
    EXPECT_EQ(pointer(plain, false), crIBeam);
    EXPECT_EQ(pointer(spin, false), crIBeam);
    EXPECT_EQ(pointer(spin, true), crDefault);
    EXPECT_EQ(pointer(drop, false), crIBeam);
    EXPECT_EQ(pointer(drop, true), crDefault);
    EXPECT_EQ(pointer(list, false), crDefault);
    EXPECT_EQ(pointer(off, false), crDefault);
}

TEST_F(TXExtItems, BeginEditHandsTheControlTheItemsSettings) {
    auto* item = Add<TTXEditItem>();
    item->SetAlignment(taRightJustify);
    item->SetPasswordChar('*');
    item->SetReadOnly(true);
    item->EditorFontSettings().SetSize(200);
    int keys = 0;
    item->OnKeyDown = [&](TObject* sender, uint16_t&, TShiftState) {
        EXPECT_EQ(sender, item);
        ++keys;
    };
    edit.result = TTBEditResult::Cancel;
    edit.during = [&](TTBEditItemViewer&, TTBEditControl& control) {
        auto& tx = dynamic_cast<TTXEdit&>(control);
        EXPECT_EQ(tx.Alignment(), taRightJustify);
        EXPECT_EQ(tx.ExtraStyle(), 2u);
        EXPECT_EQ(control.PasswordChar, '*');
        EXPECT_TRUE(control.ReadOnly);
        TTXFont expected{views.back()->GetFont(), clNone};
        item->EditorFontSettings().Apply(expected);
        EXPECT_EQ(control.Font, expected.Spec);
        EXPECT_NE(control.Font.Height, views.back()->GetFont().Height);
        uint16_t key = 65;
        control.OnKeyDown(nullptr, key, 0);
    };
    TTBView& bar = ToolbarView();
    bar.Find(item)->Execute(false);
    EXPECT_EQ(edit.controlClass, "TTXEdit");
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(EditAlignmentStyle(taLeftJustify), 0u);
    EXPECT_EQ(EditAlignmentStyle(taCenter), 1u);
}

// The edit control carries the class name of the viewer that made it.
TEST_F(TXExtItems, TheEditControlIsNamedAfterItsViewersClass) {
    auto* plain = Add<TTXEditItem>();
    auto* drop = Add<TTXDropDownItem>();
    drop->Add(new TTXItem());
    auto* spin = Add<TTXSpinEditItem>();
    edit.result = TTBEditResult::Cancel;
    TTBView& bar = ToolbarView();
    const struct {
        TTBCustomItem* Item;
        std::string Prefix;
    } cases[] = {{plain, "TTXEditItemViewer_edit_control_"},
                 {drop, "TTXDropDownItemViewer_edit_control_"},
                 {spin, "TTXSpinEditViewer_edit_control_"}};
    for (const auto& k : cases) {
        edit.controlName.clear();
        bar.Find(k.Item)->Execute(false);
        EXPECT_EQ(edit.controlName.rfind(k.Prefix, 0), 0u) << edit.controlName;
        EXPECT_GT(edit.controlName.size(), k.Prefix.size()) << edit.controlName;
    }
}

// In a menu the caption stands before the field: the box starts after the caption part the
// themed viewer measured, so a press on the caption does not start the edit and one on the field
// does.
TEST_F(TXExtItems, APressOnAMenuEditsCaptionDoesNotStartTheEdit) {
    for (MetricSet set : {MetricSet::Default, MetricSet::OfficeXP, MetricSet::Stripes}) {
        RecordingTheme::Set = set;
        SCOPED_TRACE(testing::MetricSetName(set));
        popups.clear();
        root.Clear();
        auto* item = Add<TTXEditItem>("&Find");
        TTBView& popup = PopupView();
        auto* viewer = dynamic_cast<TTXEditItemViewer*>(popup.Find(item));
        ASSERT_NE(viewer, nullptr);
        const int captionPart = viewer->CaptionPartWidth();
        EXPECT_EQ(viewer->CaptionWidth(), 28);
        EXPECT_GT(captionPart, viewer->CaptionWidth() + 10);
        const int w = viewer->BoundsRect.Width(), h = viewer->BoundsRect.Height();
        EXPECT_EQ(viewer->BoxRect(), (TRect{captionPart, 0, w, h}));
        EXPECT_EQ(viewer->FrameRect().Left, viewer->BoundsRect.Left + captionPart);

        edit.result = TTBEditResult::Cancel;
        edit.sessions = 0;
        bool onMenu = false;
        viewer->MouseDown(0, captionPart - 2, h / 2, onMenu);
        viewer->MouseUp(captionPart - 2, h / 2, onMenu);
        EXPECT_EQ(edit.sessions, 0);
        viewer->MouseDown(0, captionPart + 2, h / 2, onMenu);
        EXPECT_EQ(edit.sessions, 1);
    }
}

// Completes "ap" to "apple".
class CompletingItem : public TTXEditItem {
public:
    bool DoAutoComplete(std::string& text) override {
        if (std::string("apple").rfind(text, 0) != 0) return false;
        text = "apple";
        return true;
    }
};

TEST_F(TXExtItems, TypingCompletesAndReportsEachChangeOnce) {
    auto* item = Add<CompletingItem>();
    std::vector<std::string> changes;
    item->OnChange = [&](TObject*, const std::string& text) { changes.push_back(text); };
    edit.during = [&](TTBEditItemViewer& viewer, TTBEditControl& control) {
        EXPECT_EQ(item->AutoCompleteCounter(), 0);
        // "a" is typed: a key down, the change, the key up.
        Send(viewer, TTBEditMessageKind::KeyDown, 'A');
        Typed(control, "a");
        Send(viewer, TTBEditMessageKind::KeyUp, 'A');
        EXPECT_EQ(control.Text(), "apple");
        EXPECT_EQ(control.SelStart(), 1);
        EXPECT_EQ(control.SelLength(), 4);
        // Without a key held (pasted text) nothing is completed; a change of case alone is not
        // reported.
        Typed(control, "APPLE");
        Typed(control, "pear");
        EXPECT_FALSE(Send(viewer, TTBEditMessageKind::KeyDown, 0x70));  // F1 counts nothing
        EXPECT_EQ(item->AutoCompleteCounter(), 0);
    };
    ToolbarView().Find(item)->Execute(false);
    EXPECT_EQ(changes, (std::vector<std::string>{"apple", "pear", "pear"}));
    EXPECT_EQ(item->Text(), "pear");
}

TEST_F(TXExtItems, SpinKeysStepAndEnterWorksOutTheText) {
    auto* spin = Add<TTXSpinEditItem>();
    spin->SetMinValue(0);
    spin->SetMaxValue(100);
    spin->SetIncrement(5);
    TTXSpinFormat f;
    f.Postfix = "px";
    spin->SetFormat(f);
    spin->SetValue(12);
    EXPECT_EQ(spin->Text(), "12px");
    edit.during = [&](TTBEditItemViewer& viewer, TTBEditControl& control) {
        EXPECT_TRUE(Send(viewer, TTBEditMessageKind::KeyDown, 38));  // Up
        EXPECT_EQ(control.Text(), "17px");
        EXPECT_EQ(control.SelLength(), 4);
        spin->SetSnapToIncrement(true);
        EXPECT_TRUE(Send(viewer, TTBEditMessageKind::KeyDown, 40));  // Down: to the multiple below
        EXPECT_EQ(control.Text(), "15px");
        control.SetText("20+3*2");
        EXPECT_FALSE(Send(viewer, TTBEditMessageKind::Char, 13));  // Enter goes on to accept
        EXPECT_EQ(control.Text(), "46px");
    };
    ToolbarView().Find(spin)->Execute(false);
    EXPECT_EQ(spin->Value(), 46);
    EXPECT_EQ(spin->Text(), "46px");
    // What does not parse keeps the value.
    edit.during = [&](TTBEditItemViewer& viewer, TTBEditControl& control) {
        control.SetText("lots");
        Send(viewer, TTBEditMessageKind::Char, 9);  // Tab
        EXPECT_EQ(control.Text(), "46px");
    };
    edit.result = TTBEditResult::AcceptMoveOn;
    ToolbarView().Find(spin)->Execute(false);
    EXPECT_EQ(spin->Value(), 46);
    // The bounds hold; a step hook may change the value.
    spin->OnStep = [](TObject*, int step, double, double& value) { value += step * 100; };
    spin->Step(1);
    EXPECT_EQ(spin->Value(), 100);
}

TEST_F(TXExtItems, HoldingASpinButtonRepeatsOnTheClock) {
    auto* spin = Add<TTXSpinEditItem>();
    spin->SetMinValue(0);
    spin->SetMaxValue(1000);
    TTBView& bar = ToolbarView();
    auto* v = dynamic_cast<TTXSpinEditViewer*>(bar.Find(spin));
    const TRect b = v->ButtonRect();
    bar.SetSelected(v);
    bool onMenu = false;
    v->MouseDown(0, b.Left + 2, b.Top + 1, onMenu);  // the upper half
    EXPECT_EQ(spin->Value(), 1);
    EXPECT_EQ(v->ButtonState(), 1);
    EXPECT_EQ(v->GetEditInfo(v->GetItemInfo(true, false)).RightBtnInfo.ButtonState, ebsHot | ebsUpPushed);
    clock.Advance(399);
    EXPECT_EQ(spin->Value(), 1);
    clock.Advance(1);
    EXPECT_EQ(spin->Value(), 2);
    clock.Advance(300);
    EXPECT_EQ(spin->Value(), 5);
    v->MouseUp(b.Left + 2, b.Top + 1, false);
    clock.Advance(1000);
    EXPECT_EQ(spin->Value(), 5);
    EXPECT_EQ(v->ButtonState(), 0);
    v->MouseDown(0, b.Left + 2, b.Bottom - 1, onMenu);  // the lower half
    EXPECT_EQ(spin->Value(), 4);
    clock.Advance(500);
    EXPECT_EQ(spin->Value(), 2);
    bar.CancelCapture();  // the capture goes elsewhere: the repeat stops
    clock.Advance(1000);
    EXPECT_EQ(spin->Value(), 2);
    EXPECT_EQ(clock.ScheduledCount(), 0u);
}

TEST_F(TXExtItems, F4AndTheButtonOpenAndCloseTheDropDown) {
    auto* drop = Add<TTXDropDownItem>();
    auto* choice = new TTXItem();
    choice->SetCaption("Choice");
    drop->Add(choice);
    TTBView& bar = ToolbarView();
    auto* v = dynamic_cast<TTXDropDownItemViewer*>(bar.Find(drop));
    uint16_t key = 115;
    v->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(bar.OpenViewer(), v);
    EXPECT_EQ(v->GetEditInfo(v->GetItemInfo(true, true)).RightBtnInfo.ButtonState & ebsPushed, ebsPushed);
    key = 115;
    v->KeyDown(key, 0);
    EXPECT_EQ(bar.OpenViewer(), nullptr);
    // While editing too.
    edit.result = TTBEditResult::Cancel;
    bool openedInEdit = false;
    edit.during = [&](TTBEditItemViewer& viewer, TTBEditControl&) {
        EXPECT_TRUE(Send(viewer, TTBEditMessageKind::KeyDown, 115));
        openedInEdit = bar.OpenViewer() == &viewer;
        Send(viewer, TTBEditMessageKind::KeyDown, 115);
    };
    v->Execute(false);
    EXPECT_TRUE(openedInEdit);
    // By mouse: the button opens, the field edits.
    const TRect button = v->ButtonRect();
    bool onMenu = false;
    bar.State |= vsModal;
    bar.SetEndModalState(emsRunning);
    v->MouseDown(0, button.Left + 2, button.Top + 2, onMenu);
    EXPECT_EQ(bar.OpenViewer(), v);
    int edits = 0;
    edit.during = [&](TTBEditItemViewer&, TTBEditControl&) { ++edits; };
    bar.CloseChildPopups();
    v->MouseDown(0, 3, 3, onMenu);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(bar.OpenViewer(), nullptr);
    // A drop-down list only opens.
    drop->SetDropDownList(true);
    v = dynamic_cast<TTXDropDownItemViewer*>(bar.Find(drop));
    v->MouseDown(0, 3, 3, onMenu);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(bar.OpenViewer(), v);
    EXPECT_FALSE(v->IsPtInButtonPart(3, 3));
}

}  // namespace
}  // namespace mosaro
