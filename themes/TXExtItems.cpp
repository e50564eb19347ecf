// The themed extended items: properties, the begin-edit and text-change roads, auto-completion,
// the spin value, and the viewers' sizes, rectangles, records and keys.
#include "themes/TXExtItems.h"

#include <algorithm>
#include <cctype>

#include "themes/TXContainer.h"
#include "themes/TXItemViewer.h"
#include "themes/TXNexus.h"
#include "themes/TXPainter.h"
#include "themes/TXPopup.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBKeyCodes.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// The factory behind TXEditControlClass, so in-place editing creates a TTXEdit.
std::unique_ptr<TTBEditControl> NewTXEdit() { return std::make_unique<TTXEdit>(); }

// One factory per viewer type; each viewer's Class holds an instance of it.
template <typename V>
std::unique_ptr<TTBItemViewer> NewViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<V>(view, item, groupLevel);
}

// Both sides are upper-cased, so "Abc" and "aBC" are equal; HandleEditChange uses this to skip
// changes of case only.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

// With no current theme every metric reads 0, so the sizes below that add metrics fall back to
// their other terms.
int Metric(int index) {
    TTXTheme* theme = CurrentThemeOrNull();
    return theme ? theme->GetIntegerMetrics(index) : 0;
}

// Right and Bottom are outside: for r = {0,0,10,10}, x = 9 is inside and x = 10 is not.
bool InRect(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

// --- The edit control ------------------------------------------------------------------------------

const TTBEditControlClass TXEditControlClass{"TTXEdit", &NewTXEdit};

uint32_t EditAlignmentStyle(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify:
            return 2;
        case taCenter:
            return 1;
        default:
            return 0;
    }
}

void TTXEdit::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    // The alignment reaches the control only through ExtraStyle, so the window is made again to
    // take it.
    RecreateWindow();
}

bool IsCharacterKey(uint16_t key) {
    return key == 32 || (key >= 48 && key <= 90) || (key >= 96 && key <= 111) || (key >= 186 && key <= 245);
}

// --- TTXEditItem ---------------------------------------------------------------------------------------

TTXEditItem::TTXEditItem(TComponent* owner)
    : TTBEditItem(owner), editorFont_(std::make_unique<TFontSettings>()), font_(std::make_unique<TFontSettings>()) {
    // A change to either font's settings is reported as a change of the item, like the other
    // setters that affect the look.
    editorFont_->OnChange = [this] { Change(true); };
    font_->OnChange = [this] { Change(true); };
}

TTXEditItem::~TTXEditItem() = default;

void TTXEditItem::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Change(true);
}

void TTXEditItem::SetShowImage(bool value) {
    if (showImage_ == value) return;
    showImage_ = value;
    Change(true);
}

const TTBItemViewerClass& TTXEditItem::EditViewerClass() const { return TTXEditItemViewer::Class; }

const TTBItemViewerClass& TTXEditItem::GetItemViewerClass(TTBView& view) {
    // Vertical views show the plain themed item viewer unless the edit options allow an edit
    // there.
    if (view.Orientation() == voVertical && !(EditOptions() & tboUseEditWhenVertical)) return TTXItemViewer::Class;
    return EditViewerClass();
}

// The viewer now wanted is compared with the kind in place. Any TTXEditItemViewer, drop-down and
// spin viewers included, counts as this item's edit viewer class.
bool TTXEditItem::NeedToRecreateViewer(TTBItemViewer& viewer) {
    return &GetItemViewerClass(viewer.View()) !=
           (dynamic_cast<TTXEditItemViewer*>(&viewer) ? &EditViewerClass() : &TTXItemViewer::Class);
}

const TTBPopupWindowClass& TTXEditItem::GetPopupWindowClass() { return TXPopupWindowClass(); }

void TTXEditItem::GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) {
    TTBCustomItem::GetPopupPosition(parentView, popup, rec);
    // Without a parent view the type is 0, so the sound plays.
    const TTXViewType parentType = parentView ? ItemViewType(*parentView) : 0;
    rec.PlaySound = !IsViewType(parentType, vtListPopup);
}

