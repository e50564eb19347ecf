// Edit items: a toolbar or menu item that shows a text field. While nobody edits it, it is drawn as
// a sunken box holding its text (in menus with a caption before it); executing it (a click on the
// box, or Enter while it is selected) places a real edit control over the box and runs a message
// loop of its own until the text is accepted or the edit cancelled. TTBEditAction lets several
// edit items share their caption, options, width, text and accept handler.
//
// The edit control is TTBEditControl: its state lives here, and the platform's in-place editing
// session (ITBEditPlatform, a Windows edit control and its loop, or a fake in tests) mirrors it
// into a window while the edit runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Actions.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBView.h"

namespace mosaro {

class TTBEditItem;
class TTBEditItemViewer;
class TTBEditControl;

// Options of an edit item.
enum TTBEditItemOption : uint8_t {
    tboUseEditWhenVertical = 0x01,  // shown as an edit box in vertical toolbars too
};
using TTBEditItemOptions = uint8_t;

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// Why the text changed.
enum TTBEditItemTextChangeReason : uint8_t {
    tcrSetProperty = 0,  // Text was set
    tcrActionLink = 1,   // the linked action's text changed
    tcrEditControl = 2,  // the user accepted an edit
};

// (Sender, var NewText, var Accept): a handler may change the text or refuse it.
using TTBAcceptTextEvent = std::function<void(TObject* Sender, std::string& NewText, bool& Accept)>;
// (Sender, Viewer, EditControl): the edit control is about to be shown.
using TTBBeginEditEvent = std::function<void(TTBEditItem* Sender, TTBEditItemViewer* Viewer, TTBEditControl* EditControl)>;

// Upper- or lower-case conversion of single-byte (Western code page) text.
std::string AnsiUpperCase(std::string text);
std::string AnsiLowerCase(std::string text);

// --- The in-place edit control ---------------------------------------------------------------------

// How an editing session ended.
enum class TTBEditResult : uint8_t {
    Cancel,         // Escape, or the program is quitting
    Accept,         // Enter
    AcceptMoveOn,   // Tab: accepted, and the next item is selected
    FocusLost,      // a press elsewhere, Alt, the focus went, or the menu ended
};

// What the platform's window of an edit control does for it.
class ITBEditPeer {
public:
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
    // Selects Length characters from Start (-1: to the end).
    virtual void SetSelection(int start, int length) = 0;
    // The window is made again (a style changed).
    virtual void Recreate() = 0;

protected:
    ~ITBEditPeer() = default;
};

// A message reaching the edit control while it edits, as the viewer sees it.
enum class TTBEditMessageKind : uint8_t { KeyDown, KeyUp, Char, Other };
struct TTBEditMessage {
    TTBEditMessageKind Kind = TTBEditMessageKind::Other;
    uint16_t Key = 0;  // virtual key (KeyDown, KeyUp) or character (Char)
    TShiftState Shift = 0;
};

class TTBEditControl {
public:
    TTBEditControl() = default;
    virtual ~TTBEditControl() = default;
    TTBEditControl(const TTBEditControl&) = delete;
    TTBEditControl& operator=(const TTBEditControl&) = delete;

    std::string Name;
    bool Visible = false;
    // Placed here, in the view window's client coordinates.
    TRect Bounds;
    TTBFontSpec Font;
    TEditCharCase CharCase = ecNormal;
    int MaxLength = 0;  // 0: no limit
    char PasswordChar = '\0';
    bool ReadOnly = false;

    // The text: the window's while it exists.
    std::string Text() const;
    void SetText(const std::string& text);
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, -1); }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }

    // The platform's style bits a subclass adds (text alignment).
    virtual uint32_t ExtraStyle() const { return 0; }

    // The user changed the text (raised by the platform's window).
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // --- The platform's side -----------------------------------------------------------------
    ITBEditPeer* Peer() const { return peer_; }
    void SetPeer(ITBEditPeer* peer) { peer_ = peer; }
    // The window's text was changed by the user.
    void TextChangedByUser() {
        if (OnChange) OnChange(nullptr);
    }

protected:
    void RecreateWindow() {
        if (peer_) peer_->Recreate();
    }

private:
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    ITBEditPeer* peer_ = nullptr;
};

// The class of an edit control a viewer makes.
struct TTBEditControlClass {
    const char* Name;
    std::unique_ptr<TTBEditControl> (*Create)();
};
extern const TTBEditControlClass TBEditControlClass;

// The platform's in-place editing: shows the control over the viewer's box, focused with its text
// selected, runs the loop until the edit ends, and returns how it ended (the control's Text then
// holds what the user typed). Installed at start-up; a fake in tests.
class ITBEditPlatform {
public:
    virtual ~ITBEditPlatform() = default;
    virtual TTBEditResult RunEdit(TTBEditItemViewer& viewer, TTBEditControl& control) = 0;
};
// The platform in use: the one installed last, else the headless one.
ITBEditPlatform& TBEditPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBEditPlatform* SetTBEditPlatform(ITBEditPlatform* platform);
ITBEditPlatform& HeadlessTBEditPlatform();

// --- The item ----------------------------------------------------------------------------------------

class TTBEditItem : public TTBCustomItem {
public:
    explicit TTBEditItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTBEditItem"; }

