// Replacing files through the system: a target that cannot be replaced keeps its contents, no
// temporary file is left, and the error names the target with the system's own message.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classlib/AtomicFile.h"
#include "classlib/Streams.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Gets the system's text for the code and strips the trailing line breaks and spaces, so it
// matches the text a replace error carries. If the lookup fails, n is 0 and the string is empty.
std::string SystemMessage(DWORD code) {
    char text[512] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text, nullptr);
    std::string s(text, n);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Names of every entry in dir, in the directory iterator's order, used to check that no temporary
// file is left next to the target.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// Runs a replace that is expected to fail with E and returns its message. It returns an empty
// string if nothing is thrown, and other exception types escape to the test.
template <typename E>
std::string ErrorOf(const fs::path& target, const std::vector<uint8_t>& bytes) {
    try {
        ReplaceFileAtomically(target, bytes);
    } catch (const E& e) {
        return e.Message();
    }
    return "";
}

TEST(FileReplaceWin, ReplacesTheTargetAndLeavesNothingBeside) {
    ScratchFolder dir("mosaro-replace-");
    const fs::path target = dir / "game.exe";
    WriteFileBytes(target, std::vector<uint8_t>{1, 2, 3});
    // 100000 bytes replace a 3-byte file, and the target must be the only entry left.
    ReplaceFileAtomically(target, std::vector<uint8_t>(100000, 9));
    EXPECT_EQ(ReadFileBytes(target), std::vector<uint8_t>(100000, 9));
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"game.exe"});
}

TEST(FileReplaceWin, ATargetInUseKeepsItsContentsAndTheErrorNamesIt) {
    // A program that is running, say: open without leave to delete or rename it.
    ScratchFolder dir("mosaro-replace-");
    const fs::path target = dir / "game.exe";
    WriteFileBytes(target, std::vector<uint8_t>{1, 2, 3});
    // Sharing only reading denies others the right to delete or rename the file, so the replace
    // cannot put a new file in its place.
    const HANDLE open = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    // The message is the fixed prefix, then the quoted target path, then the system's
    // access-denied text.
    EXPECT_EQ(ErrorOf<EFCreateError>(target, {7, 7}),
              "Cannot create file \"" + target.string() + "\". " + SystemMessage(ERROR_ACCESS_DENIED));
    CloseHandle(open);
    EXPECT_EQ(ReadFileBytes(target), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"game.exe"});
}

TEST(FileReplaceWin, ATargetThatIsAFolderIsLeftAndTheErrorNamesIt) {
    ScratchFolder dir("mosaro-replace-");
    const fs::path target = dir / "game.exe";
    // A folder in the target's place also fails with access denied and is left as a folder.
    fs::create_directory(target);
    EXPECT_EQ(ErrorOf<EFCreateError>(target, {7, 7}),
              "Cannot create file \"" + target.string() + "\". " + SystemMessage(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"game.exe"});
}

TEST(FileReplaceWin, AFolderThatIsNotThereIsNamedWithTheSystemsReason) {
    ScratchFolder dir("mosaro-replace-");
    // The parent folder does not exist, so creating anything there fails with path-not-found.
    const fs::path target = dir / "gone" / "game.exe";
    EXPECT_EQ(ErrorOf<EFCreateError>(target, {7}),
              "Cannot create file \"" + target.string() + "\". " + SystemMessage(ERROR_PATH_NOT_FOUND));
}

TEST(FileReplaceWin, ATemporaryNameInUseIsNeverOpened) {
    ScratchFolder dir("mosaro-replace-");
    // A file already holds a temporary name. CreateNew must return null rather than open it, flag
    // the name as taken and give the file-exists reason, and the file's bytes must stay intact.
    const fs::path taken = dir / "game.exe.~7.tmp";
    WriteFileBytes(taken, std::vector<uint8_t>{5, 6});
    bool nameTaken = false;
    std::string reason;
    EXPECT_EQ(FileReplace().CreateNew(taken, nameTaken, reason), nullptr);
    EXPECT_TRUE(nameTaken);
    EXPECT_EQ(reason, SystemMessage(ERROR_FILE_EXISTS));
    EXPECT_EQ(ReadFileBytes(taken), (std::vector<uint8_t>{5, 6}));
}

}  // namespace
}  // namespace mosaro