void TTXEditItem::DoBeginEdit(TTBEditItemViewer& viewer, TTBEditControl& control) {
    if (auto* edit = dynamic_cast<TTXEdit*>(&control)) edit->SetAlignment(alignment_);
    control.PasswordChar = passwordChar_;
    control.ReadOnly = readOnly_;
    control.OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        RaiseEvent(*this, OnKeyDown, this, key, shift);
    };
    control.OnKeyPress = [this](TObject*, char& key) {
        RaiseEvent(*this, OnKeyPress, this, key);
    };
    control.OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) {
        RaiseEvent(*this, OnKeyUp, this, key, shift);
    };
    // The editor settings are applied to a copy of the control's font with no colour, and only the
    // resulting font spec goes back to the control.
    TTXFont font{control.Font, clNone};
    editorFont_->Apply(font);
    control.Font = font.Spec;
    // Auto-completion waits until a character key is pressed again in this edit.
    autoCompleteCounter_ = 0;
    TTBEditItem::DoBeginEdit(viewer, control);
    // OnChange is assigned after the framework's DoBeginEdit, so this handler replaces whatever
    // that call left on the control, and only for themed edit viewers.
    if (dynamic_cast<TTXEditItemViewer*>(&viewer)) {
        TTBEditControl* edit = &control;
        control.OnChange = [this, edit](TObject*) { HandleEditChange(*edit); };
    }
}

void TTXEditItem::DoTextChanged(TTBEditItemTextChangeReason reason) {
    // A change from the edit control equal to the last reported text was already raised by
    // HandleEditChange; every other reason raises OnChange.
    if (reason == tcrEditControl && Text() == lastReported_) return;
    DoChange(Text());
}

void TTXEditItem::DoChange(const std::string& text) {
    RaiseEvent(*this, OnChange, this, text);
}

void TTXEditItem::HandleEditChange(TTBEditControl& edit) {
    // SetText below changes the control again and re-enters this method; the flag makes that inner
    // call return at once. Reset clears the flag on every way out.
    if (inEditChange_) return;
    inEditChange_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inEditChange_};
    std::string text = edit.Text();
    // Completion needs at least one character key held down. Backspace and Delete are not
    // character keys, so deleting does not complete again. Example: "ab" typed and completed to
    // "abcd" selects from 2 for 2 characters.
    if (!text.empty() && autoCompleteCounter_ >= 1) {
        std::string completed = text;
        if (DoAutoComplete(completed) && completed != text) {
            const int typed = static_cast<int>(text.size());
            edit.SetText(completed);
            // What was added is selected, so that typing on replaces it.
            edit.SetSelection(typed, static_cast<int>(completed.size()) - typed);
            text = completed;
        }
    }
    // A change of case only is not reported, and lastReported_ then keeps its earlier casing.
    if (!SameTextIgnoringCase(text, lastReported_)) {
        DoChange(text);
        lastReported_ = text;
    }
}

// --- The drop-down and spin items --------------------------------------------------------------------

// The field is the item's button part (executing it edits), the arrow its submenu part; a
// drop-down list is all submenu.
TTXDropDownItem::TTXDropDownItem(TComponent* owner) : TTXEditItem(owner) {
    // The item is both a submenu and a combo, so it has a field part and an arrow part.
    SetItemStyle(static_cast<uint16_t>(ItemStyle() | tbisSubmenu | tbisCombo));
}

void TTXDropDownItem::SetDropDownList(bool value) {
    if (dropDownList_ == value) return;
    dropDownList_ = value;
    // Without tbisCombo only the submenu style is left, so IsPtInButtonPart treats every point as
    // the submenu part.
    SetItemStyle(static_cast<uint16_t>(value ? ItemStyle() & ~tbisCombo : ItemStyle() | tbisCombo));
    Change(true);
}

const TTBItemViewerClass& TTXDropDownItem::EditViewerClass() const { return TTXDropDownItemViewer::Class; }

// The text is set at construction, so it shows the formatted initial value.
TTXSpinEditItem::TTXSpinEditItem(TComponent* owner) : TTXEditItem(owner) { UpdateText(); }

const TTBItemViewerClass& TTXSpinEditItem::EditViewerClass() const { return TTXSpinEditViewer::Class; }

void TTXSpinEditItem::SetValue(double value) {
    value_ = SpinClamp(value, min_, max_);
    UpdateText();
}

void TTXSpinEditItem::SetMinValue(double value) {
    min_ = value;
    // Changing a bound passes the current value through SetValue again, so it is clamped to the
    // new bounds and the text is rewritten.
    SetValue(value_);
}

void TTXSpinEditItem::SetMaxValue(double value) {
    max_ = value;
    SetValue(value_);
}

void TTXSpinEditItem::SetFormat(const TTXSpinFormat& value) {
    format_ = value;
    UpdateText();
}

void TTXSpinEditItem::UpdateText() { SetText(ValueToText(value_)); }

