/*
 * Checks the temp-file helpers against the system they run on: the Windows directory exists, the
 * temp directory matches what GetTempPathA reports, and each new temp file name is distinct and
 * names an empty file, created under the temp directory with a fixed prefix.
 */
#include "classlib/win32/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

namespace mosaro {
namespace {

TEST(TempFiles, WindowsDirectoryExists) {
    const std::string dir = GetWindowsDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(TempFiles, TempDirIsTheSystemTempPathWhenItExists) {
    char buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathA(MAX_PATH + 1, buffer);
    ASSERT_GT(n, 0u);
    // GetTempPathA returns the length without the terminating null, so the string built from n
    // characters compares straight against the helper's result.
    EXPECT_EQ(GetTempDir(), std::string(buffer, n));
}

TEST(TempFiles, TempFileIsNewEmptyAndNamedWithThePrefix) {
    const std::string a = MakeTempFileName();
    const std::string b = MakeTempFileName();
    EXPECT_NE(a, b);
    for (const std::string& name : {a, b}) {
        const std::filesystem::path path(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        // The test removes each file itself, since MakeTempFileName leaves it on disk.
        EXPECT_EQ(path.filename().string().substr(0, 3), "pzz");
        EXPECT_EQ(name.substr(0, GetTempDir().size()), GetTempDir());
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace mosaro
