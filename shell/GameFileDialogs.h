// TGameFileDialogs: the file dialogs of the main window's file commands, made on first use as
// components of the window (freed with it): the open dialog, and the save dialog, which adds
// ".msr" to a name without one and asks before it overwrites a file.
#pragma once

namespace mosaro {

class TForm;
class TOpenDialog;
class TSaveDialog;

class TGameFileDialogs {
public:
    explicit TGameFileDialogs(TForm& Window) : window_(Window) {}
    TGameFileDialogs(const TGameFileDialogs&) = delete;
    TGameFileDialogs& operator=(const TGameFileDialogs&) = delete;

    TOpenDialog& OpenDialog1();
    TSaveDialog& SaveDialog1();

private:
    TForm& window_;
    TOpenDialog* openDialog_ = nullptr;  // owned by the window
    TSaveDialog* saveDialog_ = nullptr;
};

}  // namespace mosaro
