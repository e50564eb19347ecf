/*
 * Makes the two dialogs on first use and swaps each use's file name and filter in and out of them
 * through Switch, so that commands sharing a dialog keep separate choices.
 */
#include "shell/GameFileDialogs.h"

#include "classlib/FileDialogs.h"
#include "classlib/Forms.h"

namespace mosaro {

TOpenDialog& TGameFileDialogs::OpenDialog1() {
    if (!openDialog_) openDialog_ = new TOpenDialog(&window_);
    return *openDialog_;
}

TSaveDialog& TGameFileDialogs::SaveDialog1() {
    if (!saveDialog_) {
        saveDialog_ = new TSaveDialog(&window_);
        saveDialog_->DefaultExt = "msr";
        saveDialog_->Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
    }
    return *saveDialog_;
}

TOpenDialog& TGameFileDialogs::OpenDialog1(TFileUse Use) {
    TOpenDialog& dialog = OpenDialog1();
    Switch(dialog, openUse_, Use);
    return dialog;
}

TSaveDialog& TGameFileDialogs::SaveDialog1(TFileUse Use) {
    TSaveDialog& dialog = SaveDialog1();
    Switch(dialog, saveUse_, Use);
    return dialog;
}

void TGameFileDialogs::Switch(TOpenDialog& Dialog, std::optional<TFileUse>& Current, TFileUse Use) {
    // Asking again for the use already loaded keeps what the dialog holds now.
    if (Current == Use) return;
    if (Current) choices_[*Current] = {Dialog.FileName, Dialog.FilterIndex};
    // A use not seen before gets the map's default entry: an empty name and filter index 1.
    const TChoice& choice = choices_[Use];
    Dialog.FileName = choice.FileName;
    Dialog.FilterIndex = choice.FilterIndex;
    Current = Use;
}

}  // namespace mosaro
