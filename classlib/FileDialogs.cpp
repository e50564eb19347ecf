#include "classlib/FileDialogs.h"

#include "classlib/SystemDialogs.h"
#include "classlib/WindowSystem.h"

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
    WindowSystem().CancelCapture();
    const TFileDialogHandler handler = Handler();
    return handler ? handler(*this) : SystemDialogs().FileDialog(*this);
}

}  // namespace mosaro
