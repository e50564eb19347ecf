// Data sub-blocks: reading them as one stream and writing a stream as sub-blocks.
#include <gtest/gtest.h>

#include "gif/GifStreams.h"
#include "tests/gif/GifTestUtil.h"

namespace mosaro {
namespace {

using namespace giftest;

// Byte i is (i * 13 + 5) mod 256; since 13 is odd the pattern only repeats every 256 bytes, so a
// dropped, doubled or shifted byte shows up in a comparison (byte 0 is 5, byte 1 is 18).
std::vector<uint8_t> Counting(std::size_t n) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 13 + 5);
    return v;
}

// 20000 bytes are cut into blocks of 1, 100 and 255 bytes and read in uneven pieces, so reads end
// in the middle of blocks; the 0x3B after the 0 terminator must be left unread.
TEST(GifReader, ReadsBlocksStraddlingItsBuffer) {
    for (std::size_t blockSize : {1u, 100u, 255u}) {
        const auto payload = Counting(20000);
        auto bytes = SubBlocks(payload, blockSize);
        bytes.push_back(0x3B);
        TMemoryStream stream(bytes);
        std::vector<std::string> warnings;
        TGIFReader reader(stream, [&](const void*, TGIFSeverity, const std::string& m) { warnings.push_back(m); });
        // Ten bytes larger than the payload, so the reader is asked for more than exists and total
        // must stop at 20000.
        std::vector<uint8_t> got(payload.size() + 10);
        std::size_t total = 0;
        // Sizes of 1, 7, 4096, 5000 and then 20000; std::min cuts the last one to what room is
        // left in got.
        for (std::size_t step : {1u, 7u, 4096u, 5000u, 20000u}) {
            if (total >= got.size()) break;
            total += reader.Read(got.data() + total, std::min(step, got.size() - total));
        }
        // A Read returning 0 marks the end of the sub-blocks.
        while (total < got.size()) {
            const std::size_t n = reader.Read(got.data() + total, got.size() - total);
            if (n == 0) break;
            total += n;
        }
        got.resize(total);
        EXPECT_EQ(got, payload) << blockSize;
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(GIFReadByte(stream), 0x3B) << "the terminator was consumed";
    }
}

// The length byte promises 200 bytes but only 3 follow: Read hands back those 3 and reports the
// premature end once.
TEST(GifReader, ShortBlockWarnsAndKeepsWhatRemains) {
    std::vector<uint8_t> bytes = {200, 1, 2, 3};
    TMemoryStream stream(bytes);
    std::vector<std::string> warnings;
    TGIFReader reader(stream, [&](const void*, TGIFSeverity, const std::string& m) { warnings.push_back(m); });
    uint8_t buf[300];
    EXPECT_EQ(reader.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(buf[2], 3);
    EXPECT_EQ(warnings, std::vector<std::string>{kMsgPrematureEnd});
}

TEST(GifReader, SkipRestStopsAfterTheTerminator) {
    auto bytes = SubBlocks(Counting(5000), 255);
    bytes.push_back(0x3B);
    TMemoryStream stream(bytes);
    TGIFReader reader(stream, nullptr);
    uint8_t buf[10];
    // SkipRest after a partial read must consume the remaining blocks and the terminator, leaving
    // the stream at 0x3B.
    EXPECT_EQ(reader.Read(buf, 10), 10u);
    reader.SkipRest();
    EXPECT_EQ(GIFReadByte(stream), 0x3B);
}

TEST(GifWriter, CutsIntoBlocksOfAtMost255AndNeverWritesAnEmptyOne) {
    // The expected output has no 0 terminator, so neither Finish nor the writer's destruction adds
    // one; for n = 0 nothing is written, and 255 gives one full block with no empty block after
    // it.
    for (std::size_t n : {0u, 1u, 254u, 255u, 256u, 510u, 1000u}) {
        const auto payload = Counting(n);
        TMemoryStream out;
        {
            TGIFWriter writer(out, nullptr);
            writer.Write(payload.data(), payload.size());
            writer.Finish();
        }
        EXPECT_EQ(out.TakeData(), SubBlocks(payload, 255, false)) << n;
    }
}

// Bytes put one at a time, then runs of 7 and the rest, must be cut exactly as one contiguous
// write; a single count of 255 fills a block exactly, and 256 leaves one byte in the next.
TEST(GifWriter, RunsWrittenAfterSingleBytesContinueTheOpenBlock) {
    for (std::size_t n : {300u, 1000u})
        for (std::size_t single : {1u, 100u, 254u, 255u, 256u}) {
            const auto payload = Counting(n);
            TMemoryStream out;
            {
                TGIFWriter writer(out, nullptr);
                for (std::size_t i = 0; i < single; ++i) writer.Put(payload[i]);
                writer.Write(payload.data() + single, 7);
                writer.Write(payload.data() + single + 7, n - single - 7);
                writer.Finish();
            }
            EXPECT_EQ(out.TakeData(), SubBlocks(payload, 255, false)) << n << " " << single;
        }
}

// As a stream, a writer offers only writing: Read and Seek throw GIFException.
TEST(GifStream, RefusesWhatItDoesNotProvide) {
    TMemoryStream inner;
    TGIFWriter writer(inner, nullptr);
    uint8_t b = 0;
    EXPECT_THROW(writer.Read(&b, 1), GIFException);
    EXPECT_THROW(writer.Seek(0, TSeekOrigin::soBeginning), GIFException);
}

}  // namespace
}  // namespace mosaro
