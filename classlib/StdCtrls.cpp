// The standard controls' state and events (their bindings mirror it into the platform's windows).
#include "classlib/StdCtrls.h"

#include <algorithm>

#include "classlib/Forms.h"

namespace mosaro {

// --- TStrings ------------------------------------------------------------------------------------

const std::string& TStrings::operator[](int index) const {
    // Negative and past-the-end indexes raise EListError instead of reaching the vector.
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[static_cast<std::size_t>(index)];
}

int TStrings::Add(std::string line) {
    lines_.push_back(std::move(line));
    // OnChange runs after every Add, so list controls resync their window and recheck ItemIndex.
    Changed();
    return Count() - 1;
}

void TStrings::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.erase(lines_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    // Clearing an empty list does not raise OnChange.
    if (lines_.empty()) return;
    lines_.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& line) const {
    const auto it = std::find(lines_.begin(), lines_.end(), line);
    return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

void TStrings::Changed() {
    if (OnChange) OnChange();
}

// --- TLabel --------------------------------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TWinControl(owner), binding_(ControlBindings().BindLabel(*this)) {
    // Default size until the form sets bounds.
    SetBounds(0, 0, 65, 13);
}

// The window goes before the binding, which may hold what the window uses (its font).
TLabel::~TLabel() { DestroyHandle(); }

void TLabel::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    // Without a window nothing needs redoing; the next window made takes the new alignment.
    if (HandleAllocated()) {
        // The platform's static text takes its alignment when made.
        DestroyHandle();
        // The window is made again only when the parent already has one to host it.
        if (Parent() && Parent()->HandleAllocated()) HandleNeeded();
    }
}

void TLabel::SetFont(const TFontSpec& value) {
    if (value == font_) return;
    font_ = value;
    SyncWindow();
}

// --- TButton -------------------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TWinControl(owner), binding_(ControlBindings().BindButton(*this)) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click() {
    // The form's modal result is set before OnClick runs, so the handler sees it.
    if (modalResult_ != mrNone)
        if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

// --- TEdit ---------------------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner), binding_(ControlBindings().BindEdit(*this)) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TEdit::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    SyncWindow();
    // The window is updated before OnChange, so handlers see the window already showing the text.
    RaiseEvent(*this, OnChange, this);
}

void TEdit::TextTyped(const std::string& typed) {
    // Unlike SetText, no Sync: the window already holds what the user typed.
    if (typed == text_) return;
    text_ = typed;
    RaiseEvent(*this, OnChange, this);
}

void TEdit::SetMaxLength(int value) {
    // Negative lengths become 0, which means no limit.
    maxLength_ = std::max(0, value);
    SyncWindow();
}

void TEdit::SetFont(const TFontSpec& value) {
    if (font_ == value) return;
    font_ = value;
    SyncWindow();
}

// --- TListBox and TComboBox ----------------------------------------------------------------------

TCustomListControl::TCustomListControl(TComponent* owner, TListKind kind)
    : TWinControl(owner), binding_(ControlBindings().BindList(*this, kind == lkComboBox)) {
    SetTabStop(true);
    SetColor(clWindow);
    items_.OnChange = [this] {
        // Only an index at or past the new count is reset: with ItemIndex 4 and five lines,
        // Delete(0) leaves four lines, so 4 >= 4 gives -1.
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        SyncWindow();
    };
}

void TCustomListControl::SetItemIndex(int value) {
    // With three lines, SetItemIndex(3) or SetItemIndex(-5) both give -1.
    itemIndex_ = value >= 0 && value < items_.Count() ? value : -1;
    SyncWindow();
}

void TCustomListControl::ChooseItem(int index) {
    // The selection is set before the event, so the handler reads the new ItemIndex; an
    // out-of-range index still raises the event, with nothing selected.
    SetItemIndex(index);
    ItemChosen();
}

TListBox::TListBox(TComponent* owner) : TCustomListControl(owner, lkListBox) { SetBounds(0, 0, 121, 97); }

TComboBox::TComboBox(TComponent* owner) : TCustomListControl(owner, lkComboBox) { SetBounds(0, 0, 145, 21); }

// ItemIndex is -1 or inside the list, so the lookup cannot throw.
std::string TComboBox::Text() const { return ItemIndex() < 0 ? std::string() : Items()[ItemIndex()]; }

// --- TPanel --------------------------------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TCustomControl(owner), binding_(ControlBindings().BindPanel(*this)) {
    SetBounds(0, 0, 185, 41);
}

// The window goes before the binding, which may hold what the painting uses (its font).
TPanel::~TPanel() { DestroyHandle(); }

void TPanel::SetFont(const TFontSpec& value) {
    if (value == font_) return;
    font_ = value;
    // The font change goes to the binding's Sync rather than to Invalidate.
    binding_->Sync();
}

void TPanel::SetBevelOuter(TPanelBevel value) {
    if (value == bevelOuter_) return;
    bevelOuter_ = value;
    Invalidate();
}

// --- TShape --------------------------------------------------------------------------------------

TShape::TShape(TComponent* owner) : TGraphicControl(owner), binding_(ControlBindings().BindShape(*this)) {
    SetBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType value) {
    // The shape setters repaint even when the value is unchanged.
    shape_ = value;
    Invalidate();
}
void TShape::SetPenColor(TColor value) {
    penColor_ = value;
    Invalidate();
}
void TShape::SetPenWidth(int value) {
    // Negative pen widths are clamped to 0.
    penWidth_ = std::max(0, value);
    Invalidate();
}
void TShape::SetBrushColor(TColor value) {
    brushColor_ = value;
    Invalidate();
}
void TShape::SetBrushClear(bool value) {
    brushClear_ = value;
    Invalidate();
}

// --- TImage --------------------------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TGraphicControl(owner), binding_(ControlBindings().BindImage(*this)) {
    SetBounds(0, 0, 105, 105);
    // The handler captures this; the destructor clears it so the picture, destroyed after the
    // destructor body, cannot call back into a dying image.
    picture_.OnChange = [this](TPersistent&) { PictureChanged(); };
}

TImage::~TImage() { picture_.OnChange = nullptr; }

void TImage::SetStretch(bool value) {
    stretch_ = value;
    Invalidate();
}

void TImage::SetCenter(bool value) {
    center_ = value;
    Invalidate();
}

void TImage::SetAutoSize(bool value) {
    // The base is updated first, so PictureChanged reads AutoSize() as true and resizes at once.
    TGraphicControl::SetAutoSize(value);
    if (value) PictureChanged();
}

void TImage::PictureChanged() {
    // A picture with no width or height leaves the bounds as they are.
    if (AutoSize() && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

}  // namespace mosaro
