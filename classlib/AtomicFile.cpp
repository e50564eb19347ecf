/*
 * Replaces a file through a swappable platform layer. ReplaceFileAtomically picks a fresh
 * temporary name beside the target and has the installed IFileReplace create it exclusively. It
 * then hands the caller a write-only, forward-only stream over that file, and flushes, closes and
 * renames it over the target. Any throw on the way closes and removes the temporary file and
 * passes the exception on. Until SetFileReplace installs another layer, the headless one uses an
 * exclusive fopen, fflush and std::filesystem::rename, with the C library's error text.
 */
#include "classlib/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "classlib/Random.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

// The C library's words for an error number, as a sentence.
std::string ReasonOf(int error) {
    // Error 0 means the call failed without setting errno, which is reported as "Unknown error.".
    return (error != 0 ? std::generic_category().message(error) : std::string("Unknown error")) + ".";
}

class THeadlessReplacementFile final : public IReplacementFile {
public:
    explicit THeadlessReplacementFile(std::FILE* file) : file_(file) {}
    // Closing happens only here, which is why ReplaceFileAtomically resets its pointer before the
    // rename.
    ~THeadlessReplacementFile() override { std::fclose(file_); }
    THeadlessReplacementFile(const THeadlessReplacementFile&) = delete;
    THeadlessReplacementFile& operator=(const THeadlessReplacementFile&) = delete;

    bool Write(const void* data, std::size_t count, std::string& reason) override {
        // Cleared first so that a failure that sets no errno gives "Unknown error." rather than an
        // older number.
        errno = 0;
        if (std::fwrite(data, 1, count, file_) == count) return true;
        reason = ReasonOf(errno);
        return false;
    }
    // The standard library reaches no further than the operating system's buffers.
    bool FlushToDisk(std::string& reason) override {
        errno = 0;
        if (std::fflush(file_) == 0) return true;
        reason = ReasonOf(errno);
        return false;
    }

private:
    std::FILE* file_;
};

class THeadlessFileReplace final : public IFileReplace {
public:
    std::unique_ptr<IReplacementFile> CreateNew(const std::filesystem::path& path, bool& nameTaken,
                                                std::string& reason) override {
        errno = 0;
        // "x" requires C11 exclusive creation; "b" keeps bytes untranslated.
        std::FILE* file = std::fopen(path.string().c_str(), "wbx");  // "x": fails when the file exists
        if (file) return std::make_unique<THeadlessReplacementFile>(file);
        // Only EEXIST counts as a taken name; any other error makes ReplaceFileAtomically give up
        // at once.
        nameTaken = errno == EEXIST;
        reason = ReasonOf(errno);
        return nullptr;
    }
    bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string& reason) override {
        std::error_code ec;
        // The error_code overload reports failure instead of throwing, so it can become a reason.
        std::filesystem::rename(from, to, ec);
        if (!ec) return true;
        reason = ReasonOf(ec.value());
        return false;
    }
    void Remove(const std::filesystem::path& path) override {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

// Null selects the headless layer; changed only by SetFileReplace.
IFileReplace* g_installed = nullptr;

// Names tried for the temporary file before giving up (each taken name makes the next try).
constexpr int kMaxTemporaryNames = 100;

std::filesystem::path TempPathBeside(const std::filesystem::path& target) {
    static uint32_t counter = 0;
    // The counter changes on every call, so two tries differ even when Random returns the same
    // value.
    const uint32_t tag = static_cast<uint32_t>(Random(0x7FFFFFFF)) ^ (++counter * 2654435761u);
    auto name = target.filename().native();
    std::filesystem::path temp = target;
    // A target saves/game.sav gives saves/game.sav.~TAG.tmp, in the target's own directory.
    temp.replace_filename(name + std::filesystem::path(".~" + std::to_string(tag) + ".tmp").native());
    return temp;
}

// "Cannot create file "C:\games\game.exe". Access is denied."
std::string Failure(const char* what, const std::filesystem::path& target, const std::string& reason) {
    // With an empty reason the text ends at the quoted name, as in Cannot write file "a.sav".
    std::string text = std::string("Cannot ") + what + " file \"" + target.string() + "\"";
    if (!reason.empty()) text += ". " + reason;
    return text;
}

// The temporary file as a stream that is written in order; a failed write raises at once,
// naming the target.
class TReplacementStream final : public TStream {
public:
    TReplacementStream(IReplacementFile& file, const std::filesystem::path& target) : file_(file), target_(target) {}

    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override {
        // A zero-length write touches neither the file nor the size.
        if (count == 0) return 0;
        std::string reason;
        if (!file_.Write(buffer, count, reason)) throw EWriteError(Failure("write", target_, reason));
        // size_ is both the bytes written so far and the only position the stream can have.
        size_ += static_cast<int64_t>(count);
        return count;
    }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override {
        // Origins other than soBeginning count from the end, which is also the position: after 10
        // bytes, Seek(10, soBeginning) and Seek(0, soCurrent) give 10, and Seek(0, soBeginning)
        // throws.
        const int64_t at = origin == TSeekOrigin::soBeginning ? offset : size_ + offset;
        if (at != size_) throw EStreamError("Invalid stream position");
        return size_;
    }
    void SetSize(int64_t newSize) override {
        // Only a request for the current size passes; the stream can neither grow nor shrink this
        // way.
        if (newSize != size_) throw EStreamError("Invalid stream size");
    }

private:
    IReplacementFile& file_;
    // A reference, so the path it names must outlive the stream, as the caller's target does.
    const std::filesystem::path& target_;
    int64_t size_ = 0;
};

}  // namespace

IFileReplace& HeadlessFileReplace() {
    static THeadlessFileReplace replace;
    return replace;
}

IFileReplace& FileReplace() { return g_installed ? *g_installed : HeadlessFileReplace(); }

// Returning the previous layer lets a caller restore it later.
IFileReplace* SetFileReplace(IFileReplace* replace) {
    IFileReplace* previous = g_installed;
    g_installed = replace;
    return previous;
}

void ReplaceFileAtomically(const std::filesystem::path& target, const std::function<void(TStream&)>& write) {
    IFileReplace& replace = FileReplace();
    std::filesystem::path temp;
    std::unique_ptr<IReplacementFile> file;
    std::string reason;
    // A taken name loops for another try, and any other failure throws at once; after 100 taken
    // names it throws with the last try's reason.
    for (int attempt = 0; !file; ++attempt) {
        if (attempt == kMaxTemporaryNames) throw EFCreateError(Failure("create", target, reason));
        temp = TempPathBeside(target);
        bool nameTaken = false;
        file = replace.CreateNew(temp, nameTaken, reason);
        if (!file && !nameTaken) throw EFCreateError(Failure("create", target, reason));
    }
    try {
        TReplacementStream out(*file, target);
        write(out);
        if (!file->FlushToDisk(reason)) throw EWriteError(Failure("write", target, reason));
        file.reset();  // closed before it is renamed
        // Before this step any failure leaves the target untouched; only a complete, flushed and
        // closed file replaces it.
        if (!replace.MoveReplacing(temp, target, reason)) throw EFCreateError(Failure("create", target, reason));
    } catch (...) {
        // Resetting again is harmless after a failed rename; the file is closed before Remove,
        // whose own failures are ignored, and the original exception goes on.
        file.reset();
        replace.Remove(temp);
        throw;
    }
}

void ReplaceFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
    // All the bytes are handed to the stream in one WriteBuffer call.
    ReplaceFileAtomically(target, [&](TStream& s) { s.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace mosaro
