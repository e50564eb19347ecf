// Message dialogs: MessageDlg and ShowMessage.
//
// A dialog is modal: it first cancels any mouse capture (a menu or a dragging control holds one).
// The box itself goes through a handler that tests replace to answer dialogs without a window;
// the default shows the platform's message box (natively there is none: see DefaultAnswer).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mosaro {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : uint16_t {
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
};
using TMsgDlgButtons = uint16_t;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Shows Msg with the icon of DlgType and the given buttons under the caption of its type
// ("Warning", "Error", "Information", "Confirm"; the application's title for mtCustom); returns
// the modal result of the button pressed.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// Msg with an OK button under the application's title.
void ShowMessage(const std::string& Msg);
// A message box with an explicit caption (the application's exception box uses it).
int MessageBoxDlg(const std::string& Msg, const std::string& Caption, TMsgDlgType DlgType,
                  TMsgDlgButtons Buttons);

// What every dialog asks. Returns the previous handler; an empty handler restores the default.
using TMessageDlgHandler = std::function<int(const std::string& Msg, const std::string& Caption,
                                             TMsgDlgType DlgType, TMsgDlgButtons Buttons)>;
TMessageDlgHandler SetMessageDlgHandler(TMessageDlgHandler handler);

// The answer of a box nobody can see: Cancel when offered, else No, else OK.
int DefaultAnswer(TMsgDlgButtons Buttons);

// Installs a handler for a scope and restores the previous one.
class ScopedMessageDlgHandler {
public:
    explicit ScopedMessageDlgHandler(TMessageDlgHandler handler)
        : previous_(SetMessageDlgHandler(std::move(handler))) {}
    ~ScopedMessageDlgHandler() { SetMessageDlgHandler(std::move(previous_)); }
    ScopedMessageDlgHandler(const ScopedMessageDlgHandler&) = delete;
    ScopedMessageDlgHandler& operator=(const ScopedMessageDlgHandler&) = delete;

private:
    TMessageDlgHandler previous_;
};

}  // namespace mosaro
