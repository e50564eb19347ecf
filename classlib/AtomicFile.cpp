#include "classlib/AtomicFile.h"

#include <system_error>

#include "classlib/Random.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

class THeadlessFileReplace final : public IFileReplace {
public:
    bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        return !ec;
    }
};

IFileReplace* g_installed = nullptr;

std::filesystem::path TempPathBeside(const std::filesystem::path& target) {
    static uint32_t counter = 0;
    const uint32_t tag = static_cast<uint32_t>(Random(0x7FFFFFFF)) ^ (++counter * 2654435761u);
    auto name = target.filename().native();
    std::filesystem::path temp = target;
    temp.replace_filename(name + std::filesystem::path(".~" + std::to_string(tag) + ".tmp").native());
    return temp;
}

}  // namespace

IFileReplace& HeadlessFileReplace() {
    static THeadlessFileReplace replace;
    return replace;
}

IFileReplace& FileReplace() { return g_installed ? *g_installed : HeadlessFileReplace(); }

IFileReplace* SetFileReplace(IFileReplace* replace) {
    IFileReplace* previous = g_installed;
    g_installed = replace;
    return previous;
}

void ReplaceFileAtomically(const std::filesystem::path& target, const std::function<void(TStream&)>& write) {
    const std::filesystem::path temp = TempPathBeside(target);
    try {
        {
            TFileStream out(temp, fmCreate);
            write(out);
            out.Flush();
        }
        if (!FileReplace().MoveReplacing(temp, target))
            throw EFCreateError("Cannot create file \"" + target.string() + "\"");
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw;
    }
}

void ReplaceFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
    ReplaceFileAtomically(target, [&](TStream& s) { s.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace mosaro
