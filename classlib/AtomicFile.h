// Replacing a file the user would lose (saved games, the high-score file, built executables):
// the new contents go to a temporary file beside the target, made anew (never an existing file
// of that name), written through to the disk and renamed over the target only once it is
// complete. On any failure the old file is left as it was, the temporary file is removed, and
// the error names the target and the system's reason.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace mosaro {

class TStream;

// Calls Write with a stream onto the temporary file (written in order; it cannot seek back),
// then moves it over Target. Raises EFCreateError when the temporary file cannot be made or
// renamed (`Cannot create file "TARGET". REASON`), EWriteError when it cannot be written or
// flushed (`Cannot write file "TARGET". REASON`), and whatever Write raises.
void ReplaceFileAtomically(const std::filesystem::path& target, const std::function<void(TStream&)>& write);
void ReplaceFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// The temporary file a replacement is written to, open for writing; closed when destroyed.
// Failing calls give the system's reason in its own words ("Access is denied.").
class IReplacementFile {
public:
    virtual ~IReplacementFile() = default;
    // Writes Count bytes; false when not all of them could be written.
    virtual bool Write(const void* data, std::size_t count, std::string& reason) = 0;
    // Writes everything written so far through to the disk.
    virtual bool FlushToDisk(std::string& reason) = 0;
};

// The platform's part of a replacement. Windows: installed by InstallClasslibWindowsPlatform
// (win32/): CREATE_NEW files, FlushFileBuffers, a written-through rename, the system's messages.
// Headless: HeadlessFileReplace() (standard C and C++ calls: an exclusive fopen, fflush, rename,
// and the C library's messages), in use until a program installs another.
class IFileReplace {
public:
    virtual ~IFileReplace() = default;
    // Creates Path for writing only if no file of that name exists. Null when it cannot, with
    // NameTaken set when the name was in use (the caller tries another) and Reason otherwise.
    virtual std::unique_ptr<IReplacementFile> CreateNew(const std::filesystem::path& path, bool& nameTaken,
                                                        std::string& reason) = 0;
    // Moves From over To in one step.
    virtual bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::string& reason) = 0;
    // Removes a temporary file that is no longer wanted; failures are ignored.
    virtual void Remove(const std::filesystem::path& path) = 0;
};

IFileReplace& FileReplace();
// Installs Replace (nullptr: the headless one) and returns the one it replaces.
IFileReplace* SetFileReplace(IFileReplace* replace);
IFileReplace& HeadlessFileReplace();

}  // namespace mosaro
