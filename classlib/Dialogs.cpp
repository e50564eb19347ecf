/*
 * Sends every message dialog through one process-wide handler slot. MessageDlg and ShowMessage
 * pick a caption and call MessageBoxDlg, which ends any mouse capture and then asks the installed
 * handler or, without one, the platform's system dialogs.
 */
#include "classlib/Dialogs.h"

#include "classlib/Application.h"
#include "classlib/Controls.h"
#include "classlib/SystemDialogs.h"
#include "classlib/WindowSystem.h"

namespace mosaro {

namespace {

// Built on first use and empty until a handler is installed.
TMessageDlgHandler& Handler() {
    static TMessageDlgHandler handler;
    return handler;
}

// mtCustom gives an empty caption here; MessageDlg uses the application's title for it instead.
const char* TypeCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        case mtCustom: break;
    }
    return "";
}

}  // namespace

// Hands back the old handler so the caller can restore it, as ScopedMessageDlgHandler does.
TMessageDlgHandler SetMessageDlgHandler(TMessageDlgHandler handler) {
    TMessageDlgHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

// Checks run from Cancel to No, so mbYesNoCancel answers mrCancel, mbYesNo mrNo, and mbYes alone
// mrOk.
int DefaultAnswer(TMsgDlgButtons Buttons) {
    if (Buttons & mbCancel) return mrCancel;
    if (Buttons & mbNo) return mrNo;
    return mrOk;
}

int MessageBoxDlg(const std::string& Msg, const std::string& Caption, TMsgDlgType DlgType,
                  TMsgDlgButtons Buttons) {
    if (Buttons == 0) Buttons = mbOK;
    // A modal box cannot be used while some window keeps the mouse.
    if (TControl* captured = GetCaptureControl()) captured->SetMouseCapture(false);
    WindowSystem().CancelCapture();
    // Copy the handler: it may replace itself while it runs.
    const TMessageDlgHandler handler = Handler();
    if (handler) return handler(Msg, Caption, DlgType, Buttons);
    return SystemDialogs().ShowMessageBox(Msg, Caption, DlgType, Buttons);
}

// HelpCtx is accepted but not used.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/) {
    const std::string caption = DlgType == mtCustom ? Application().Title() : TypeCaption(DlgType);
    return MessageBoxDlg(Msg, caption, DlgType, Buttons);
}

void ShowMessage(const std::string& Msg) { MessageBoxDlg(Msg, Application().Title(), mtCustom, mbOK); }

}  // namespace mosaro
