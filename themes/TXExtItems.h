// The themed extended items: the framework's edit item in the current theme's look (TTXEditItem),
// and two kinds built on it: a drop-down edit (an edit with an arrow button that opens the item's
// submenu) and a spin edit (an edit holding a number, with up and down buttons). Their viewers
// measure and paint through the theme (PaintEditFrame with the item and edit-frame records) and
// handle their keys; TTXEdit is the in-place edit control with a text alignment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "classlib/StdCtrls.h"
#include "classlib/Timer.h"
#include "themes/TXFontSettings.h"
#include "themes/TXPopup.h"
#include "themes/TXSpinValue.h"
#include "themes/TXThemeTypes.h"
#include "toolbars/TBEditItem.h"

namespace mosaro {

class TTXEditItem;
class TTXEditItemViewer;

// (Sender, Text): the item's text changed.
using TTXEditChange = std::function<void(TObject* Sender, const std::string& Text)>;

// --- The in-place edit control -------------------------------------------------------------------

// The edit control's alignment style bits: left 0, right 2, centre 1.
uint32_t EditAlignmentStyle(TAlignment alignment);

class TTXEdit : public TTBEditControl {
public:
    TAlignment Alignment() const { return alignment_; }
    // A change makes the window again.
    void SetAlignment(TAlignment value);
    uint32_t ExtraStyle() const override { return EditAlignmentStyle(alignment_); }

private:
    TAlignment alignment_ = taLeftJustify;
};
extern const TTBEditControlClass TXEditControlClass;

// Whether a key-down of Key types a character (space, 0..9, A..Z, the numeric pad, the OEM keys):
// such keys count for auto-completion.
bool IsCharacterKey(uint16_t key);

// --- The items -------------------------------------------------------------------------------------

class TTXEditItem : public TTBEditItem, public ITXPopupParent {
public:
    explicit TTXEditItem(TComponent* owner = nullptr);
    ~TTXEditItem() override;
    std::string ClassName() const override { return "TTXEditItem"; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // Applied to the in-place edit control's font, and to the field's text.
    TFontSettings& EditorFontSettings() const { return *editorFont_; }
    // Applied to the caption's font.
    TFontSettings& FontSettings() const { return *font_; }
    bool ExtendedAccept() const { return extendedAccept_; }
    void SetExtendedAccept(bool value) { extendedAccept_ = value; }
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char value) { passwordChar_ = value; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    // An image (ImageIndex of Images) is shown in front of the field.
    bool ShowImage() const { return showImage_; }
    void SetShowImage(bool value);

    TTXEditChange OnChange;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // The auto-completion key counter (keys down that type characters, less those let go).
    int32_t AutoCompleteCounter() const { return autoCompleteCounter_; }
    void CountKey(int delta) { autoCompleteCounter_ += delta; }
    void ClearLastReported() { lastReported_.clear(); }

    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;
    bool NeedToRecreateViewer(TTBItemViewer& viewer) override;
    // The framework's placement; the popup's sound plays unless the parent view is a list popup.
    void GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) override;
    const TTBPopupWindowClass& GetPopupWindowClass() override;
    // Themed popups opened by an edit item are tool-box popups.
    bool IsEditItem() const override { return true; }
    void DoBeginEdit(TTBEditItemViewer& viewer, TTBEditControl& control) override;
    void DoTextChanged(TTBEditItemTextChangeReason reason) override;

    // --- New operations ----------------------------------------------------------------------------
    // May complete what is typed; true with a new text. False here.
    virtual bool DoAutoComplete(std::string& text) { return false; }
    // Raises OnChange.
    virtual void DoChange(const std::string& text);
    virtual int GetImageIndex() const { return ImageIndex(); }
    // The edit control's text changed: auto-completion, then OnChange when the text differs (in
    // more than case) from what was reported last.
    virtual void HandleEditChange(TTBEditControl& edit);

protected:
    // The viewer class in horizontal views.
    virtual const TTBItemViewerClass& EditViewerClass() const;

private:
    TAlignment alignment_ = taLeftJustify;
    std::unique_ptr<TFontSettings> editorFont_;
    std::unique_ptr<TFontSettings> font_;
    bool extendedAccept_ = false;
    char passwordChar_ = '\0';
    bool readOnly_ = false;
    bool showImage_ = false;
    int32_t autoCompleteCounter_ = 0;
    bool inEditChange_ = false;
    std::string lastReported_;
};

// An edit with an arrow button that opens the item's submenu (F4 opens and closes it too). With
// DropDownList the text cannot be typed: the field is a button that opens the list.
class TTXDropDownItem : public TTXEditItem {
public:
    explicit TTXDropDownItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTXDropDownItem"; }
    bool DropDownList() const { return dropDownList_; }
    void SetDropDownList(bool value);

protected:
    const TTBItemViewerClass& EditViewerClass() const override;

private:
    bool dropDownList_ = false;
};

// (Sender, Step, OldValue, var NewValue): a step is about to set NewValue.
using TTXSpinStepEvent = std::function<void(TObject* Sender, int Step, double OldValue, double& NewValue)>;
// (Sender, Value, var Text): the text a value is written as.
using TTXSpinTextEvent = std::function<void(TObject* Sender, double Value, std::string& Text)>;

// An edit holding a number, with up and down buttons; Up and Down step it, and what the user types
// is worked out (see TXSpinValue.h) when the edit is accepted.
class TTXSpinEditItem : public TTXEditItem {
public:
    explicit TTXSpinEditItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTXSpinEditItem"; }

