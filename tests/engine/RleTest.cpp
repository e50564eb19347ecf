/*
 * Tests the run-length coding of engine/Rle: a table of exact encodings, random round trips,
 * well-formedness checks on the output, truncated and malformed input, and the setters of the TRLE
 * wrapper. The table shows a format built on 32-bit words. A run of zero words is a count followed
 * by one zero word. A run of nonzero words is a count followed by the words themselves. The 1 to 3
 * bytes after the last whole word follow unencoded.
 */
#include "engine/Rle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace mosaro {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies each word into the buffer in the machine's own byte order.
Bytes Words(std::initializer_list<uint32_t> words) {
    Bytes out(words.size() * 4);
    std::size_t i = 0;
    for (uint32_t w : words) {
        std::memcpy(out.data() + i, &w, 4);
        i += 4;
    }
    return out;
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Encode(const Bytes& input) {
    Bytes out;
    RLEEncode(input, out);
    return out;
}

struct EncodingCase {
    const char* name;
    Bytes input;
    Bytes encoded;
};

class RleEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(RleEncoding, IsByteExactAndDecodesBack) {
    const EncodingCase& c = GetParam();
    // The free function and the TRLE object must give the same bytes.
    EXPECT_EQ(Encode(c.input), c.encoded);

    TRLE rle;
    rle.SetSource({c.input.data(), static_cast<uint32_t>(c.input.size())});
    rle.Encode();
    // For empty input the object's sizes and output are not checked.
    if (!c.input.empty()) {
        EXPECT_EQ(rle.Encoded().DecodedSize, c.input.size());
        EXPECT_EQ(rle.Encoded().EncodedSize, c.encoded.size());
        EXPECT_EQ(Bytes(rle.Output().begin(), rle.Output().end()), c.encoded);
    }

    Bytes decoded(c.input.size());
    // Starting the count at 99 shows that a successful decode overwrites it.
    std::size_t written = 99;
    EXPECT_TRUE(RLEDecode(c.encoded, decoded, written));
    EXPECT_EQ(written, c.input.size());
    EXPECT_EQ(decoded, c.input);
}

// A worked example from the table: {5, 6, 0, 0, 7} becomes a literal run 2, 5, 6, then a zero run
// 2, 0, then a literal run 1, 7.
INSTANTIATE_TEST_SUITE_P(
    Table, RleEncoding,
    ::testing::Values(
        EncodingCase{"OnlyZeros", Words({0, 0, 0, 0, 0}), Words({5, 0})},
        EncodingCase{"OnlyNonzero", Words({1, 0xFF000000, 7}), Words({3, 1, 0xFF000000, 7})},
        EncodingCase{"Alternating", Words({0, 9, 0, 8, 0}), Words({1, 0, 1, 9, 1, 0, 1, 8, 1, 0})},
        EncodingCase{"NonzeroFirst", Words({5, 6, 0, 0, 7}), Words({2, 5, 6, 2, 0, 1, 7})},
        EncodingCase{"ZeroWordAndTwoTailBytes", Bytes{0, 0, 0, 0, 0xAB, 0xCD}, Cat(Words({1, 0}), Bytes{0xAB, 0xCD})},
        EncodingCase{"LiteralThenTail", Cat(Words({3}), Bytes{0, 0, 0}), Cat(Words({1, 3}), Bytes{0, 0, 0})},
        EncodingCase{"OnlyTail", Bytes{1, 2, 3}, Bytes{1, 2, 3}},
        EncodingCase{"Empty", Bytes{}, Bytes{}}),
    [](const auto& info) { return std::string(info.param.name); });

// The runs of an encoding alternate, counts are at least 1, literal runs hold no zero word.
void ExpectWellFormed(const Bytes& enc, std::size_t decodedSize) {
    const std::size_t words = enc.size() / 4;
    // The tail of size % 4 bytes is copied raw, so the encoding's length modulo 4 must equal the
    // input's.
    ASSERT_EQ(enc.size() % 4, decodedSize % 4);
    auto word = [&](std::size_t i) {
        uint32_t w;
        std::memcpy(&w, enc.data() + i * 4, 4);
        return w;
    };
    std::size_t i = 0;
    int lastKind = -1;
    while (i < words) {
        // Every run needs its count and at least one more word.
        ASSERT_LT(i + 1, words);
        const uint32_t count = word(i);
        ASSERT_GE(count, 1u);
        // The second word tells the two kinds apart: it is 0 only in a zero run, because literal
        // runs hold no zero word.
        const int kind = word(i + 1) == 0 ? 0 : 1;
        ASSERT_NE(kind, lastKind) << "two runs of the same kind at word " << i;
        lastKind = kind;
        if (kind == 0) {
            // A zero run always takes two words, whatever its count.
            i += 2;
        } else {
            ASSERT_LE(i + 1 + count, words);
            for (uint32_t k = 0; k < count; ++k) ASSERT_NE(word(i + 1 + k), 0u);
            i += 1 + count;
        }
    }
}

TEST(Rle, RandomBuffersRoundTripWithEveryTailLength) {
    std::mt19937 gen(12345);
    for (int density : {0, 5, 50, 95, 100}) {
        // The sizes cover every tail length: 1, 5 and 1001 leave 1 byte, 2 leaves 2, 3, 7 and 4099
        // leave 3, and 4 and 64 leave none.
        for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 7u, 64u, 1001u, 4099u}) {
            Bytes input(size);
            for (std::size_t w = 0; w < size; w += 4) {
                const bool zero = static_cast<int>(gen() % 100) >= density;
                for (std::size_t b = w; b < std::min(size, w + 4); ++b)
                    input[b] = zero ? 0 : static_cast<uint8_t>(gen() | (b == w ? 1 : 0));
            }
            const Bytes enc = Encode(input);
            ExpectWellFormed(enc, size);
            // Eight spare bytes of 0xEE show whether the decoder writes past the decoded size.
            Bytes out(size + 8, 0xEE);
            std::size_t written = 0;
            ASSERT_TRUE(RLEDecode(enc, out, written)) << density << " " << size;
            ASSERT_EQ(written, size);
            EXPECT_TRUE(std::equal(input.begin(), input.end(), out.begin()));
            EXPECT_EQ(out[size], 0xEE);
        }
    }
}

