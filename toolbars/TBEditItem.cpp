// Edit items: properties, the one road of text changes, the action link, the viewer's measuring
// and the in-place edit's outcome.
#include "toolbars/TBEditItem.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "classlib/ScopeExit.h"
#include "toolbars/TBPainter.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// The installed edit platform; while null, TBEditPlatform uses the headless one, which cancels
// every session.
ITBEditPlatform* installedEditPlatform = nullptr;

// Without a window system nothing can be edited: every session is cancelled at once.
class HeadlessEditPlatform final : public ITBEditPlatform {
public:
    TTBEditResult RunEdit(TTBEditItemViewer&, TTBEditControl&) override { return TTBEditResult::Cancel; }
};

// The Western code page's case pairs: ASCII letters, and the accented letters 0xC0..0xDE and
// 0xE0..0xFE (without the multiplication and division signs).
char UpperOf(char c) {
    // Works on the unsigned byte, so values above 0x7F compare as the positive numbers in the
    // ranges below.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    // Example: 0xE9 becomes 0xC9, while 0xF7 is excluded and comes back unchanged.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 0x10);  // s, oe, z with caron
    if (u == 0xFF) return static_cast<char>(0x9F);                                 // y with diaeresis
    return c;
}
char LowerOf(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 0x20);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 0x10);
    if (u == 0x9F) return static_cast<char>(0xFF);
    return c;
}

std::unique_ptr<TTBItemViewer> NewEditViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTBEditItemViewer>(view, item, groupLevel);
}
std::unique_ptr<TTBEditControl> NewEditControl() { return std::make_unique<TTBEditControl>(); }

}  // namespace

// Takes the string by value and maps each byte on its own through UpperOf, so the caller's string
// is left as it was.
std::string AnsiUpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), UpperOf);
    return text;
}
std::string AnsiLowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), LowerOf);
    return text;
}

ITBEditPlatform& HeadlessTBEditPlatform() {
    static HeadlessEditPlatform platform;
    return platform;
}
ITBEditPlatform& TBEditPlatform() { return installedEditPlatform ? *installedEditPlatform : HeadlessTBEditPlatform(); }
// Returns the replaced platform so a test can restore it.
ITBEditPlatform* SetTBEditPlatform(ITBEditPlatform* platform) { return std::exchange(installedEditPlatform, platform); }

// --- The edit control ---------------------------------------------------------------------------

const TTBEditControlClass TBEditControlClass{"TEdit", &NewEditControl};

// While a platform peer exists, its text is the one reported; text_ only holds what was last set
// here.
std::string TTBEditControl::Text() const { return peer_ ? peer_->Text() : text_; }

void TTBEditControl::SetText(const std::string& text) {
    text_ = text;
    if (peer_) peer_->SetText(text);
}

// Clamps the start into 0..size, and a negative length selects to the end. Example: for text of
// 10, start 4 with length -1 gives length 6, and length 20 is cut to 6 as well.
void TTBEditControl::SetSelection(int start, int length) {
    const int size = static_cast<int>(Text().size());
    selStart_ = std::clamp(start, 0, size);
    selLength_ = length < 0 ? size - selStart_ : std::min(length, size - selStart_);
    if (peer_) peer_->SetSelection(selStart_, selLength_);
}

// --- The item -------------------------------------------------------------------------------------

TTBEditItem::TTBEditItem(TComponent* owner) : TTBCustomItem(owner) {}

void TTBEditItem::SetEditCaption(const std::string& value) {
    if (editCaption_ == value) return;
    editCaption_ = value;
    // Caption, options and width change the viewer's size or kind, so the parent is asked to
    // recreate viewers; MaxLength below only calls Change.
    if (Parent()) Parent()->Notify(ickRecreateViewers, -1, this);
}

void TTBEditItem::SetEditOptions(TTBEditItemOptions value) {
    if (editOptions_ == value) return;
    editOptions_ = value;
    if (Parent()) Parent()->Notify(ickRecreateViewers, -1, this);
}

void TTBEditItem::SetEditWidth(int value) {
    if (editWidth_ == value) return;
    editWidth_ = value;
    if (Parent()) Parent()->Notify(ickRecreateViewers, -1, this);
}

void TTBEditItem::SetMaxLength(int value) {
    if (maxLength_ == value) return;
    maxLength_ = value;
    Change(false);
}

void TTBEditItem::SetCharCase(TEditCharCase value) {
    if (charCase_ == value) return;
    charCase_ = value;
    SetText(text_);  // the stored text follows the new case
}

void TTBEditItem::SetTextEx(std::string value, TTBEditItemTextChangeReason reason) {
    // DoTextChanging may rewrite Value before the equality test. Example: with ecUpperCase and
    // text "ABC", setting "abc" becomes "ABC" and counts as no change.
    DoTextChanging(text_, value, reason);
    if (value == text_) return;
    // text_ is stored before Change and DoTextChanged, so both see the new text.
    text_ = std::move(value);
    Change(false);
    DoTextChanged(reason);
}

