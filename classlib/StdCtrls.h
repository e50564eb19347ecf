// The standard controls: TLabel, TButton, TEdit, TListBox, TComboBox, TPanel, TShape, TImage, and
// the string list the list controls hold.
//
// Every control keeps its state here (text, lines, selection), so a program and its tests can
// drive it without a window; its binding (classlib/ControlBindings.h) mirrors the state into the
// platform's standard control on Windows, and what the user changes there (typing, choosing a
// line, pressing a button) comes back through the same methods and raises the same events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "classlib/ControlBindings.h"
#include "classlib/Controls.h"
#include "classlib/Graphics.h"

namespace mosaro {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// A control's text font: face, size in points (or the em's height in pixels when Pixels is above
// 0), bold, colour.
struct TFontSpec {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    int Pixels = 0;
    bool Bold = false;
    TColor Color = clWindowText;
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// Lines of text; OnChange runs after every change.
class TStrings {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const;
    int Add(std::string line);
    void Delete(int index);
    void Clear();
    int IndexOf(const std::string& line) const;
    const std::vector<std::string>& Lines() const { return lines_; }

    std::function<void()> OnChange;

private:
    void Changed();
    std::vector<std::string> lines_;
};

// Plain text on its parent.
class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* owner = nullptr);
    ~TLabel() override;
    std::string ClassName() const override { return "TLabel"; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    const TFontSpec& Font() const { return font_; }
    void SetFont(const TFontSpec& value);

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        return binding_->WndProc(Msg, WParam, LParam, Result);
    }

private:
    void SyncWindow() { binding_->Sync(); }
    TAlignment alignment_ = taLeftJustify;
    TFontSpec font_;
    std::unique_ptr<TControlBinding> binding_;
};

// A push button; a button with a modal result sets it on its form when clicked. On its form the
// Enter key clicks the Default button and the Esc key the Cancel one (one button may be both).
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TButton"; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int value) { modalResult_ = value; }
    bool Default() const { return default_; }
    void SetDefault(bool value) { default_ = value; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

    // Sets the form's modal result (when the button has one), then raises OnClick.
    void Click() override;

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        return binding_->WndProc(Msg, WParam, LParam, Result);
    }

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
    std::unique_ptr<TControlBinding> binding_;
};

// A single-line edit box.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TEdit"; }

    const std::string& Text() const { return text_; }
    // Sets the text and raises OnChange when it differs.
    void SetText(const std::string& value);
    // The most characters the user can type; 0 = no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    // The font of the text: the platform's own (nil) until one is set.
    const TFontSpec* Font() const { return font_ ? &*font_ : nullptr; }
    void SetFont(const TFontSpec& value);

    // The window layer: the user changed the window's text to Typed. It becomes the text, and
    // OnChange runs when it differs (nothing goes back to the window).
    void TextTyped(const std::string& typed);

    TNotifyEvent OnChange;

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        return binding_->WndProc(Msg, WParam, LParam, Result);
    }

private:
    void SyncWindow() { binding_->Sync(); }
    std::string text_;
    int maxLength_ = 0;
    std::optional<TFontSpec> font_;
    std::unique_ptr<TControlBinding> binding_;
};

// What the list box and the combo box share: lines with one selected (ItemIndex -1: none), and
// the platform's list mirrored from them. Choosing a line selects it and raises ItemChosen.
class TCustomListControl : public TWinControl {
public:
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Out-of-range values select nothing.
    void SetItemIndex(int value);
    // The user chose line Index: it is selected and the control's event raised.
    void ChooseItem(int index);

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        return binding_->WndProc(Msg, WParam, LParam, Result);
    }

protected:
    enum TListKind : uint8_t { lkListBox, lkComboBox };
    TCustomListControl(TComponent* owner, TListKind kind);
    // Raises the event of a chosen line.
    virtual void ItemChosen() = 0;
    void SyncWindow() { binding_->Sync(); }

private:
    TStrings items_;
    int itemIndex_ = -1;
    std::unique_ptr<TControlBinding> binding_;
};

// A list of lines with one selected (ItemIndex -1: none). Choosing a line raises OnClick.
class TListBox : public TCustomListControl {
public:
    explicit TListBox(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TListBox"; }

protected:
    void ItemChosen() override { Click(); }
};

enum TComboBoxStyle : uint8_t { csDropDown, csDropDownList };

// A drop-down list of lines (the user can only pick one of them). Choosing a line raises
// OnChange.
class TComboBox : public TCustomListControl {
public:
    explicit TComboBox(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TComboBox"; }

    // The selected line's text, empty when none.
    std::string Text() const;

    TNotifyEvent OnChange;

protected:
    void ItemChosen() override {
        if (OnChange) OnChange(this);
    }
};

enum TPanelBevel : uint8_t { bvNone, bvLowered, bvRaised };

// A container with a bevelled edge and a centred caption.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* owner = nullptr);
    ~TPanel() override;
    std::string ClassName() const override { return "TPanel"; }

    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel value);
    const TFontSpec& Font() const { return font_; }
    void SetFont(const TFontSpec& value);

protected:
    void Paint() override { binding_->Paint(); }

private:
    TPanelBevel bevelOuter_ = bvRaised;
    TFontSpec font_;
    std::unique_ptr<TControlBinding> binding_;
};

enum TShapeType : uint8_t { stRectangle, stEllipse };

// A drawn rectangle or ellipse: outline in the pen colour, filled unless the brush is clear.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TShape"; }

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor value);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor value);
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool value);

protected:
    void Paint() override { binding_->Paint(); }

private:
    TShapeType shape_ = stRectangle;
    TColor penColor_ = 0;
    int penWidth_ = 1;
    TColor brushColor_ = 0xFFFFFF;
    bool brushClear_ = false;
    std::unique_ptr<TControlBinding> binding_;
};

// A picture on its parent: drawn at the top-left (or centred), or stretched over the control.
// With AutoSize the control takes the picture's size whenever the picture changes.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner = nullptr);
    ~TImage() override;
    std::string ClassName() const override { return "TImage"; }

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    void SetAutoSize(bool value) override;

protected:
    void Paint() override { binding_->Paint(); }

private:
    void PictureChanged();
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    std::unique_ptr<TControlBinding> binding_;
};

}  // namespace mosaro
