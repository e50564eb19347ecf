// Replacing files the user would lose: the temporary file is new, flushed to the disk before the
// rename, and every failure leaves the old file, removes the temporary one and names the file the
// player chose with the system's reason.
#include "classlib/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

namespace fs = std::filesystem;
using testing::ScopedInstall;
using testing::ScratchFolder;

// Passes everything to the replacement installed before it (real files) and fails where told,
// with the system's words for the failure; records the calls in order.
class FakeFileReplace final : public IFileReplace {
public:
    int takenNames = 0;             // creations answered "name in use" before a real one
    std::string refuseCreate;       // reason to refuse creating the temporary file
    std::size_t diskRoom = SIZE_MAX;  // bytes that fit before the disk is full
    std::string refuseFlush;
    std::string refuseMove;
    std::vector<std::string> calls;
    std::vector<fs::path> created;

    explicit FakeFileReplace(IFileReplace& real) : real_(real) {}

    std::unique_ptr<IReplacementFile> CreateNew(const fs::path& path, bool& nameTaken, std::string& reason) override {
        calls.push_back("create");
        if (takenNames > 0) {
            --takenNames;
            nameTaken = true;
            reason = "The file exists.";
            return nullptr;
        }
        if (!refuseCreate.empty()) {
            reason = refuseCreate;
            return nullptr;
        }
        auto file = real_.CreateNew(path, nameTaken, reason);
        if (!file) return nullptr;
        created.push_back(path);
        return std::make_unique<File>(*this, std::move(file));
    }
    bool MoveReplacing(const fs::path& from, const fs::path& to, std::string& reason) override {
        calls.push_back("move");
        if (!refuseMove.empty()) {
            reason = refuseMove;
            return false;
        }
        return real_.MoveReplacing(from, to, reason);
    }
    void Remove(const fs::path& path) override {
        calls.push_back("remove");
        real_.Remove(path);
    }

private:
    class File final : public IReplacementFile {
    public:
        File(FakeFileReplace& owner, std::unique_ptr<IReplacementFile> real) : owner_(owner), real_(std::move(real)) {}
        ~File() override { owner_.calls.push_back("close"); }
        bool Write(const void* data, std::size_t count, std::string& reason) override {
            owner_.calls.push_back("write");
            if (count > owner_.diskRoom) {
                real_->Write(data, owner_.diskRoom, reason);
                owner_.diskRoom = 0;
                reason = "There is not enough space on the disk.";
                return false;
            }
            owner_.diskRoom -= count;
            return real_->Write(data, count, reason);
        }
        bool FlushToDisk(std::string& reason) override {
            owner_.calls.push_back("flush");
            if (!owner_.refuseFlush.empty()) {
                reason = owner_.refuseFlush;
                return false;
            }
            return real_->FlushToDisk(reason);
        }

    private:
        FakeFileReplace& owner_;
        std::unique_ptr<IReplacementFile> real_;
    };

    IFileReplace& real_;
};

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

struct AtomicFileTest : ::testing::Test {
    ScratchFolder dir{"mosaro-replace-"};
    fs::path target = dir / "game.exe";
    FakeFileReplace fake{FileReplace()};
    ScopedInstall<IFileReplace> install{&SetFileReplace, fake};

    void SetUp() override { WriteFileBytes(target, std::vector<uint8_t>{1, 2, 3}); }

    // The message of what Replace raises (of type E); "" when it raises nothing.
    template <typename E>
    std::string ErrorOf(std::span<const uint8_t> bytes) {
        try {
            ReplaceFileAtomically(target, bytes);
        } catch (const E& e) {
            return e.Message();
        }
        return "";
    }
    void ExpectOldFileAlone() {
        EXPECT_EQ(ReadFileBytes(target), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"game.exe"});
    }
};

const std::vector<uint8_t> kNew(1000, 7);

