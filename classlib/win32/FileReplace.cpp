/*
 * Creates, writes, flushes, moves and deletes files through the Win32 file API for the
 * replacement-file interface. CreateNew opens a file only if none of that name exists and hands
 * back a writer that owns its handle. Every failure is reported as the system's message text
 * through a reason string.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// The system's message for an error code ("Access is denied."), without its line break.
std::string SystemReason(DWORD error) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text, so it must be freed with LocalFree; n
    // counts characters without the terminator.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // With no system text, the reason falls back to the bare error number.
    std::string reason = n > 0 && text ? std::string(text, n) : "System error " + std::to_string(error) + ".";
    if (text) LocalFree(text);
    // System messages end with a line break and sometimes a space; they are trimmed from the end.
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

class TWindowsReplacementFile final : public IReplacementFile {
public:
    explicit TWindowsReplacementFile(HANDLE file) : file_(file) {}
    // The writer owns the handle and closes it once; copying is deleted so no second close can
    // happen.
    ~TWindowsReplacementFile() override { CloseHandle(file_); }
    TWindowsReplacementFile(const TWindowsReplacementFile&) = delete;
    TWindowsReplacementFile& operator=(const TWindowsReplacementFile&) = delete;

    bool Write(const void* data, std::size_t count, std::string& reason) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        while (count > 0) {
            // WriteFile takes a DWORD count, so at most 1 GiB is written per call; 3 GiB takes
            // three calls.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file_, bytes, chunk, &written, nullptr)) {
                reason = SystemReason(GetLastError());
                return false;
            }
            // A successful call that wrote nothing would loop forever, so it is reported as a full
            // disk.
            if (written == 0) {
                reason = SystemReason(ERROR_DISK_FULL);
                return false;
            }
            bytes += written;
            count -= written;
        }
        return true;
    }
    bool FlushToDisk(std::string& reason) override {
        if (FlushFileBuffers(file_)) return true;
        reason = SystemReason(GetLastError());
        return false;
    }

private:
    HANDLE file_;
};

}  // namespace

std::unique_ptr<IReplacementFile> TWindowsFileReplace::CreateNew(const std::filesystem::path& path, bool& nameTaken,
                                                                 std::string& reason) {
    // CREATE_NEW: an existing file of that name (or a link planted there) is never opened.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return std::make_unique<TWindowsReplacementFile>(file);
    const DWORD error = GetLastError();
    // nameTaken is set only on failure; it separates an existing name from other errors.
    nameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    reason = SystemReason(error);
    return nullptr;
}

bool TWindowsFileReplace::MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                                        std::string& reason) {
    // The target is overwritten, and WRITE_THROUGH makes the call return only after the move is on
    // disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    reason = SystemReason(GetLastError());
    return false;
}

void TWindowsFileReplace::Remove(const std::filesystem::path& path) { DeleteFileW(path.c_str()); }

}  // namespace mosaro
