// The platform's open and save dialogs, from comdlg32 loaded out of the system directory.
//
// The system's dialog builds the full name of the chosen file in a buffer of MAX_PATH characters
// without checking its length: a longer name typed in its name field (and confirmed with Enter or
// the dialog's button) ends the whole process. A hook guards against it: the name field takes no
// more than a path can hold, and a confirmation whose full name (the folder, the typed name and
// the default extension) would not fit is refused with a message while the dialog stays open.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "classlib/FileDialogs.h"
#include "classlib/Forms.h"
#include "classlib/win32/SystemLibrary.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

using DialogFn = BOOL(WINAPI*)(LPOPENFILENAMEA);

DialogFn LoadDialogFunction(const char* name) {
    static HMODULE module = LoadSystemLibrary(L"comdlg32.dll");
    if (!module) return nullptr;
    return reinterpret_cast<DialogFn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The dialog's file-name field: the edit box of its name combo box (cmb13), or the plain edit box
// (edt1) of older layouts.
constexpr int kNameCombo = 0x47C;
constexpr int kNameEdit = 0x480;
constexpr UINT kComboExGetEdit = WM_USER + 7;  // CBEM_GETEDITCONTROL
constexpr wchar_t kGuardProperty[] = L"MosaroFileNameGuard";
constexpr std::size_t kVirtualFolderLength = 128;

HWND NameField(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, kNameCombo)) {
        if (HWND edit = reinterpret_cast<HWND>(SendMessageW(combo, kComboExGetEdit, 0, 0))) return edit;
        if (HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr)) return edit;
        if (HWND inner = FindWindowExW(combo, nullptr, L"ComboBox", nullptr))
            if (HWND edit = FindWindowExW(inner, nullptr, L"Edit", nullptr)) return edit;
    }
    return GetDlgItem(dialog, kNameEdit);
}

std::wstring WindowText(HWND wnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// What the guard of one dialog keeps: the dialog's own procedure and the default extension.
struct TNameGuard {
    WNDPROC dialogProc = nullptr;
    std::size_t defaultExtLength = 0;
};

// The length of the full name the dialog makes of Typed: an absolute name stands alone, a name
// from the drive's root takes the drive, a relative one the current folder and a separator; a
// name without an extension takes the default one.
std::size_t FullNameLength(HWND dialog, const std::wstring& typed, std::size_t defaultExtLength) {
    std::size_t length = typed.size();
    const bool rooted = !typed.empty() && (typed[0] == L'\\' || typed[0] == L'/');
    const bool withDrive = typed.size() >= 2 && typed[1] == L':';
    if (rooted) {
        length += 2;
    } else if (!withDrive) {
        // The folder's length, its terminating character included (the separator's place). A
        // folder without a path of its own (the computer, the network) goes by its parsing name,
        // a chain of class identifiers: counted as kVirtualFolderLength.
        std::vector<char> path(MAX_PATH * 4);
        const LRESULT folder =
            SendMessageA(dialog, CDM_GETFOLDERPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
        length += folder > 1 ? static_cast<std::size_t>(folder) : kVirtualFolderLength;
    }
    const std::size_t separator = typed.find_last_of(L"\\/:");
    const std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
    if (defaultExtLength > 0 && typed.find(L'.', nameStart) == std::wstring::npos) length += 1 + defaultExtLength;
    return length;
}

LRESULT CALLBACK GuardedDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* guard = static_cast<TNameGuard*>(GetPropW(dialog, kGuardProperty));
    if (!guard) return DefWindowProcA(dialog, msg, wParam, lParam);
    const WNDPROC dialogProc = guard->dialogProc;
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        const std::wstring typed = WindowText(NameField(dialog));
        if (FullNameLength(dialog, typed, guard->defaultExtLength) >= MAX_PATH) {
            const std::wstring caption = WindowText(dialog);
            MessageBoxW(dialog, L"The file name is too long.\r\nChoose a shorter name or another folder.",
                        caption.c_str(), MB_OK | MB_ICONWARNING);
            if (HWND field = NameField(dialog)) SetFocus(field);
            return 0;
        }
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogProc));
        RemovePropW(dialog, kGuardProperty);
    }
    return CallWindowProcA(dialogProc, dialog, msg, wParam, lParam);
}

// The hook's own (empty, invisible) child dialog: it puts the guard on its parent, the system's
// dialog, and limits the name field once the dialog is complete.
UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        auto* guard = reinterpret_cast<TNameGuard*>(ofn->lCustData);
        HWND dialog = GetParent(hook);
        if (guard && dialog && SetPropW(dialog, kGuardProperty, guard))
            guard->dialogProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedDialogProc)));
    } else if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        if (HWND field = NameField(GetParent(hook))) SendMessageW(field, EM_LIMITTEXT, MAX_PATH - 1, 0);
    }
    return 0;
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
    TNameGuard guard;
    guard.defaultExtLength = dialog.DefaultExt.size();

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
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_ENABLEHOOK;
    ofn.lpfnHook = FileDialogHook;
    ofn.lCustData = reinterpret_cast<LPARAM>(&guard);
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