TEST_F(AtomicFileTest, WritesFlushesClosesThenRenames) {
    ReplaceFileAtomically(target, kNew);
    EXPECT_EQ(ReadFileBytes(target), kNew);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"create", "write", "flush", "close", "move"}));
    ASSERT_EQ(fake.created.size(), 1u);
    EXPECT_EQ(fake.created[0].parent_path(), dir.path());  // beside the target, so the rename stays on its disk
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"game.exe"});
}

TEST_F(AtomicFileTest, ANameInUseIsNeverOpenedAndAnotherIsTried) {
    fake.takenNames = 3;
    ReplaceFileAtomically(target, kNew);
    EXPECT_EQ(ReadFileBytes(target), kNew);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "create"), 4);
    // Names that stay taken end in an error naming the target.
    fake.takenNames = 1000;
    EXPECT_EQ(ErrorOf<EFCreateError>(std::vector<uint8_t>{9}),
              "Cannot create file \"" + target.string() + "\". The file exists.");
    EXPECT_EQ(ReadFileBytes(target), kNew);
}

TEST_F(AtomicFileTest, EveryFailureNamesTheTargetAndTheReasonAndLeavesTheOldFile) {
    const std::string name = "\"" + target.string() + "\". ";
    {
        SCOPED_TRACE("a folder that cannot be written");
        fake.refuseCreate = "Access is denied.";
        EXPECT_EQ(ErrorOf<EFCreateError>(kNew), "Cannot create file " + name + "Access is denied.");
        ExpectOldFileAlone();
        fake.refuseCreate.clear();
    }
    {
        SCOPED_TRACE("a full disk");
        fake.diskRoom = 100;
        EXPECT_EQ(ErrorOf<EWriteError>(kNew), "Cannot write file " + name + "There is not enough space on the disk.");
        ExpectOldFileAlone();
        fake.diskRoom = SIZE_MAX;
    }
    {
        SCOPED_TRACE("a flush that fails");
        fake.refuseFlush = "The request could not be performed because of an I/O device error.";
        EXPECT_EQ(ErrorOf<EWriteError>(kNew), "Cannot write file " + name + fake.refuseFlush);
        ExpectOldFileAlone();
        fake.refuseFlush.clear();
    }
    {
        SCOPED_TRACE("a rename that fails");
        fake.calls.clear();
        fake.refuseMove = "Access is denied.";
        EXPECT_EQ(ErrorOf<EFCreateError>(kNew), "Cannot create file " + name + "Access is denied.");
        ExpectOldFileAlone();
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"create", "write", "flush", "close", "move", "remove"}));
    }
}

TEST_F(AtomicFileTest, AWriterThatRaisesLeavesTheOldFile) {
    EXPECT_THROW(ReplaceFileAtomically(target,
                                       [](TStream& s) {
                                           s.WriteBuffer("xx", 2);
                                           throw EReadError(kStreamReadError);
                                       }),
                 EReadError);
    ExpectOldFileAlone();
    // The stream is written in order: asking where it is works, seeking back does not.
    ReplaceFileAtomically(target, [](TStream& s) {
        s.WriteBuffer("abc", 3);
        EXPECT_EQ(s.Position(), 3);
        EXPECT_THROW(s.SetPosition(0), EStreamError);
        s.WriteBuffer("d", 1);
    });
    EXPECT_EQ(ReadFileBytes(target), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
}

TEST(FileReplace, CreatingNeverOpensAnExistingFile) {
    ScratchFolder dir{"mosaro-replace-"};
    const fs::path taken = dir / "game.exe.~1.tmp";
    WriteFileBytes(taken, std::vector<uint8_t>{5, 6});
    bool nameTaken = false;
    std::string reason;
    EXPECT_EQ(FileReplace().CreateNew(taken, nameTaken, reason), nullptr);
    EXPECT_TRUE(nameTaken);
    EXPECT_EQ(ReadFileBytes(taken), (std::vector<uint8_t>{5, 6}));
    // A folder that does not exist: no such name in use, and a reason.
    nameTaken = false;
    EXPECT_EQ(FileReplace().CreateNew(dir / "missing" / "x.tmp", nameTaken, reason), nullptr);
    EXPECT_FALSE(nameTaken);
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace mosaro
