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

}  // namespace mosaro
