// Replacing a file the user would lose (saved games, the high-score file, built executables):
// the new contents go to a temporary file beside the target, which is renamed over the target
// only once it is completely written. On any failure the old file is left as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <span>

namespace mosaro {

class TStream;

// Calls Write with a stream onto the temporary file, then moves it over Target.
// Raises EFCreateError / EWriteError (and whatever Write raises); the temporary file is removed.
void ReplaceFileAtomically(const std::filesystem::path& target, const std::function<void(TStream&)>& write);
void ReplaceFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// The platform's rename that replaces the target in one step. Windows: installed by
// InstallClasslibWindowsPlatform (win32/), written through to the disk. Headless:
// HeadlessFileReplace() (std::filesystem::rename), in use until a program installs another.
class IFileReplace {
public:
    virtual ~IFileReplace() = default;
    // Moves From over To; false when it could not.
    virtual bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

IFileReplace& FileReplace();
// Installs Replace (nullptr: the headless one) and returns the one it replaces.
IFileReplace* SetFileReplace(IFileReplace* replace);
IFileReplace& HeadlessFileReplace();

}  // namespace mosaro