std::string TTXSpinEditItem::ValueToText(double value) {
    std::string text = SpinValueToText(value, format_);
    // The hook may replace the formatted text.
    DoValueToText(value, text);
    return text;
}

void TTXSpinEditItem::DoValueToText(double value, std::string& text) {
    RaiseEvent(*this, OnValueToText, this, value, text);
}

bool TTXSpinEditItem::TextToValue(const std::string& text) {
    double v = value_;
    // v starts as the current value; on a failed parse nothing is set.
    if (!SpinTextToValue(text, format_, v)) return false;
    SetValue(v);
    return true;
}

void TTXSpinEditItem::DoStep(int step, double oldValue, double& newValue) {
    RaiseEvent(*this, OnStep, this, step, oldValue, newValue);
}

void TTXSpinEditItem::Step(int direction) {
    // OnStep may change the proposed value, but SetValue still clamps it: with bounds 0..10, an
    // OnStep result of 12 becomes 10.
    double next = SpinStep(value_, increment_, snap_, direction);
    DoStep(direction, value_, next);
    SetValue(next);
}

// --- TTXEditItemViewer ---------------------------------------------------------------------------------

const TTBItemViewerClass TTXEditItemViewer::Class{"TTXEditItemViewer", &NewViewer<TTXEditItemViewer>};
const TTBItemViewerClass TTXDropDownItemViewer::Class{"TTXDropDownItemViewer", &NewViewer<TTXDropDownItemViewer>};
const TTBItemViewerClass TTXSpinEditViewer::Class{"TTXSpinEditViewer", &NewViewer<TTXSpinEditViewer>};

bool TTXEditItemViewer::IsToolbarStyle() const {
    // Toolbox popups lay edits out as toolbars do, not as menu lines.
    return TTBEditItemViewer::IsToolbarStyle() || IsViewType(ItemViewType(*view_), vtToolboxPopup);
}

bool TTXEditItemViewer::IsToolbarSize() const {
    return TTBEditItemViewer::IsToolbarSize() || IsViewType(ItemViewType(*view_), vtToolboxPopup);
}

// Built from the same terms CalcSize adds in menus, so FrameRect starts where CalcSize left room
// for the caption.
int TTXEditItemViewer::CaptionPartWidth() const {
    if (IsToolbarStyle()) return 0;
    int w = Metric(tmMenuImageTextSpace) + GetPopupMargin(*this);
    if (!TXItem().EditCaption().empty())
        w += captionWidth_ + Metric(tmMenuLeftCaptionMargin) + Metric(tmMenuRightCaptionMargin) +
             Metric(tmMenuImageTextSpace);
    return w;
}

void TTXEditItemViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    TTXEditItem& item = TXItem();
    const bool menu = !IsToolbarStyle();
    // The caption's font and the editor's font.
    TTXFont captionFont{measure.Font(), clNone};
    item.FontSettings().Apply(captionFont);
    TTXFont editorFont{measure.Font(), clNone};
    item.EditorFontSettings().Apply(editorFont);
    const TTBTextMetrics editor = TBTextMeasure().Metrics(editorFont.Spec);
    captionWidth_ = 0;
    int captionHeight = 0;
    if (menu && !item.EditCaption().empty()) {
        captionWidth_ = TBTextMeasure().TextWidth(captionFont.Spec, StripAccelChars(item.EditCaption()));
        captionHeight = TBTextMeasure().Metrics(captionFont.Spec).Height;
    }
    width = item.EditWidth();
    if (menu) {
        if (!item.EditCaption().empty())
            width += captionWidth_ + Metric(tmMenuLeftCaptionMargin) + Metric(tmMenuRightCaptionMargin) +
                     Metric(tmMenuImageTextSpace);
        width += Metric(tmMenuImageTextSpace) + GetPopupMargin(*this) + Metric(tmEditMenuRightIndent);
    }
    // Example: frame 1, vertical margin 2, font height 13, leading 0 gives (2+1)*2+13+0+1 = 20. An
    // even-height theme keeps 20; otherwise it becomes 21.
    height = std::max((Metric(tmEditTextMarginVert) + Metric(tmEditFrameWidth)) * 2 + editor.Height +
                          editor.ExternalLeading + 1,
                      captionHeight);
    TTXTheme* theme = CurrentThemeOrNull();
    if (theme && theme->GetBooleanMetrics(bmEditEvenHeight)) {
        // Adds 1 only to an odd height: 19 becomes 20, 20 stays.
        height += height & 1;
    } else if ((height & 1) == 0) {
        ++height;
    }
}

