// The headless file access (standard calls only) and the installer.
#include "classlib/FileAccess.h"

#include <limits>
#include <system_error>

namespace mosaro {

namespace {

class THeadlessFileAccess final : public IFileAccess {
public:
    std::FILE* Open(const std::filesystem::path& path, const char* mode) override {
        // A folder is no file, as on Windows: the standard call would open it for reading and
        // report a size no folder has.
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return nullptr;
        return std::fopen(path.string().c_str(), mode);
    }

    bool Seek(std::FILE* file, int64_t offset, int whence) override {
        if (offset < std::numeric_limits<long>::min() || offset > std::numeric_limits<long>::max()) return false;
        return std::fseek(file, static_cast<long>(offset), whence) == 0;
    }

    int64_t Tell(std::FILE* file) override { return static_cast<int64_t>(std::ftell(file)); }

    bool Resize(std::FILE* file, const std::filesystem::path& path, int64_t size) override {
        static_cast<void>(file);
        std::error_code ec;
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size), ec);
        return !ec;
    }
};

IFileAccess* g_installed = nullptr;

}  // namespace

IFileAccess& HeadlessFileAccess() {
    static THeadlessFileAccess access;
    return access;
}

IFileAccess& FileAccess() { return g_installed ? *g_installed : HeadlessFileAccess(); }

IFileAccess* SetFileAccess(IFileAccess* access) {
    IFileAccess* previous = g_installed;
    g_installed = access;
    return previous;
}

}  // namespace mosaro
