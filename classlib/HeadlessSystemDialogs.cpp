// The dialogs where there is no one to see them: a message box gives the default answer, a file
// dialog is cancelled.
#include "classlib/SystemDialogs.h"

namespace mosaro {

namespace {

class THeadlessSystemDialogs final : public ISystemDialogs {
public:
    int ShowMessageBox(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override {
        return DefaultAnswer(buttons);
    }
    bool FileDialog(TOpenDialog&) override { return false; }
};

ISystemDialogs* g_installed = nullptr;

}  // namespace

ISystemDialogs& HeadlessSystemDialogs() {
    static THeadlessSystemDialogs dialogs;
    return dialogs;
}

ISystemDialogs& SystemDialogs() { return g_installed ? *g_installed : HeadlessSystemDialogs(); }

ISystemDialogs* SetSystemDialogs(ISystemDialogs* dialogs) {
    ISystemDialogs* previous = g_installed;
    g_installed = dialogs;
    return previous;
}

}  // namespace mosaro