TRect TTXEditItemViewer::FrameRect() const {
    TRect r = BoundsRect;
    if (!IsToolbarStyle()) {
        r.Left += CaptionPartWidth();
        r.Right -= Metric(tmEditMenuRightIndent);
    }
    return r;
}

TRect TTXEditItemViewer::GetEditRect() const {
    TRect r = FrameRect();
    // Inside the theme's frame (metric 60) and the text margins (61, 62), where the framework's
    // box keeps 3 pixels for its own edge and frame: neither the control nor the text drawn in
    // its place covers the frame, and the control is as tall as the line CalcSize made room for.
    const int frame = Metric(tmEditFrameWidth);
    const int dx = Metric(tmEditTextMarginHorz) + frame;
    const int dy = Metric(tmEditTextMarginVert) + frame;
    // Images take room at the left and buttons at the right. A rectangle too small for both
    // collapses to zero size instead of turning inside out.
    r = {r.Left + dx + GetIndentBefore(), r.Top + dy, r.Right - dx - GetIndentAfter(), r.Bottom - dy};
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TTXEditItemViewer::GetCursor(const TPoint& pt, TCursor& cursor) {
    if (!item_->Enabled()) return;
    const TRect r = GetEditRect();
    // pt is relative to the viewer, while GetEditRect is built from BoundsRect in view
    // coordinates, so the point is moved by the viewer's origin first.
    const TPoint p{pt.X + BoundsRect.Left, pt.Y + BoundsRect.Top};
    if (InRect(r, p.X, p.Y)) cursor = crIBeam;
}

int TTXEditItemViewer::GetIndentBefore() const {
    if (!ShowImage()) return 0;
    const ITBImageList* images = GetImageList();
    // The image width plus a 2-pixel gap; no image list means no indent.
    return images ? images->Width() + 2 : 0;
}

TTXItemInfo TTXEditItemViewer::GetItemInfo(bool isSelected, bool isPushed) const {
    TTXItemInfo info{};
    info.ViewType = ItemViewType(*view_);
    if (IsToolbarStyle()) info.ItemOptions |= ioToolbarStyle;
    if (view_->Customizing()) info.ItemOptions |= ioDesigning;
    // In customizing mode the item counts as enabled. A selected enabled item is hovered by the
    // mouse; a selected disabled one counts as keyboard hover only when the mouse is not over it.
    info.Enabled = item_->Enabled() || view_->Customizing();
    info.Pushed = isPushed;
    if (isSelected) {
        if (info.Enabled) {
            info.HoverKind = hkMouse;
        } else if (!view_->MouseOverSelected()) {
            info.HoverKind = hkKeyboard;
        }
    }
    info.Checked = item_->Checked();
    info.IsVertical = view_->Orientation() == voVertical;
    if (!IsToolbarStyle()) info.PopupMargin = GetPopupMargin(*this);
    return info;
}

TTXEditInfo TTXEditItemViewer::GetEditInfo(const TTXItemInfo&) const {
    TTXEditInfo e{};
    e.LeftBtnWidth = GetIndentBefore();
    e.RightBtnWidth = GetIndentAfter();
    return e;
}

bool TTXEditItemViewer::HandleEditMessage(TTBEditMessage& message) {
    if (!IsCharacterKey(message.Key)) return false;
    // Downs add 1 and ups subtract 1, so the counter is 0 once every character key is released.
    if (message.Kind == TTBEditMessageKind::KeyDown) TXItem().CountKey(1);
    if (message.Kind == TTBEditMessageKind::KeyUp) TXItem().CountKey(-1);
    // Always false, so the control still receives every key.
    return false;
}

bool TTXEditItemViewer::DoExecute() {
    TTXEditItem& item = TXItem();
    // The last reported text is cleared before and after execution, so a non-empty text is
    // reported on accept and the next edit's first change is reported even if it repeats the old
    // text.
    item.ClearLastReported();
    const bool result = TTBEditItemViewer::DoExecute();
    if (!item.Text().empty()) item.DoChange(item.Text());
    item.ClearLastReported();
    return result;
}

// --- The drop-down viewer ------------------------------------------------------------------------------

int TTXDropDownItemViewer::GetIndentAfter() const {
    // In menus the button is as wide as a menu check mark plus 2; in toolbars it takes the theme's
    // button width.
    if (!IsToolbarStyle()) return TBSysSettings().MenuCheckWidth() + 2;
    return Metric(tmEditButtonWidth);
}

TRect TTXDropDownItemViewer::ButtonRect() const {
    const TRect frame = FrameRect();
    const int frameWidth = Metric(tmEditFrameWidth);
    // FrameRect is in view coordinates, so BoundsRect is subtracted. Example: frame Right 200,
    // Left of bounds 100, frame width 1, indent 15 gives the button left 84 and right 100.
    return {frame.Right - frameWidth - GetIndentAfter() - BoundsRect.Left, frame.Top - BoundsRect.Top,
            frame.Right - BoundsRect.Left, frame.Bottom - BoundsRect.Top};
}

void TTXDropDownItemViewer::GetCursor(const TPoint& pt, TCursor& cursor) {
    auto* item = dynamic_cast<TTXDropDownItem*>(item_);
    if (item && item->DropDownList()) return;
    TTXEditItemViewer::GetCursor(pt, cursor);
}

bool TTXDropDownItemViewer::IsPtInButtonPart(int x, int y) const {
    auto* item = dynamic_cast<TTXDropDownItem*>(item_);
    if (item && item->DropDownList()) return false;
    // For a combo only the field left of the arrow is the button part; an item with neither style
    // is all button part.
    if (item_->ItemStyle() & tbisCombo) return x < ButtonRect().Left;
    return !(item_->ItemStyle() & tbisSubmenu);
}

void TTXDropDownItemViewer::ToggleDropDown() {
    TTBView* view = view_;
    // A second toggle while the item's submenu is open closes it.
    if (view->OpenViewer() == this) {
        view->CloseChildPopups();
        return;
    }
    view->SetSelected(this);
    view->OpenChildPopup(false);
}

void TTXDropDownItemViewer::KeyDown(uint16_t& key, TShiftState shift) {
    if (key != kVkF4) return;
    // Zeroing the key consumes F4; every other key is ignored here.
    key = 0;
    ToggleDropDown();
}

bool TTXDropDownItemViewer::HandleEditMessage(TTBEditMessage& message) {
    // F4 typed in the edit control toggles too, and the control never receives it.
    if (message.Kind == TTBEditMessageKind::KeyDown && message.Key == kVkF4) {
        ToggleDropDown();
        return true;
    }
    return TTXEditItemViewer::HandleEditMessage(message);
}

void TTXDropDownItemViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    auto* item = dynamic_cast<TTXDropDownItem*>(item_);
    const bool list = item && item->DropDownList();
    if (!item_->Enabled()) return;
    // A disabled item ignores the press. For a drop-down list any press toggles; otherwise only a
    // press on the arrow does.
    if (list || InRect(ButtonRect(), x, y)) {
        buttonPressed_ = true;
        ToggleDropDown();
        return;
    }
    TTXEditItemViewer::MouseDown(shift, x, y, mouseDownOnMenu);
}

void TTXDropDownItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    if (buttonPressed_) {
        // The press opened or closed the list; its release does nothing more.
        buttonPressed_ = false;
        // The press set buttonPressed_, so the release only ends the capture and does not execute
        // the item.
        view_->CancelCapture();
        return;
    }
    TTXEditItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
}

TTXEditInfo TTXDropDownItemViewer::GetEditInfo(const TTXItemInfo& itemInfo) const {
    TTXEditInfo e = TTXEditItemViewer::GetEditInfo(itemInfo);
    e.RightBtnInfo.ButtonType = ebtDropDown;
    if (!itemInfo.Enabled) e.RightBtnInfo.ButtonState |= ebsDisabled;
    if (itemInfo.HoverKind != hkNone) e.RightBtnInfo.ButtonState |= ebsHot;
    // The arrow is drawn pushed while this viewer's submenu is open.
    if (view_->OpenViewer() == this) e.RightBtnInfo.ButtonState |= ebsPushed;
    return e;
}

// --- The spin viewer --------------------------------------------------------------------------------------

TTXSpinEditViewer::TTXSpinEditViewer(TTBView& view, TTBCustomItem& item, int groupLevel)
    : TTXEditItemViewer(view, item, groupLevel), repeat_(MakeComponent<TTimer>()) {
    repeat_->SetEnabled(false);
    // The first firing comes after kRepeatDelay; from then on the interval is kRepeatInterval. A
    // timer firing with no half held stops the repeat.
    repeat_->OnTimer = [this](TObject*) {
        if (buttonState_ == 0) {
            StopRepeat();
            return;
        }
        repeat_->SetInterval(kRepeatInterval);
        StepValue(buttonState_ == 1 ? 1 : -1);
    };
}

