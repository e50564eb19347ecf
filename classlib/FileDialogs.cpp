#include "classlib/FileDialogs.h"

#include "classlib/PlatformSeams.h"

namespace mosaro {

namespace {
TFileDialogHandler& Handler() {
    static TFileDialogHandler handler;
    return handler;
}
}  // namespace

TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler) {
    TFileDialogHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

bool TOpenDialog::Execute() {
    // A dialog is modal: any mouse capture (a menu's) ends first.
    PlatformCancelCapture();
    const TFileDialogHandler handler = Handler();
    return handler ? handler(*this) : PlatformFileDialog(*this);
}

#ifndef _WIN32
bool PlatformFileDialog(TOpenDialog&) { return false; }
#endif

}  // namespace mosaro
