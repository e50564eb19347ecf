// The platform's own modal dialogs: message boxes, the open and save dialogs, and the help
// viewer. Tests rather answer through the handlers of Dialogs.h and FileDialogs.h (and the
// application's OnHelp), which take precedence.
//
// Windows: installed by InstallClasslibWindowsPlatform (win32/). Headless: HeadlessSystemDialogs()
// (a message box gives DefaultAnswer, a file dialog is cancelled), in use until a program
// installs another.
#pragma once

#include <cstdint>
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
    // The help viewer on File with a help command (the platform's numbers) and its data; false
    // when it could not be shown.
    virtual bool ShowHelp(const std::string& file, unsigned command, intptr_t data) {
        static_cast<void>(file), static_cast<void>(command), static_cast<void>(data);
        return false;
    }
};

// The dialogs in use: the ones installed last, else the headless ones.
ISystemDialogs& SystemDialogs();
// Installs Dialogs (nullptr: the headless ones) and returns the ones it replaces.
ISystemDialogs* SetSystemDialogs(ISystemDialogs* dialogs);
ISystemDialogs& HeadlessSystemDialogs();

}  // namespace mosaro
