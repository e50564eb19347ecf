// The platform's open and save dialogs, from comdlg32 loaded out of the system directory.
#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "classlib/FileDialogs.h"
#include "classlib/Forms.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

using DialogFn = BOOL(WINAPI*)(LPOPENFILENAMEA);

DialogFn LoadDialogFunction(const char* name) {
    static HMODULE module = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<DialogFn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool TWindowsSystemDialogs::FileDialog(TOpenDialog& dialog) {
    const bool save = dialog.Kind() == TFileDialogKind::Save;
    DialogFn show = LoadDialogFunction(save ? "GetSaveFileNameA" : "GetOpenFileNameA");
    if (!show) return false;
    // The filter's "|" separators become the platform's NULs, ending with two.
    std::vector<char> filter(dialog.Filter.begin(), dialog.Filter.end());
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.push_back('\0');
    filter.push_back('\0');
    std::vector<char> file(std::max<std::size_t>(MAX_PATH, dialog.FileName.size() + 1) * 4, '\0');
    std::copy(dialog.FileName.begin(), dialog.FileName.end(), file.begin());

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    TForm* main = ApplicationMainForm();
    ofn.hwndOwner = main && main->HandleAllocated() ? ControlHandle(*main) : nullptr;
    ofn.lpstrFilter = dialog.Filter.empty() ? nullptr : filter.data();
    ofn.nFilterIndex = static_cast<DWORD>(dialog.FilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = dialog.Title.empty() ? nullptr : dialog.Title.c_str();
    ofn.lpstrDefExt = dialog.DefaultExt.empty() ? nullptr : dialog.DefaultExt.c_str();
    ofn.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : dialog.InitialDir.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (dialog.Options & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (dialog.Options & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (dialog.Options & ofEnableSizing) ofn.Flags |= OFN_ENABLESIZING;
    if (dialog.Options & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (dialog.Options & ofPathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
    if (!show(&ofn)) return false;
    dialog.FileName = file.data();
    dialog.FilterIndex = static_cast<int>(ofn.nFilterIndex);
    return true;
}

}  // namespace mosaro
