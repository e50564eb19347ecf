#include "classlib/win32/SystemLibrary.h"

#include <cwchar>

namespace mosaro {

std::wstring SystemLibraryPath(const wchar_t* name) {
    if (!name || !*name || std::wcspbrk(name, L"\\/:")) return {};
    wchar_t folder[MAX_PATH + 1];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return {};
    std::wstring path(folder, n);
    if (path.back() != L'\\') path += L'\\';
    return path + name;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    const std::wstring path = SystemLibraryPath(name);
    if (path.empty()) return nullptr;
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // A loader without the system-directory search refuses the flag itself: then the full path,
    // never the bare name, which would search the program's and the current folder.
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER) module = LoadLibraryW(path.c_str());
    SetErrorMode(oldMode);
    return module;
}

}  // namespace mosaro