TTXSpinEditViewer::~TTXSpinEditViewer() = default;

int TTXSpinEditViewer::GetIndentAfter() const {
    if (!IsToolbarStyle()) return TBSysSettings().MenuCheckWidth() + 2;
    // Two pixels wider than the drop-down's toolbar button.
    return Metric(tmEditButtonWidth) + 2;
}

TRect TTXSpinEditViewer::ButtonRect() const {
    const TRect frame = FrameRect();
    const int frameWidth = Metric(tmEditFrameWidth);
    return {frame.Right - frameWidth - GetIndentAfter() - BoundsRect.Left, frame.Top - BoundsRect.Top,
            frame.Right - BoundsRect.Left, frame.Bottom - BoundsRect.Top};
}

void TTXSpinEditViewer::StepValue(int direction) {
    TTXSpinEditItem& item = SpinItem();
    if (TTBEditControl* control = EditControl()) {
        // What is typed counts first.
        item.TextToValue(control->Text());
        item.Step(direction);
        control->SetText(item.Text());
        control->SelectAll();
    } else {
        item.Step(direction);
    }
    view_->InvalidateViewer(this);
}

void TTXSpinEditViewer::StopRepeat() {
    repeat_->SetEnabled(false);
    // The viewer is repainted only if a half was drawn pushed.
    if (buttonState_ != 0) {
        buttonState_ = 0;
        view_->InvalidateViewer(this);
    }
}

void TTXSpinEditViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    const TRect button = ButtonRect();
    if (!item_->Enabled() || !InRect(button, x, y)) {
        TTXEditItemViewer::MouseDown(shift, x, y, mouseDownOnMenu);
        return;
    }
    // Example: a button from 0 to 20 has its middle at 10; y = 9 steps up and y = 10 steps down.
    buttonState_ = y < (button.Top + button.Bottom) / 2 ? 1 : 2;
    // Capture lets the release arrive even outside the button, so the repeat is stopped.
    view_->SetCapture();
    StepValue(buttonState_ == 1 ? 1 : -1);
    // The press steps once at once; holding repeats after 400 ms, then every 100 ms.
    repeat_->SetInterval(kRepeatDelay);
    repeat_->SetEnabled(true);
}

void TTXSpinEditViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    if (buttonState_ != 0) {
        StopRepeat();
        view_->CancelCapture();
        return;
    }
    TTXEditItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
}

// Without this the timer would keep stepping after the view loses the mouse.
void TTXSpinEditViewer::LosingCapture() {
    StopRepeat();
    TTXEditItemViewer::LosingCapture();
}

void TTXSpinEditViewer::EditEnded() { StopRepeat(); }

bool TTXSpinEditViewer::HandleEditMessage(TTBEditMessage& message) {
    TTBEditControl* control = EditControl();
    // Up and Down step the value while the control exists and are consumed.
    if (control && message.Kind == TTBEditMessageKind::KeyDown && (message.Key == kVkUp || message.Key == kVkDown)) {
        StepValue(message.Key == kVkUp ? 1 : -1);
        return true;
    }
    // Tab and Return first rewrite the text as the parsed value, formatted, and are then passed on
    // unconsumed.
    if (control && message.Kind == TTBEditMessageKind::Char && (message.Key == kVkTab || message.Key == kVkReturn)) {
        TTXSpinEditItem& item = SpinItem();
        item.TextToValue(control->Text());  // an unparsable text keeps the value
        control->SetText(item.ValueToText(item.Value()));
    }
    return TTXEditItemViewer::HandleEditMessage(message);
}

TTXEditInfo TTXSpinEditViewer::GetEditInfo(const TTXItemInfo& itemInfo) const {
    TTXEditInfo e = TTXEditItemViewer::GetEditInfo(itemInfo);
    e.RightBtnInfo.ButtonType = ebtSpin;
    if (!itemInfo.Enabled) e.RightBtnInfo.ButtonState |= ebsDisabled;
    if (itemInfo.HoverKind != hkNone) e.RightBtnInfo.ButtonState |= ebsHot;
    // Only the held half is drawn pushed.
    if (buttonState_ == 1) e.RightBtnInfo.ButtonState |= ebsUpPushed;
    if (buttonState_ == 2) e.RightBtnInfo.ButtonState |= ebsDownPushed;
    return e;
}

void TTXEditItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed, bool) {
    TXPainter().PaintEditItem(*this, canvas, clientAreaRect, isSelected, isPushed);
}

}  // namespace mosaro
