/*
 * Tests the little-endian byte reader and writer. Each reader call consumes bytes from the front
 * and throws EReadError when too few remain; the short-read test shows such a failure leaves the
 * position where it was. String, Count, Length and Bytes check a declared size against the bytes
 * left. Sub splits off a bounded child reader. A reader made over a stream starts at the stream's
 * current position and moves it as it reads or skips. The writer appends values and can overwrite
 * four already written bytes in place.
 */
#include "classlib/ByteReader.h"

#include <gtest/gtest.h>

#include "classlib/Streams.h"

using namespace mosaro;

namespace {

std::vector<uint8_t> Le32(uint32_t v) {
    // Low byte first: Le32(0x12345678) gives 78 56 34 12.
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Joins the parts in order, so a length prefix and its payload can be built separately.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(ByteReader, ReadsLittleEndianValues) {
    // Byte 01 is the U8 and 34 12 makes U16 0x1234. The next four bytes form the U32, and FE FF FF
    // FF is -2 as a signed value. That is eleven bytes in all, so the reader ends exactly at the
    // end.
    const std::vector<uint8_t> bytes = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF};
    ByteReader r(bytes);
    EXPECT_EQ(r.U8(), 0x01);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.U8(), EReadError);
}

TEST(ByteReader, ShortReadsRaiseAndConsumeNothing) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    ByteReader r(bytes);
    // A four-byte read over three bytes fails without advancing, so the next U16 still sees 01 02
    // and yields 0x0201.
    EXPECT_THROW(r.U32(), EReadError);
    EXPECT_EQ(r.Remaining(), 3u);
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_THROW(r.U16(), EReadError);
    try {
        r.U16();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

TEST(ByteReader, StringsAreLengthPrefixedAndChecked) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t cap;
        bool ok;
        std::string text;
    };
    // Each case gives the bytes, the largest length String may accept, whether the read succeeds
    // and the text expected. Every oversized or truncated length must throw rather than read.
    const std::vector<Case> cases = {
        {Cat({Le32(3), {'a', 'b', 'c'}}), UINT32_MAX, true, "abc"},
        {Cat({Le32(0)}), UINT32_MAX, true, ""},
        {Cat({Le32(4), {'a', 'b', 'c'}}), UINT32_MAX, false, ""},           // length past the end
        {Cat({Le32(0xFFFFFFFF), {'a'}}), UINT32_MAX, false, ""},            // negative-looking u32
        {Cat({Le32(0x80000000), {'a'}}), UINT32_MAX, false, ""},
        {Cat({Le32(3), {'a', 'b', 'c'}}), 2, false, ""},                    // over the cap
        {Cat({{1, 0}}), UINT32_MAX, false, ""},                             // truncated length
    };
    for (const auto& c : cases) {
        ByteReader r(c.bytes);
        if (c.ok) {
            EXPECT_EQ(r.String(c.cap), c.text);
        } else {
            EXPECT_THROW(r.String(c.cap), EReadError);
        }
    }
}

TEST(ByteReader, SkipsAreUnsignedAndBounded) {
    const std::vector<uint8_t> bytes(10, 0);
    ByteReader r(bytes);
    r.Skip(4);
    EXPECT_EQ(r.Position(), 4u);
    // Position 4 plus 7 passes the 10-byte end. The failed skips leave the position at 4, which
    // the later Skip(6) relies on to land exactly at the end.
    EXPECT_THROW(r.Skip(7), EReadError);
    EXPECT_THROW(r.Skip(0xFFFFFFFFFFFFFFFFull), EReadError);  // would wrap to a backwards seek
    EXPECT_THROW(r.Skip(0xFFFFFFFFu), EReadError);
    r.Skip(6);
    EXPECT_TRUE(r.AtEnd());
    // A zero skip at the end is allowed and does not throw.
    r.Skip(0);
}

TEST(ByteReader, CountsAndLengthsAreCheckedBeforeAllocation) {
    // A count of 0x40000000 records of 40 bytes claims 40 GiB in an 8-byte buffer.
    auto bytes = Cat({Le32(0x40000000), Le32(0)});
    ByteReader r(bytes);
    // 0x40000000 records of 40 bytes each far exceed the 4 bytes left after the count, so Count
    // throws.
    EXPECT_THROW(r.Count(40), EReadError);

    auto two = Cat({Le32(2), std::vector<uint8_t>(80, 0)});
    ByteReader ok(two);
    // Two 40-byte records fit the 80 bytes that follow, so the count comes back.
    EXPECT_EQ(ok.Count(40), 2u);
    auto capped = Cat({Le32(2), std::vector<uint8_t>(80, 0)});
    ByteReader c(capped);
    // The second argument limits the count: 2 is over a limit of 1 and throws, even though the
    // bytes are there.
    EXPECT_THROW(c.Count(40, 1), EReadError);

    auto len = Cat({Le32(5), {1, 2, 3, 4}});
    ByteReader l(len);
    // A length of 5 followed by only 4 bytes is refused.
    EXPECT_THROW(l.Length(), EReadError);
    EXPECT_THROW(ByteReader(len).Bytes(uint64_t{1} << 40), EReadError);
}

TEST(ByteReader, SubReaderIsConsumedAndIndependent) {
    auto bytes = Cat({Le32(0xAABBCCDD), Le32(7)});
    ByteReader r(bytes);
    // Sub takes the next four bytes away from the parent, so the parent's next U32 is 7. The child
    // ends after its own four bytes.
    ByteReader sub = r.Sub(4);
    EXPECT_EQ(r.U32(), 7u);
    EXPECT_EQ(sub.U32(), 0xAABBCCDDu);
    EXPECT_THROW(sub.U8(), EReadError);
    EXPECT_THROW(r.Sub(1), EReadError);
}

TEST(ByteReader, ReadsFromAStreamWithinItsSize) {
    TMemoryStream s(Cat({{9, 9}, Le32(3), {'x', 'y', 'z'}, Le32(100)}));
    s.SetPosition(2);
    ByteReader r(s);
    // The stream holds 2 + 4 + 3 + 4 = 13 bytes and sits at 2, so 11 remain for the reader.
    EXPECT_EQ(r.Remaining(), 11u);
    EXPECT_EQ(r.String(), "xyz");
    ByteReader sub = r.Sub(2);
    EXPECT_EQ(sub.U16(), 100);
    // The 4-byte length, 3 text bytes and the 2-byte child bring the stream from 2 to 11, so
    // reading moves the underlying stream.
    EXPECT_EQ(s.Position(), 11);
    EXPECT_THROW(r.U32(), EReadError);  // only 2 bytes left
    r.Skip(2);
    // Skipping also moves the stream, here to its end at 13.
    EXPECT_EQ(s.Position(), 13);
}

TEST(ByteWriter, WritesAndPatches) {
    ByteWriter w;
    w.U16(0x7864);
    const auto at = w.Size();
    w.U32(0);
    w.String("ab");
    w.PatchU32(at, 0xDEAD);
    // U16 0x7864 is written as 64 78. The zero placeholder at offset 2 is patched to AD DE 00 00.
    // The string follows as a u32 length of 2 and then its bytes.
    EXPECT_EQ(w.Data(), (std::vector<uint8_t>{0x64, 0x78, 0xAD, 0xDE, 0, 0, 2, 0, 0, 0, 'a', 'b'}));
    // A patch must fit wholly within the written bytes; starting 3 before the end leaves room for
    // only 3 of its 4.
    EXPECT_THROW(w.PatchU32(w.Size() - 3, 1), EWriteError);
    EXPECT_THROW(w.PatchU32(w.Size() + 1, 1), EWriteError);
}