TEST(Rle, RunsLongerThanSixteenBitsStayOneRun) {
    Bytes input(70000 * 4, 0);
    // Words 40000 to 64999 are nonzero, which gives 40000 zero words, then 25000 literal words,
    // then 5000 zero words.
    std::memset(input.data() + 40000 * 4, 0x11, 25000 * 4);
    const Bytes enc = Encode(input);
    uint32_t header[4];
    std::memcpy(header, enc.data(), sizeof header);
    EXPECT_EQ(header[0], 40000u);
    EXPECT_EQ(header[1], 0u);
    EXPECT_EQ(header[2], 25000u);
    // That size is 2 words for each zero run plus 1 + 25000 words for the literal run.
    EXPECT_EQ(enc.size(), 4u * (2 + 1 + 25000 + 2));
    Bytes out(input.size());
    std::size_t written = 0;
    ASSERT_TRUE(RLEDecode(enc, out, written));
    EXPECT_EQ(out, input);
}

TEST(Rle, DecodingAnEmptyBufferWritesNothing) {
    Bytes out(4, 0xEE);
    std::size_t written = 7;
    // An empty input succeeds, sets the count to 0 and leaves the destination alone.
    EXPECT_TRUE(RLEDecode({}, out, written));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(out, Bytes(4, 0xEE));
}