void TTBEditItem::DoTextChanging(const std::string&, std::string& newText, TTBEditItemTextChangeReason) {
    // Every text change, from the edit control, the action link or SetCharCase, passes here, so
    // the case rule holds for the stored text.
    if (charCase_ == ecUpperCase) newText = AnsiUpperCase(std::move(newText));
    else if (charCase_ == ecLowerCase) newText = AnsiLowerCase(std::move(newText));
}

bool TTBEditItem::DoAcceptText(std::string& newText) {
    bool accept = true;
    // The text is accepted only when RaiseEvent returns true and the handler left Accept set.
    return RaiseEvent(*this, OnAcceptText, this, newText, accept) && accept;
}

void TTBEditItem::DoBeginEdit(TTBEditItemViewer& viewer, TTBEditControl& control) {
    RaiseEvent(*this, OnBeginEdit, this, &viewer, &control);
}

const TTBItemViewerClass& TTBEditItem::GetItemViewerClass(TTBView& view) {
    // By default the same item shows as an edit box on a horizontal toolbar and as a plain item in
    // a vertical view.
    if (view.Orientation() == voVertical && !(editOptions_ & tboUseEditWhenVertical))
        return TTBCustomItem::GetItemViewerClass(view);
    return TTBEditItemViewer::Class;
}

bool TTBEditItem::NeedToRecreateViewer(TTBItemViewer& viewer) {
    const bool isEdit = dynamic_cast<TTBEditItemViewer*>(&viewer) != nullptr;
    // Any class other than the plain viewer counts as wanting an edit viewer. A mismatch either
    // way, for example after the orientation or the options change, means the viewer must be
    // rebuilt.
    const bool wantEdit = &GetItemViewerClass(viewer.View()) != &TTBItemViewer::Class;
    return isEdit != wantEdit;
}

std::unique_ptr<TTBCustomItemActionLink> TTBEditItem::CreateActionLink() {
    return std::make_unique<TTBEditItemActionLink>(*this);
}

void TTBEditItem::ActionChange(TBasicAction* sender, bool checkDefaults) {
    TTBCustomItem::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TTBEditAction*>(sender);
    if (!action) return;
    // With CheckDefaults, each property is taken from the action only while it still holds its
    // default (empty caption, no options, width 64, empty text), so values set on the item itself
    // win.
    if (!checkDefaults || editCaption_.empty()) SetEditCaption(action->EditCaption());
    if (!checkDefaults || editOptions_ == 0) SetEditOptions(action->EditOptions());
    if (!checkDefaults || editWidth_ == 64) SetEditWidth(action->EditWidth());
    if (!checkDefaults || text_.empty()) SetTextEx(action->Text(), tcrActionLink);
    if (!checkDefaults || !OnAcceptText) {
        OnAcceptText = action->OnAcceptText;
        // Marks the handler as the action's, so a later change of the action's handler may replace
        // it through the link.
        acceptFromAction_ = true;
    }
}

namespace {
TTBEditAction* EditActionOf(const TTBCustomItem& item) { return dynamic_cast<TTBEditAction*>(item.Action()); }
}  // namespace

// A property is stored only when no edit action is linked or the item's value differs from the
// action's.
bool TTBEditItem::IsEditCaptionStored() const {
    const TTBEditAction* a = EditActionOf(*this);
    return !a || a->EditCaption() != editCaption_;
}
bool TTBEditItem::IsEditOptionsStored() const {
    const TTBEditAction* a = EditActionOf(*this);
    return !a || a->EditOptions() != editOptions_;
}
bool TTBEditItem::IsEditWidthStored() const {
    const TTBEditAction* a = EditActionOf(*this);
    return !a || a->EditWidth() != editWidth_;
}
bool TTBEditItem::IsTextStored() const {
    const TTBEditAction* a = EditActionOf(*this);
    return !a || a->Text() != text_;
}

// --- The action ------------------------------------------------------------------------------------

template <typename T, typename Offer>
void TTBEditAction::Pass(T& field, const T& value, Offer offer) {
    if (field == value) return;
    // The links compare their item's value with the old one, so they are asked first.
    for (TActionLink* link : std::vector<TActionLink*>(clients_))
        if (auto* edit = dynamic_cast<TTBEditItemActionLink*>(link)) (edit->*offer)(value);
    field = value;
    // then every client takes the whole action again, as after any change of the action
    Change();
}

