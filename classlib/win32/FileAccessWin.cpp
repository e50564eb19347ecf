// File streams' access on Windows: wide paths and the C runtime's 64-bit positions and sizes.
#include <io.h>

#include <cstring>
#include <string>

#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

std::FILE* TWindowsFileAccess::Open(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}

bool TWindowsFileAccess::Seek(std::FILE* file, int64_t offset, int whence) {
    return _fseeki64(file, offset, whence) == 0;
}

int64_t TWindowsFileAccess::Tell(std::FILE* file) { return _ftelli64(file); }

bool TWindowsFileAccess::Resize(std::FILE* file, const std::filesystem::path& path, int64_t size) {
    static_cast<void>(path);
    return _chsize_s(_fileno(file), size) == 0;
}

}  // namespace mosaro