TEST(Rle, EveryTruncationDecodesInsideItsBuffers) {
    const Bytes input = Cat(Words({0, 0, 5, 6, 7, 0, 9, 0, 0, 0, 3}), Bytes{1, 2});
    const Bytes enc = Encode(input);
    // Every prefix of the encoding, from empty to whole, is decoded; only the whole one must
    // succeed and match the input.
    for (std::size_t n = 0; n <= enc.size(); ++n) {
        // Exactly sized heap copies, so that any read or write past them is caught by ASan.
        std::vector<uint8_t> src(enc.begin(), enc.begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<uint8_t> dst(input.size());
        std::size_t written = 0;
        const bool ok = RLEDecode(src, dst, written);
        // Even a failed decode reports no more bytes than the destination holds.
        EXPECT_LE(written, dst.size());
        if (n == enc.size()) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(dst, input);
        }
    }
    // A destination that is too small stops the decoding at the run that does not fit.
    for (std::size_t cap = 0; cap < input.size(); ++cap) {
        std::vector<uint8_t> dst(cap);
        std::size_t written = 0;
        EXPECT_FALSE(RLEDecode(enc, dst, written)) << cap;
        EXPECT_LE(written, cap);
    }
}

TEST(Rle, MalformedRunsAreRefused) {
    struct Case {
        const char* name;
        Bytes enc;
    };
    // The cases are: a zero count; a count with no word after it; a literal run of 4 with only 2
    // words; a zero run of a million words against a 16-byte destination; and a count of
    // 0xFFFFFFFF.
    const Case cases[] = {
        {"CountZero", Words({0, 5})},
        {"CountWithoutWord", Words({3})},
        {"LiteralPastSource", Words({4, 1, 2})},
        {"ZeroRunPastDestination", Words({1000000, 0})},
        {"HugeCount", Words({0xFFFFFFFF, 1})},
    };
    for (const Case& c : cases) {
        Bytes dst(16);
        std::size_t written = 0;
        EXPECT_FALSE(RLEDecode(c.enc, dst, written)) << c.name;
        // Each case is refused, with a written count of 0.
        EXPECT_EQ(written, 0u) << c.name;
    }
}

TEST(Rle, SetSourceIgnoresNullAndEmptyInput) {
    TRLE rle;
    const Bytes first = Words({0, 0, 4});
    rle.SetSource({first.data(), static_cast<uint32_t>(first.size())});
    // A null pointer and a zero size are both ignored, so the first source stays set.
    rle.SetSource({nullptr, 12});
    rle.SetSource({first.data(), 0});
    EXPECT_EQ(rle.Decoded().Data, first.data());
    rle.Encode();
    // The two zero words and the 4 encode as 2, 0 then 1, 4.
    EXPECT_EQ(Bytes(rle.Output().begin(), rle.Output().end()), Words({2, 0, 1, 4}));
}

TEST(Rle, SetEncodedThenDecodeFillsTheOwnedBuffer) {
    const Bytes input = Words({0, 0, 0, 0xFF102030, 0xFF405060, 0, 0});
    const Bytes enc = Encode(input);
    TRLE rle;
    rle.SetEncoded({nullptr, 28, 4});  // ignored
    // With no encoded data set, Decode fails.
    EXPECT_FALSE(rle.Decode());
    rle.SetEncoded({enc.data(), static_cast<uint32_t>(input.size()), static_cast<uint32_t>(enc.size())});
    ASSERT_TRUE(rle.Decode());
    // The decoded buffer takes the declared size, 28 bytes for the seven words.
    ASSERT_EQ(rle.Decoded().Size, input.size());
    EXPECT_EQ(Bytes(rle.Decoded().Data, rle.Decoded().Data + rle.Decoded().Size), input);
    // A declared size too small for the data decodes what fits and reports the failure.
    rle.SetEncoded({enc.data(), 8, static_cast<uint32_t>(enc.size())});
    EXPECT_FALSE(rle.Decode());
    EXPECT_LE(rle.Decoded().Size, 8u);
}

}  // namespace
}  // namespace mosaro
