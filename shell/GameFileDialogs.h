// TGameFileDialogs: the file dialogs of the main window's file commands, made on first use as
// components of the window (freed with it): the open dialog, and the save dialog, which adds
// ".msr" to a name without one and asks before it overwrites a file. The commands share the two
// dialogs, but each command's dialog opens with the name and filter last chosen in it, never with
// another command's (a saved game's name under a picture filter).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace mosaro {

class TForm;
class TOpenDialog;
class TSaveDialog;

// What a file dialog is shown for.
enum class TFileUse { OpenGame, SaveGame, SavePicture, BuildPicture, BuildExecutable };

class TGameFileDialogs {
public:
    explicit TGameFileDialogs(TForm& Window) : window_(Window) {}
    TGameFileDialogs(const TGameFileDialogs&) = delete;
    TGameFileDialogs& operator=(const TGameFileDialogs&) = delete;

    // The dialog, holding the file name and filter last chosen for Use (none the first time).
    TOpenDialog& OpenDialog1(TFileUse Use);
    TSaveDialog& SaveDialog1(TFileUse Use);
    // The dialogs as they stand.
    TOpenDialog& OpenDialog1();
    TSaveDialog& SaveDialog1();

private:
    struct TChoice {
        std::string FileName;
        int FilterIndex = 1;
    };
    // Keeps what Dialog holds for the use it was last given, and gives it Use's.
    void Switch(TOpenDialog& Dialog, std::optional<TFileUse>& Current, TFileUse Use);

    TForm& window_;
    TOpenDialog* openDialog_ = nullptr;  // owned by the window
    TSaveDialog* saveDialog_ = nullptr;
    std::optional<TFileUse> openUse_, saveUse_;
    std::map<TFileUse, TChoice> choices_;
};

}  // namespace mosaro