    // Shown before the box in menus.
    const std::string& EditCaption() const { return editCaption_; }
    void SetEditCaption(const std::string& value);
    TTBEditItemOptions EditOptions() const { return editOptions_; }
    void SetEditOptions(TTBEditItemOptions value);
    int EditWidth() const { return editWidth_; }
    void SetEditWidth(int value);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value) { SetTextEx(value, tcrSetProperty); }

    TTBAcceptTextEvent OnAcceptText;
    TTBBeginEditEvent OnBeginEdit;

    // Whether a property differs from what a linked edit action supplies (only such values are
    // stored with the item).
    bool IsEditCaptionStored() const;
    bool IsEditOptionsStored() const;
    bool IsEditWidthStored() const;
    bool IsTextStored() const;

    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;
    bool NeedToRecreateViewer(TTBItemViewer& viewer) override;

    // --- Overridable operations ------------------------------------------------------------------
    // True unless OnAcceptText refuses; the handler may change NewText.
    virtual bool DoAcceptText(std::string& newText);
    // Converts the new text to the item's character case.
    virtual void DoTextChanging(const std::string& oldText, std::string& newText, TTBEditItemTextChangeReason reason);
    virtual void DoTextChanged(TTBEditItemTextChangeReason reason) {}
    // The edit control is about to be shown: raises OnBeginEdit.
    virtual void DoBeginEdit(TTBEditItemViewer& viewer, TTBEditControl& control);

    // The one road of every text change: DoTextChanging may rewrite the text; a different result
    // is stored, the item changes and DoTextChanged is told the reason.
    void SetTextEx(std::string value, TTBEditItemTextChangeReason reason);

protected:
    void ActionChange(TBasicAction* sender, bool checkDefaults) override;
    std::unique_ptr<TTBCustomItemActionLink> CreateActionLink() override;

private:
    std::string editCaption_;
    TTBEditItemOptions editOptions_ = 0;
    int editWidth_ = 64;
    int maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    std::string text_;
    bool acceptFromAction_ = false;  // OnAcceptText is the linked action's

    friend class TTBEditItemActionLink;
};

// The viewer of an edit item: the box, its measuring and the in-place edit.
class TTBEditItemViewer : public TTBItemViewer {
public:
    using TTBItemViewer::TTBItemViewer;
    static const TTBItemViewerClass Class;

    TTBEditItem& EditItem() const { return static_cast<TTBEditItem&>(*item_); }

    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    bool DoExecute() override;
    int GetAccRole() const override { return 42; }  // editable text
    std::string GetCaptionText() const override { return EditItem().EditCaption(); }
    // The text-insertion pointer over an enabled box (inset by 2).
    void GetCursor(const TPoint& pt, TCursor& cursor) override;
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool UsesSameWidth() const override { return false; }

    // The class of the in-place edit control.
    virtual const TTBEditControlClass& GetEditControlClass() const { return TBEditControlClass; }
    // Where the edit control goes, in the view's client coordinates.
    virtual TRect GetEditRect() const;
    // A message for the edit control while it edits; true when the viewer took it (the control
    // then never sees it).
    virtual bool HandleEditMessage(TTBEditMessage& message) { return false; }
    // The edit session ended (before the item takes the text).
    virtual void EditEnded() {}

    // The accessibility value: the item's text.
    bool GetAccValue(std::string& value) override {
        value = EditItem().Text();
        return true;
    }
    // The box (the part after the caption in menus), in the viewer's coordinates.
    TRect BoxRect() const;
    // The width of the part before the box in menus (the caption and its margins; 0 without an
    // edit caption), from the caption width CalcSize measured.
    virtual int CaptionPartWidth() const;
    // The caption's text width as CalcSize measured it (0 without a caption or in toolbar style).
    int CaptionWidth() const { return captionWidth_; }
    // The in-place control while an edit runs, else nil.
    TTBEditControl* EditControl() const { return editControl_; }
    // True while the edit runs.
    bool Editing() const { return editControl_ != nullptr; }

protected:
    // Runs one in-place edit and applies its result.
    TTBEditResult RunEdit();

    int captionWidth_ = 0;  // measured by CalcSize

private:
    friend class TTBPainterWin;
    TTBEditControl* editControl_ = nullptr;
    bool startedByPress_ = false;
};

// --- The action -------------------------------------------------------------------------------------

class TTBEditAction : public TCustomAction {
public:
    using TCustomAction::TCustomAction;
    std::string ClassName() const override { return "TTBEditAction"; }

    const std::string& EditCaption() const { return editCaption_; }
    void SetEditCaption(const std::string& value);
    TTBEditItemOptions EditOptions() const { return editOptions_; }
    void SetEditOptions(TTBEditItemOptions value);
    int EditWidth() const { return editWidth_; }
    void SetEditWidth(int value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);

    TTBAcceptTextEvent OnAcceptText;
    // Changing OnAcceptText after items are linked: tells them.
    void SetOnAcceptText(TTBAcceptTextEvent handler);

private:
    template <typename T, typename Offer>
    void Pass(T& field, const T& value, Offer offer);

    std::string editCaption_;
    TTBEditItemOptions editOptions_ = 0;
    int editWidth_ = 64;
    std::string text_;
};

// An edit item's link to its action: each edit property reaches the item while the item's value
// still equals the action's.
class TTBEditItemActionLink : public TTBCustomItemActionLink {
public:
    explicit TTBEditItemActionLink(TTBEditItem& client) : TTBCustomItemActionLink(client), edit_(client) {}

    bool IsEditCaptionLinked() const;
    bool IsEditOptionsLinked() const;
    bool IsEditWidthLinked() const;
    bool IsTextLinked() const;

    void SetEditCaption(const std::string& value);
    void SetEditOptions(TTBEditItemOptions value);
    void SetEditWidth(int value);
    void SetText(const std::string& value);
    void SetOnAcceptText(const TTBAcceptTextEvent& value);

private:
    TTBEditAction* EditAction() const;
    TTBEditItem& edit_;
};

}  // namespace mosaro