void TTBEditAction::SetEditCaption(const std::string& value) {
    Pass(editCaption_, value, &TTBEditItemActionLink::SetEditCaption);
}
void TTBEditAction::SetEditOptions(TTBEditItemOptions value) {
    Pass(editOptions_, value, &TTBEditItemActionLink::SetEditOptions);
}
void TTBEditAction::SetEditWidth(int value) { Pass(editWidth_, value, &TTBEditItemActionLink::SetEditWidth); }
void TTBEditAction::SetText(const std::string& value) { Pass(text_, value, &TTBEditItemActionLink::SetText); }

void TTBEditAction::SetOnAcceptText(TTBAcceptTextEvent handler) {
    OnAcceptText = std::move(handler);
    // Walks a copy of clients_, so links added or removed while a link runs leave this iteration
    // unaffected.
    for (TActionLink* link : std::vector<TActionLink*>(clients_))
        if (auto* edit = dynamic_cast<TTBEditItemActionLink*>(link)) edit->SetOnAcceptText(OnAcceptText);
}

TTBEditAction* TTBEditItemActionLink::EditAction() const { return dynamic_cast<TTBEditAction*>(Action()); }

// A property counts as linked while the item's value still equals the action's; once the item is
// changed by hand, it stops following the action.
bool TTBEditItemActionLink::IsEditCaptionLinked() const {
    return EditAction() && edit_.EditCaption() == EditAction()->EditCaption();
}
bool TTBEditItemActionLink::IsEditOptionsLinked() const {
    return EditAction() && edit_.EditOptions() == EditAction()->EditOptions();
}
bool TTBEditItemActionLink::IsEditWidthLinked() const {
    return EditAction() && edit_.EditWidth() == EditAction()->EditWidth();
}
bool TTBEditItemActionLink::IsTextLinked() const { return EditAction() && edit_.Text() == EditAction()->Text(); }

void TTBEditItemActionLink::SetEditCaption(const std::string& value) {
    if (IsEditCaptionLinked()) edit_.SetEditCaption(value);
}
void TTBEditItemActionLink::SetEditOptions(TTBEditItemOptions value) {
    if (IsEditOptionsLinked()) edit_.SetEditOptions(value);
}
void TTBEditItemActionLink::SetEditWidth(int value) {
    if (IsEditWidthLinked()) edit_.SetEditWidth(value);
}
void TTBEditItemActionLink::SetText(const std::string& value) {
    if (IsTextLinked()) edit_.SetTextEx(value, tcrActionLink);
}
void TTBEditItemActionLink::SetOnAcceptText(const TTBAcceptTextEvent& value) {
    // The handler is replaced only when the item has none or its current one came from the action;
    // a handler set on the item itself stays.
    if (EditAction() && (edit_.acceptFromAction_ || !edit_.OnAcceptText)) {
        edit_.OnAcceptText = value;
        edit_.acceptFromAction_ = true;
    }
}

// --- The viewer ------------------------------------------------------------------------------------

const TTBItemViewerClass TTBEditItemViewer::Class{"TTBEditItemViewer", &NewEditViewer};

int TTBEditItemViewer::CaptionPartWidth() const {
    // Toolbars never show the caption. In a menu the caption part is its text width plus 10, so a
    // width of 40 gives 50.
    if (IsToolbarStyle() || EditItem().EditCaption().empty()) return 0;
    return captionWidth_ + 10;
}

void TTBEditItemViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    const TTBTextMetrics tm = measure.Metrics();
    const bool menu = !IsToolbarStyle();
    // The caption width is cached here for CaptionPartWidth, so BoxRect, the hit tests and
    // painting rely on CalcSize having run first.
    captionWidth_ = 0;
    if (menu && !EditItem().EditCaption().empty())
        captionWidth_ = measure.TextWidth(StripAccelChars(EditItem().EditCaption()));
    width = EditItem().EditWidth() + CaptionPartWidth();
    height = tm.Height;
    // Example: height 16 gives 16+4 = 20 in a menu, but the floor of 16+7 = 23 wins. The menu's
    // extra quarter exceeds 7 only from height 29 (29+8 = 37).
    if (menu) height += DivRoundUp(tm.Height, 4);
    height = std::max(height, tm.Height + 7);
}

TRect TTBEditItemViewer::BoxRect() const {
    const int w = BoundsRect.Width(), h = BoundsRect.Height();
    const int caption = CaptionPartWidth();
    // The box is in viewer coordinates: it starts after the caption part and spans the viewer's
    // full height.
    return {caption > 0 ? caption : 0, 0, w, h};
}

