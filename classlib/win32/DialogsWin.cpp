// Message boxes and the help viewer on Windows.
#include <windows.h>

#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

int TWindowsSystemDialogs::ShowMessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                                          TMsgDlgButtons buttons) {
    UINT flags = MB_TASKMODAL;
    switch (type) {
        case mtWarning: flags |= MB_ICONWARNING; break;
        case mtError: flags |= MB_ICONERROR; break;
        case mtInformation: flags |= MB_ICONINFORMATION; break;
        case mtConfirmation: flags |= MB_ICONQUESTION; break;
        case mtCustom: break;
    }
    if ((buttons & mbYesNoCancel) == mbYesNoCancel)
        flags |= MB_YESNOCANCEL;
    else if (buttons & (mbYes | mbNo))
        flags |= MB_YESNO;
    else if (buttons & mbCancel)
        flags |= MB_OKCANCEL;
    else
        flags |= MB_OK;
    // IDOK, IDCANCEL, IDYES and IDNO have the values of the modal results.
    return MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

bool TWindowsSystemDialogs::ShowHelp(const std::string& file, unsigned command, intptr_t data) {
    return WinHelpA(GetActiveWindow(), file.c_str(), command, static_cast<ULONG_PTR>(data)) != FALSE;
}

void TWindowsWindowSystem::CancelCapture() {
    // The capture window hears of it first: a menu ends its loop and hides its popups.
    if (HWND capture = GetCapture()) {
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
        if (GetCapture()) ReleaseCapture();
    }
}

}  // namespace mosaro
