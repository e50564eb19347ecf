/*
 * Tests the replaceable file access layer. SetFileAccess installs an IFileAccess and returns the
 * one it replaced. TFileStream sends its open, seek and resize calls to the access it was opened
 * with, even after another is installed. The headless access opens, resizes and seeks real files
 * in a scratch folder, and refuses missing paths and folders.
 */
#include "classlib/FileAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "tests/support/ScratchFolder.h"

using namespace mosaro;

namespace {

// Records what the streams ask and hands it to the file access that was in use before.
class RecordingAccess final : public IFileAccess {
public:
    std::FILE* Open(const std::filesystem::path& path, const char* mode) override {
        Calls.push_back(std::string("open ") + mode);
        return inner_.Open(path, mode);
    }
    bool Seek(std::FILE* file, int64_t offset, int whence) override {
        Calls.push_back("seek " + std::to_string(offset));
        return inner_.Seek(file, offset, whence);
    }
    // Tell is passed on without a record, so Calls holds only opens, seeks and resizes.
    int64_t Tell(std::FILE* file) override { return inner_.Tell(file); }
    bool Resize(std::FILE* file, const std::filesystem::path& path, int64_t size) override {
        Calls.push_back("resize " + std::to_string(size));
        return inner_.Resize(file, path, size);
    }

    std::vector<std::string> Calls;

private:
    // Bound when the recorder is constructed, which happens before SetFileAccess installs it, so
    // FileAccess() still returns the access that was in use before.
    IFileAccess& inner_ = FileAccess();
};

}  // namespace

TEST(FileAccess, StreamsKeepTheAccessTheyWereOpenedWith) {
    mosaro::testing::ScratchFolder dir;
    RecordingAccess recording;
    IFileAccess* previous = SetFileAccess(&recording);
    TFileStream file(dir / "data.bin", fmCreate);
    // The previous access is restored right after opening; the calls below still land in Calls,
    // which shows the stream kept its own access.
    EXPECT_EQ(SetFileAccess(previous), &recording);

    file.WriteBuffer("abcdef", 6);
    EXPECT_EQ(file.Seek(2, TSeekOrigin::soBeginning), 2);
    file.SetSize(4);
    // Size() may make further calls, so only the first three entries are checked; WriteBuffer adds
    // none between the open and the seek.
    EXPECT_EQ(file.Size(), 4);
    ASSERT_GE(recording.Calls.size(), 3u);
    EXPECT_EQ(recording.Calls[0], "open w+b");
    EXPECT_EQ(recording.Calls[1], "seek 2");
    EXPECT_EQ(recording.Calls[2], "resize 4");
}

TEST(FileAccess, HeadlessAccessIsInUseUntilAnotherIsInstalled) {
    // With nullptr installed, FileAccess() falls back to HeadlessFileAccess().
    IFileAccess* previous = SetFileAccess(nullptr);
    EXPECT_EQ(&FileAccess(), &HeadlessFileAccess());
    SetFileAccess(previous);
}

TEST(FileAccess, HeadlessResizeAndSeekReachTheFile) {
    mosaro::testing::ScratchFolder dir;
    IFileAccess& access = HeadlessFileAccess();
    std::FILE* file = access.Open(dir / "grow.bin", "w+b");
    ASSERT_NE(file, nullptr);
    // Resize grows the empty file to 10 bytes, so seeking to the end puts Tell at 10.
    EXPECT_TRUE(access.Resize(file, dir / "grow.bin", 10));
    EXPECT_TRUE(access.Seek(file, 0, SEEK_END));
    EXPECT_EQ(access.Tell(file), 10);
    std::fclose(file);
    // A path in a missing folder gives nullptr rather than an exception.
    EXPECT_EQ(access.Open(dir / "missing" / "x.bin", "rb"), nullptr);
}

TEST(FileAccess, AFolderDoesNotOpenAsAFile) {
    mosaro::testing::ScratchFolder dir;
    std::filesystem::create_directory(dir / "game.prj");
    EXPECT_EQ(HeadlessFileAccess().Open(dir / "game.prj", "rb"), nullptr);
    // The access returns nullptr for a folder, and TFileStream turns that into EFOpenError.
    EXPECT_THROW(TFileStream(dir / "game.prj", fmOpenRead), EFOpenError);
}
