// The platform's own modal dialogs: message boxes and the open and save dialogs. Tests rather
// answer through the handlers of Dialogs.h and FileDialogs.h, which take precedence.
//
// Windows: installed by InstallClasslibWindowsPlatform (win32/). Headless: HeadlessSystemDialogs()
// (a message box gives DefaultAnswer, a file dialog is cancelled), in use until a program
// installs another.
#pragma once

#include <string>

#include "classlib/Dialogs.h"

namespace mosaro {

class TOpenDialog;

class ISystemDialogs {
public:
    virtual ~ISystemDialogs() = default;
    // A modal message box; returns the modal result of the button pressed.
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                               TMsgDlgButtons buttons) = 0;
    // The open or save dialog Dialog describes; true when the user chose a file.
    virtual bool FileDialog(TOpenDialog& dialog) = 0;
};

// The dialogs in use: the ones installed last, else the headless ones.
ISystemDialogs& SystemDialogs();
// Installs Dialogs (nullptr: the headless ones) and returns the ones it replaces.
ISystemDialogs* SetSystemDialogs(ISystemDialogs* dialogs);
ISystemDialogs& HeadlessSystemDialogs();

}  // namespace mosaro
