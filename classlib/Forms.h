// TForm: a top-level window with a caption, a border style, a place on the screen, show, hide and
// close with their events, modal showing with a modal result, key preview, a window region (the
// skinned look shapes its window with one) and an icon.
//
// A form starts hidden. Its close path: CloseQuery (OnCloseQuery may refuse), then OnClose with
// the action (hide by default; a modal form's close ends the modal loop with mrCancel). Closing
// the application's main form terminates the application.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ControlBindings.h"
#include "classlib/Controls.h"
#include "classlib/Dialogs.h"

namespace mosaro {

class TButton;
class TIcon;

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Where a form appears when first shown (the codes are stored as bytes in projects).
enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// More modal results (mrOk, mrCancel, mrYes, mrNo are in Dialogs.h).
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;

class TForm : public TCustomControl {
public:
    explicit TForm(TComponent* owner = nullptr);
    // Raises OnDestroy (the derived form's own members are gone by then).
    ~TForm() override;

    std::string ClassName() const override { return "TForm"; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);
    // The state the shown window was put in from outside (the player maximised, minimised or
    // restored it): kept without being applied again, so that showing the form keeps it.
    void WindowStateChanged(TWindowState value) { windowState_ = value; }
    // Key events of the form's controls go to the form's OnKeyDown first; a handler that sets
    // the key to 0 swallows it.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }

    // The size of the client area; the window grows by its frame.
    void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
    void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
    void SetClientSize(int width, int height);
    TRect ClientRect() const override;

    // Shows the form (placed by Position on the first showing) and brings it to the front.
    void Show();
    void Hide() { SetVisible(false); }
    void BringToFront();
    // Asks CloseQuery, then closes by the OnClose action (see the top of this file).
    void Close();
    virtual bool CloseQuery();

    // Shows the form modally: any mouse capture ends, the thread's other windows are disabled,
    // and messages are handled until ModalResult is set (by a button with a modal result, by
    // SetModalResult or by Close); the form is then hidden and the result returned. Natively,
    // where nobody can answer, the loop ends with mrCancel once no posted call is waiting.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int value) { modalResult_ = value; }

    // The window's shape as a union of rectangles in window coordinates; empty removes it.
    void SetWindowRegion(std::vector<TRect> rects);
    const std::vector<TRect>& WindowRegion() const { return region_; }
    // The window's icon (big and small); an empty icon removes it.
    void SetIcon(const TIcon& icon);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;

    // The showing, enabled button marked Default on the form (the Enter key clicks it), or
    // nullptr; CancelButton likewise the one marked Cancel (the Esc key clicks it).
    TButton* DefaultButton();
    TButton* CancelButton();
    // The control the Tab key (GoForward false: Shift+Tab) moves the keyboard to from Current:
    // the next visible, enabled control that takes the Tab key in the form's tab order, round
    // from the end to the start; nullptr when no other control takes it. SelectNext gives that
    // control the focus and tells whether there was one.
    TWinControl* FindNextControl(TWinControl* current, bool goForward);
    bool SelectNext(TWinControl* current, bool goForward);

    // Raises OnCreate; a derived form calls it at the end of its constructor, once its
    // controls exist.
    void DoCreate();

    void VisibleChanged() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // Clicks the default button; false when there is none.
    bool ClickDefaultButton();
    // The bytes of the icon file the form shows, empty when none.
    const std::vector<uint8_t>& IconBytes() const { return iconBytes_; }

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override {
        return binding_->WndProc(Msg, WParam, LParam, Result);
    }

protected:
    void Paint() override;

private:
    void PlaceOnFirstShow();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool modal_ = false;
    bool placed_ = false;
    int modalResult_ = mrNone;
    int tag_ = 0;
    std::vector<TRect> region_;
    std::vector<uint8_t> iconBytes_;
    std::unique_ptr<TFormBinding> binding_;
};

// The form whose closing ends the application (the first one the program makes), or nullptr.
TForm* ApplicationMainForm();
void SetApplicationMainForm(TForm* form);

// The form a control sits on, or nullptr.
TForm* GetParentForm(TControl* control);

// The screen's size in pixels (natively 1024 by 768).
TPoint ScreenSize();

}  // namespace mosaro