    double Value() const { return value_; }
    // Kept within the bounds (when the upper is not below the lower); the text follows.
    void SetValue(double value);
    double MinValue() const { return min_; }
    void SetMinValue(double value);
    double MaxValue() const { return max_; }
    void SetMaxValue(double value);
    double Increment() const { return increment_; }
    void SetIncrement(double value) { increment_ = value; }
    bool SnapToIncrement() const { return snap_; }
    void SetSnapToIncrement(bool value) { snap_ = value; }
    const TTXSpinFormat& Format() const { return format_; }
    void SetFormat(const TTXSpinFormat& value);

    TTXSpinStepEvent OnStep;
    TTXSpinTextEvent OnValueToText;

    // One step up (+1) or down (-1).
    void Step(int direction);
    // The value as text (through DoValueToText).
    std::string ValueToText(double value);
    // Reads Text into the value; false (the value stays) when it does not parse.
    bool TextToValue(const std::string& text);

    // --- Hooks -----------------------------------------------------------------------------------
    virtual void DoStep(int step, double oldValue, double& newValue);
    virtual void DoValueToText(double value, std::string& text);

protected:
    const TTBItemViewerClass& EditViewerClass() const override;

private:
    void UpdateText();
    double value_ = 0;
    double min_ = 0;
    double max_ = 0;
    double increment_ = 1;
    bool snap_ = false;
    TTXSpinFormat format_;
};

// --- The viewers -----------------------------------------------------------------------------------

class TTXEditItemViewer : public TTBEditItemViewer {
public:
    using TTBEditItemViewer::TTBEditItemViewer;
    static const TTBItemViewerClass Class;

    TTXEditItem& TXItem() const { return static_cast<TTXEditItem&>(*item_); }
    // The text-insertion pointer over the enabled edit area (not over images or buttons).
    void GetCursor(const TPoint& pt, TCursor& cursor) override;

    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    bool DoExecute() override;
    bool IsToolbarSize() const override;
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool IsToolbarStyle() const override;
    const TTBEditControlClass& GetEditControlClass() const override { return TXEditControlClass; }
    TRect GetEditRect() const override;

    // --- New operations ------------------------------------------------------------------------------
    // Counts the keys that type characters for auto-completion; consumes nothing.
    bool HandleEditMessage(TTBEditMessage& message) override;
    virtual TTXItemInfo GetItemInfo(bool isSelected, bool isPushed) const;
    virtual TTXEditInfo GetEditInfo(const TTXItemInfo& itemInfo) const;
    virtual int GetIndentBefore() const;
    virtual int GetIndentAfter() const { return 0; }
    virtual bool ShowImage() const { return TXItem().ShowImage(); }

    // The part in front of the field in menus (the caption and its margins), 0 in toolbar style.
    int CaptionPartWidth() const override;
    // The field's frame: the viewer's rectangle less the caption part and, in menus, metric 66
    // (view coordinates).
    TRect FrameRect() const;
};

class TTXDropDownItemViewer : public TTXEditItemViewer {
public:
    using TTXEditItemViewer::TTXEditItemViewer;
    static const TTBItemViewerClass Class;

    int GetAccRole() const override { return 46; }  // combo box
    bool IsPtInButtonPart(int x, int y) const override;
    // A drop-down list's text cannot be typed: it keeps the default pointer.
    void GetCursor(const TPoint& pt, TCursor& cursor) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    bool HandleEditMessage(TTBEditMessage& message) override;
    TTXEditInfo GetEditInfo(const TTXItemInfo& itemInfo) const override;
    int GetIndentAfter() const override;

    // Opens the item's submenu, or closes it when open.
    void ToggleDropDown();
    // The arrow button (viewer coordinates).
    TRect ButtonRect() const;

private:
    bool buttonPressed_ = false;
};

class TTXSpinEditViewer : public TTXEditItemViewer {
public:
    TTXSpinEditViewer(TTBView& view, TTBCustomItem& item, int groupLevel);
    ~TTXSpinEditViewer() override;
    static const TTBItemViewerClass Class;

    TTXSpinEditItem& SpinItem() const { return static_cast<TTXSpinEditItem&>(*item_); }

    int GetAccRole() const override { return 52; }  // spin button
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    void LosingCapture() override;
    bool HandleEditMessage(TTBEditMessage& message) override;
    TTXEditInfo GetEditInfo(const TTXItemInfo& itemInfo) const override;
    int GetIndentAfter() const override;
    void EditEnded() override;

    // 0 none, 1 the upper half held, 2 the lower half.
    int ButtonState() const { return buttonState_; }
    TTimer& RepeatTimer() { return *repeat_; }
    // The up and down buttons (viewer coordinates).
    TRect ButtonRect() const;

    // The first repeat of a held button, then the next ones.
    static constexpr uint32_t kRepeatDelay = 400;
    static constexpr uint32_t kRepeatInterval = 100;

private:
    // Steps the value; while editing, the control shows the new text, all of it selected.
    void StepValue(int direction);
    void StopRepeat();
    int buttonState_ = 0;
    TComponentPtr<TTimer> repeat_;
};

}  // namespace mosaro