TRect TTBEditItemViewer::GetEditRect() const {
    TRect r = BoxRect();
    // Moved into view coordinates by BoundsRect's origin and inset 3 on every side. Example: a
    // viewer 100 wide at left 20 with no caption gives 23..117. A box smaller than 6 collapses to
    // zero size rather than inverting.
    r = {r.Left + BoundsRect.Left + 3, r.Top + BoundsRect.Top + 3, r.Right + BoundsRect.Left - 3,
         r.Bottom + BoundsRect.Top - 3};
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TTBEditItemViewer::GetCursor(const TPoint& pt, TCursor& cursor) {
    // A disabled item keeps the view's cursor; otherwise the I-beam shows only more than 2 inside
    // the box edges.
    if (!item_->Enabled()) return;
    const TRect box = BoxRect();
    if (pt.X >= box.Left + 2 && pt.X < box.Right - 2 && pt.Y >= box.Top + 2 && pt.Y < box.Bottom - 2)
        cursor = crIBeam;
}

void TTBEditItemViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    const TRect box = BoxRect();
    // A press on the box of an enabled item starts editing at once, unless an edit already runs.
    // startedByPress_ tells MouseUp not to start it again.
    if (item_->Enabled() && x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom && !Editing()) {
        startedByPress_ = true;
        Execute(false);
        return;
    }
    TTBItemViewer::MouseDown(shift, x, y, mouseDownOnMenu);
}

void TTBEditItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    // A press on the box has run the edit already; a release after a press elsewhere starts it.
    TTBView* view = view_;
    const bool started = startedByPress_;
    startedByPress_ = false;
    // Capture is cancelled on every release path, before any edit starts or the menu ends.
    view->CancelCapture();
    if (started) return;
    const TRect box = BoxRect();
    if (item_->Enabled() && view->MouseOverSelected() && x >= box.Left && x < box.Right && y >= box.Top &&
        y < box.Bottom) {
        Execute(false);
        return;
    }
    // A release off the box on a top-level, non-popup view ends menu mode, unless the press began
    // on the menu.
    if (!view->ParentView() && !view->IsPopup() && !mouseWasDownOnMenu) view->EndModal();
}

bool TTBEditItemViewer::DoExecute() {
    // Returns false on every path, whether or not the edit ran.
    if (Editing() || !item_->Enabled()) return false;
    RunEdit();
    return false;
}

TTBEditResult TTBEditItemViewer::RunEdit() {
    TTBView* view = view_;
    TTBEditItem* item = &EditItem();
    // The view leaves its mouse mode: the edit control takes the pointer.
    view->CancelCapture();
    // Open child popups are closed before the edit control appears.
    view->CancelChildPopups();
    std::unique_ptr<TTBEditControl> control = GetEditControlClass().Create();
    char name[96];
    // named after the viewer's own class: the one its item makes for this view
    std::snprintf(name, sizeof(name), "%s_edit_control_%p", item->GetItemViewerClass(*view).Name,
                  static_cast<void*>(control.get()));
    control->Name = name;
    // Position, font, case and length limit come from this viewer, the view and the item. The text
    // is set before SelectAll, so the whole current text starts selected.
    control->Bounds = GetEditRect();
    control->Font = view->GetFont();
    control->CharCase = item->CharCase();
    control->MaxLength = item->MaxLength();
    control->SetText(item->Text());
    control->SelectAll();
    // OnBeginEdit sees the prepared control and may still change it before the session starts.
    item->DoBeginEdit(*this, *control);
    editControl_ = control.get();
    // editControl_ points at the control only during the session. The guard is declared after the
    // control, so it clears the pointer however RunEdit leaves, before the control is destroyed.
    const ScopeExit clear([this] { editControl_ = nullptr; });
    // Blocks until the platform ends the session; the headless platform returns Cancel at once.
    const TTBEditResult result = TBEditPlatform().RunEdit(*this, *control);
    control->Visible = false;
    EditEnded();
    // Only Accept and AcceptMoveOn store text, after OnAcceptText may rewrite or reject it. The
    // change then goes through SetTextEx with tcrEditControl, so the case rule applies.
    const bool accepted = result == TTBEditResult::Accept || result == TTBEditResult::AcceptMoveOn;
    if (accepted) {
        std::string text = control->Text();
        if (item->DoAcceptText(text)) item->SetTextEx(text, tcrEditControl);
    }
    view->InvalidateViewer(this);
    // AcceptMoveOn keeps menu mode and selects the next item. Cancel ends menu mode only on a
    // non-popup view, so a popup menu stays open after a cancelled edit.
    if (result == TTBEditResult::AcceptMoveOn) {
        view->SelectNext(true);
    } else if (result == TTBEditResult::Accept) {
        // Accepting ends menu mode, as a command would.
        view->EndModal();
    } else if (result == TTBEditResult::Cancel && !view->IsPopup()) {
        view->EndModal();
    }
    return result;
}

void TTBEditItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool) {
    // Drawing is left to the installed painter, which receives the viewer to read its caption and
    // box.
    TBPainter().PaintEditItem(*this, canvas, clientAreaRect);
}

}  // namespace mosaro
