/*
 * Exercises the byte streams. The in-memory stream is checked for position, size, seeking, short
 * reads, padding with zeros and copying. The file stream is checked for its create and open modes
 * and for their distinct error types. Atomic file replacement must leave the target untouched when
 * the writer throws. Each test builds its own stream or scratch folder, so the tests share no
 * state.
 */
#include "classlib/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "classlib/AtomicFile.h"
#include "tests/support/ScratchFolder.h"

using namespace mosaro;
namespace fs = std::filesystem;

using mosaro::testing::ScratchFolder;

TEST(MemoryStream, ReadWriteSeekAndSize) {
    TMemoryStream s;
    s.WriteBuffer("hello", 5);
    EXPECT_EQ(s.Size(), 5);
    EXPECT_EQ(s.Position(), 5);
    s.SetPosition(8);  // writing past the end fills the gap with zeros
    s.WriteBuffer("!", 1);
    // The size becomes 9: bytes 5 to 7 are the zero gap and the '!' lands at index 8.
    EXPECT_EQ(s.Size(), 9);
    EXPECT_EQ(s.Bytes()[6], 0);
    // Seek returns the new position. The end (9) minus 4 gives 5, and 5 plus 2 gives 7. A negative
    // absolute position throws and, as the next check shows, leaves the position at 7.
    EXPECT_EQ(s.Seek(-4, TSeekOrigin::soEnd), 5);
    EXPECT_EQ(s.Seek(2, TSeekOrigin::soCurrent), 7);
    EXPECT_THROW(s.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
    EXPECT_EQ(s.Position(), 7);
}

TEST(MemoryStream, ShortReadsAndReadBuffer) {
    TMemoryStream s(std::vector<uint8_t>{1, 2, 3});
    char buf[8] = {};
    // Read returns what it managed, 3 of the 8 asked, then 0 at the end. ReadBuffer instead throws
    // when it cannot fill the request: here 3 are asked with only 2 left after position 1.
    EXPECT_EQ(s.Read(buf, 8), 3u);
    EXPECT_EQ(s.Read(buf, 8), 0u);
    s.SetPosition(1);
    EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
    s.SetPosition(10);  // past the end: reads give nothing, Remaining is 0
    EXPECT_EQ(s.Read(buf, 1), 0u);
    EXPECT_EQ(s.Remaining(), 0);
    // A zero-length ReadBuffer succeeds even past the end.
    s.ReadBuffer(buf, 0);
}

TEST(MemoryStream, SetSizeClampsPosition) {
    TMemoryStream s(std::vector<uint8_t>(10, 7));
    s.SetPosition(10);
    // Shrinking to 4 pulls a position of 10 back to the new end. Growing again to 6 zero-fills the
    // new bytes rather than bringing back the old 7s.
    s.SetSize(4);
    EXPECT_EQ(s.Position(), 4);
    s.SetSize(6);
    EXPECT_EQ(s.Bytes()[5], 0);
    EXPECT_THROW(s.SetSize(-1), EStreamError);
}

TEST(MemoryStream, CopyFromZeroCopiesNothing) {
    TMemoryStream src(std::vector<uint8_t>{1, 2, 3, 4});
    TMemoryStream dst;
    // CopyFrom returns the count it copied, and a count of 0 copies nothing.
    EXPECT_EQ(dst.CopyFrom(src, 0), 0);
    EXPECT_EQ(dst.Size(), 0);
    src.SetPosition(1);
    EXPECT_EQ(dst.CopyFrom(src, 2), 2);
    EXPECT_EQ(dst.Bytes()[0], 2);
    EXPECT_EQ(dst.Bytes()[1], 3);
    EXPECT_EQ(src.Position(), 3);
    // Only 1 byte is left after position 3, so asking for 2 throws, while CopyAllFrom takes
    // whatever remains.
    EXPECT_THROW(dst.CopyFrom(src, 2), EReadError);
    EXPECT_EQ(dst.CopyAllFrom(src), 1);
}

TEST(FileStream, RoundTripAndErrors) {
    ScratchFolder dir;
    const auto path = dir / "a.bin";
    {
        TFileStream f(path, fmCreate);
        f.WriteBuffer("abcdef", 6);
        // SetSize truncates the file itself, so reopening it for reading sees 4 bytes.
        f.SetSize(4);
        EXPECT_EQ(f.Size(), 4);
    }
    {
        TFileStream f(path, fmOpenRead);
        EXPECT_EQ(f.Size(), 4);
        char buf[8] = {};
        EXPECT_THROW(f.ReadBuffer(buf, 5), EReadError);
        f.SetPosition(0);
        f.ReadBuffer(buf, 4);
        EXPECT_EQ(std::string(buf, 4), "abcd");
    }
    // A missing file opened for reading and a file created in a missing folder raise different
    // error types.
    EXPECT_THROW(TFileStream(dir / "missing.bin", fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(dir / "no" / "such" / "dir.bin", fmCreate), EFCreateError);
    TMemoryStream m;
    m.LoadFromFile(path);
    EXPECT_EQ(m.Size(), 4);
}

TEST(AtomicFile, ReplacesOnlyWhenCompletelyWritten) {
    ScratchFolder dir;
    const auto path = dir / "highscorefile.dat";
    WriteFileBytes(path, std::vector<uint8_t>{1, 2, 3});

    // The writer puts 2 bytes and then throws: the error propagates and the original 3 bytes
    // remain.
    EXPECT_THROW(ReplaceFileAtomically(path,
                                       [](TStream& s) {
                                           s.WriteBuffer("xx", 2);
                                           throw EWriteError("Stream write error");
                                       }),
                 EWriteError);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));

    ReplaceFileAtomically(path, std::vector<uint8_t>{9, 8});
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{9, 8}));
    // No temporary file is left beside the target.
    int files = 0;
    // Counting the directory's entries shows that only the target is left after both the failed
    // and the successful replace.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}
