/*
 * Finds the Windows directory and a usable temporary directory, and makes new temporary file
 * names, raising EOSError with the system's text for any failure. GetTempDir first tries the
 * system temporary path. It then falls back to folders under the Windows directory and the drive
 * root, making the first one it can. MakeTempFileName asks the system to create a unique empty
 * file in whatever directory GetTempDir settles on.
 */
#include "classlib/win32/TempFiles.h"

#include <windows.h>

namespace mosaro {

namespace {

[[noreturn]] void RaiseOSError(DWORD code) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // When the system has no text for the code, the message falls back to the number, e.g. "System
    // error 5".
    std::string message = n != 0 && text != nullptr ? std::string(text, n) : "System error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    // System messages end in a line break, which is trimmed off here.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    throw EOSError(message);
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// True when Path is a directory afterwards; Error receives the failure code otherwise.
bool EnsureDirectory(const std::string& path, DWORD& error) {
    if (DirectoryExists(path)) return true;
    // If CreateDirectoryA fails, the directory may still exist because something else made it in
    // the meantime, so the check is repeated before failing.
    if (CreateDirectoryA(path.c_str(), nullptr) || DirectoryExists(path)) return true;
    error = GetLastError();
    return false;
}

// Stops at three characters so a drive root such as "C:\" keeps its slash, while "C:\Temp\"
// becomes "C:\Temp".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

}  // namespace

std::string GetWindowsDir() {
    char buffer[MAX_PATH + 1];
    const UINT n = GetWindowsDirectoryA(buffer, MAX_PATH + 1);
    // A result above the buffer size is the length the system needs, so the path did not fit.
    if (n == 0 || n > MAX_PATH) RaiseOSError(n == 0 ? GetLastError() : ERROR_BUFFER_OVERFLOW);
    return std::string(buffer, n);
}

std::string GetTempDir() {
    char buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathA(MAX_PATH + 1, buffer);
    // Used when GetTempPathA itself fails, since no directory was tried to give a better code.
    DWORD error = ERROR_PATH_NOT_FOUND;
    if (n != 0 && n <= MAX_PATH) {
        const std::string path(buffer, n);
        if (EnsureDirectory(WithoutTrailingSlash(path), error)) return path;
    }
    std::string windows = GetWindowsDir();
    if (windows.empty() || windows.back() != '\\') windows += '\\';
    const std::string drive = windows.substr(0, 2);  // "C:"
    // The fallback candidates are returned without a trailing backslash, unlike the system
    // temporary path returned above.
    for (const std::string& candidate : {windows + "TEMP", drive + "\\TEMP", drive + "\\TMP"})
        if (EnsureDirectory(candidate, error)) return candidate;
    // The error is the code left by the last directory that could not be made.
    RaiseOSError(error);
}

std::string MakeTempFileName() {
    const std::string dir = GetTempDir();
    char buffer[MAX_PATH + 1];
    // A unique number of 0 makes the system pick the name and create the empty file.
    if (GetTempFileNameA(dir.c_str(), "pzz", 0, buffer) == 0) RaiseOSError(GetLastError());
    return buffer;
}

}  // namespace mosaro
