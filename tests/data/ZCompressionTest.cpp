/*
 * Tests the zlib wrappers: buffer compression at four levels, inflation with an optional size
 * estimate and a cap on output, checks that turn zlib codes into exceptions with zlib's messages,
 * and whole memory-stream compression. Output is checked against zlib's own compress2 and
 * uncompress. Malformed input runs through a table of cases whose expected message is the same on
 * every build. ErrorOf reduces each outcome to a string that can be compared.
 */
#include "data/ZCompression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <random>

#include "classlib/Streams.h"
#include "tests/data/HexBytes.h"
#include "tests/data/ZeroBomb.h"

using namespace mosaro;
using mosaro::testing::Hex;
using mosaro::testing::ZeroBomb;

namespace {

// Fills n bytes from a seeded Mersenne Twister, keeping the low byte of each draw, so the data is
// the same on every run.
std::vector<uint8_t> RandomBytes(std::size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<uint8_t> out(n);
    for (auto& b : out) b = static_cast<uint8_t>(gen());
    return out;
}

// zlib's own one-shot inflate, as an independent reader of what we write.
std::vector<uint8_t> ZlibUncompress(const std::vector<uint8_t>& packed, std::size_t size) {
    // One spare byte leaves room even for an empty result, and lets one byte too many show as a
    // mismatch instead of a zlib error.
    std::vector<uint8_t> out(size + 1);
    uLongf outLen = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &outLen, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    out.resize(outLen);
    return out;
}

// Gives the message of an EZDecompressionError, "other: " plus what() for any other
// std::exception, and an empty string when nothing is thrown.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EZDecompressionError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
    return "";
}

}  // namespace

// ---- Round trips ----

struct RoundTrip {
    std::size_t size;
    bool random;
};

class ZRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ZRoundTrip, EveryLevelInflatesBackAndMatchesZlib) {
    const auto [size, random] = GetParam();
    const std::vector<uint8_t> data = random ? RandomBytes(size, 11) : std::vector<uint8_t>(size, 'A');
    for (auto level : {TZCompressionLevel::zcNone, TZCompressionLevel::zcFastest, TZCompressionLevel::zcDefault,
                       TZCompressionLevel::zcMax}) {
        const auto packed = ZCompressBuffer(data, level);
        // A zlib stream has at least a two-byte header and a four-byte Adler-32 trailer, and 0x78
        // is its usual first byte.
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(packed[0], 0x78);
        // zlib's own uncompress reading this output shows the stream is standard.
        EXPECT_EQ(ZlibUncompress(packed, size), data);
        // The estimate only sets a starting size: the result is the same with none, an exact one
        // or one far too small.
        EXPECT_EQ(ZDecompressBuffer(packed), data);
        EXPECT_EQ(ZDecompressBuffer(packed, size), data);  // an exact estimate
        EXPECT_EQ(ZDecompressBuffer(packed, 1), data);     // a far too small one
    }
}

// Sizes run from empty to 1 MiB, using repetitive data that packs well and random data that barely
// packs.
INSTANTIATE_TEST_SUITE_P(Sizes, ZRoundTrip,
                         ::testing::Values(RoundTrip{0, false}, RoundTrip{1, false}, RoundTrip{255, true},
                                           RoundTrip{256, true}, RoundTrip{1 << 20, false},
                                           RoundTrip{1 << 20, true}));

TEST(ZCompression, DefaultLevelMatchesZlibsOwnCompress) {
    const auto data = RandomBytes(5000, 3);
    std::vector<uint8_t> theirs(compressBound(static_cast<uLong>(data.size())));
    uLongf n = static_cast<uLongf>(theirs.size());
    ASSERT_EQ(compress2(theirs.data(), &n, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION),
              Z_OK);
    theirs.resize(n);
    // At the default level the bytes equal compress2's exactly, not just inflate to the same data.
    EXPECT_EQ(ZCompressBuffer(data, TZCompressionLevel::zcDefault), theirs);
}

TEST(ZCompression, FirstOutputBufferSize) {
    // The rule is size + size / 10 (integer division) + 12, rounded up to a multiple of 256; for 1
    // byte, 13 rounds up to 256.
    EXPECT_EQ(ZCompressOutputEstimate(0), 256u);
    EXPECT_EQ(ZCompressOutputEstimate(1), 256u);
    EXPECT_EQ(ZCompressOutputEstimate(200), 256u);   // 200 + 20 + 12 = 232 -> 256
    EXPECT_EQ(ZCompressOutputEstimate(244), 512u);   // 244 + 24 + 12 = 280 -> 512
    EXPECT_EQ(ZCompressOutputEstimate(2000), 2304u);  // 2000 + 200 + 12 = 2212 -> 2304
}

TEST(ZCompression, EmptyInputGivesAStreamOfNothing) {
    const auto packed = ZCompressBuffer({}, TZCompressionLevel::zcDefault);
    // Two header bytes, an empty final block, and the Adler-32 of no data, which is 1.
    EXPECT_EQ(packed, Hex("78 9C 03 00 00 00 00 01"));
    EXPECT_TRUE(ZDecompressBuffer(packed).empty());
}

// ---- Bad input: the same answers on every build ----

struct BadZ {
    const char* name;
    std::vector<uint8_t> bytes;
    // Cap on the inflated size; output beyond it fails with insufficient memory.
    std::size_t maxOut;
    std::string message;  // "" = inflates fine
};

class ZBadInput : public ::testing::TestWithParam<BadZ> {};

TEST_P(ZBadInput, StopsWithZlibsMessage) {
    const BadZ& c = GetParam();
    // Estimate 0 gives no starting size, so only the cap varies between cases. The larger bomb
    // passes its 4 MiB cap and stops with insufficient memory; the smaller stays under it and ends
    // with buffer error.
    EXPECT_EQ(ErrorOf([&] { ZDecompressBuffer(c.bytes, 0, c.maxOut); }), c.message);
}

std::vector<uint8_t> Packed(const std::string& text) {
    return ZCompressBuffer({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, TZCompressionLevel::zcDefault);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> v, std::size_t drop) {
    v.resize(v.size() - drop);
    return v;
}

std::vector<uint8_t> Poke(std::vector<uint8_t> v, std::size_t at, uint8_t value) {
    // at() makes an offset past the end throw instead of writing out of bounds.
    v.at(at) = value;
    return v;
}

const std::string kText = "The quick brown fox jumps over the lazy dog, again and again and again.";
constexpr std::size_t kMiB = 1 << 20;

// Input that ends early gives buffer error however much is missing, while bytes after a complete
// stream are ignored. 0x789C = 30876 = 31 × 996 passes the header check, and 0x789D leaves
// remainder 1, a data error. 0x07 as the first deflate byte sets the final bit and the reserved
// block type 3. 0x7820 = 31 × 992 and 0x78BB = 31 × 997 pass the check but set the
// preset-dictionary flag, and with no dictionary they give need dictionary.
INSTANTIATE_TEST_SUITE_P(
    Table, ZBadInput,
    ::testing::Values(
        BadZ{"Good", Packed(kText), kZMaxDecompressedSize, ""},
        BadZ{"TrailingBytesIgnored", [] { auto v = Packed(kText); v.push_back(0xFF); return v; }(),
             kZMaxDecompressedSize, ""},
        BadZ{"NoChecksum", Cut(Packed(kText), 4), kZMaxDecompressedSize, "buffer error"},
        BadZ{"HalfMissing", Cut(Packed(kText), Packed(kText).size() / 2), kZMaxDecompressedSize, "buffer error"},
        BadZ{"HeaderOnly", Hex("78 9C"), kZMaxDecompressedSize, "buffer error"},
        BadZ{"Nothing", {}, kZMaxDecompressedSize, "buffer error"},
        BadZ{"BadHeaderCheck", Poke(Packed(kText), 1, 0x9D), kZMaxDecompressedSize, "data error"},
        BadZ{"BadBlockType", Poke(Packed(kText), 2, 0x07), kZMaxDecompressedSize, "data error"},
        BadZ{"BadChecksum", [] { auto v = Packed(kText); v.back() ^= 1; return v; }(), kZMaxDecompressedSize,
             "data error"},
        BadZ{"DictionaryRequest", Hex("78 20 00 00 00 01"), kZMaxDecompressedSize, "need dictionary"},
        BadZ{"DictionaryRequestWithData", Hex("78 BB 00 00 00 01 4B 04 00 00 62 00 62"), kZMaxDecompressedSize,
             "need dictionary"},
        BadZ{"BombPastCap", ZeroBomb(64 * kMiB / 258), 4 * kMiB, "insufficient memory"},
        BadZ{"BombBelowCapRunsOutOfInput", ZeroBomb(kMiB / 258), 4 * kMiB, "buffer error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZCompression, OutputExactlyAtTheCapIsAccepted) {
    const std::vector<uint8_t> data(kMiB, 7);
    const auto packed = ZCompressBuffer(data, TZCompressionLevel::zcDefault);
    EXPECT_EQ(ZDecompressBuffer(packed, 0, kMiB).size(), kMiB);
    EXPECT_EQ(ZDecompressBuffer(packed, kMiB, kMiB).size(), kMiB);
    // Exactly kMiB of output fits a cap of kMiB; one byte less fails, and a 2 MiB estimate does
    // not lift the cap.
    EXPECT_EQ(ErrorOf([&] { ZDecompressBuffer(packed, 0, kMiB - 1); }), "insufficient memory");
    EXPECT_EQ(ErrorOf([&] { ZDecompressBuffer(packed, 2 * kMiB, kMiB - 1); }), "insufficient memory");
}

TEST(ZCompression, WholeStreamBombStopsAtTheCapAndLeavesDest) {
    const auto bomb = ZeroBomb(64 * kMiB / 258);
    TMemoryStream source(bomb), dest;
    dest.Data() = {1, 2, 3};
    // The same cap holds for DecompressMemoryStream.
    EXPECT_EQ(ErrorOf([&] { DecompressMemoryStream(source, dest, 4 * kMiB); }), "insufficient memory");
    EXPECT_EQ(dest.Size(), 3);  // nothing replaced on error
}

TEST(ZCompression, DefaultCapIsOneGiBOrAQuarterOfThatIn32BitBuilds) {
    // What every inflate stops at unless its caller knows a smaller bound: large enough for any
    // real project body, small enough for a 32-bit address space.
    EXPECT_EQ(kZMaxDecompressedSize, sizeof(void*) >= 8 ? std::size_t{1} << 30 : std::size_t{256} << 20);
    // An output buffer of that size can be had in this build (reserved, its pages not touched):
    // a 32-bit process rarely finds a free gigabyte in one piece.
    std::vector<uint8_t> room;
    EXPECT_NO_THROW(room.reserve(kZMaxDecompressedSize));
    EXPECT_GE(room.capacity(), kZMaxDecompressedSize);
}

TEST(ZCompression, ChecksRaiseZlibsMessages) {
    const std::pair<int, const char*> codes[] = {{Z_ERRNO, "file error"},         {Z_STREAM_ERROR, "stream error"},
                                                 {Z_DATA_ERROR, "data error"},    {Z_MEM_ERROR, "insufficient memory"},
                                                 {Z_BUF_ERROR, "buffer error"},   {Z_VERSION_ERROR, "incompatible version"}};
    // Each failing code raises an exception with zlib's message text, on both the compress and the
    // decompress side.
    for (const auto& [code, text] : codes) {
        try {
            ZCompressCheck(code);
            // ADD_FAILURE records the miss and lets the loop go on to the next code.
            ADD_FAILURE() << code;
        } catch (const EZCompressionError& e) {
            EXPECT_EQ(e.Message(), text);
        }
        try {
            ZDecompressCheck(code);
            ADD_FAILURE() << code;
        } catch (const EZDecompressionError& e) {
            EXPECT_EQ(e.Message(), text);
        }
    }
    // Success codes come back unchanged.
    EXPECT_EQ(ZCompressCheck(Z_OK), Z_OK);
    EXPECT_EQ(ZCompressCheck(Z_STREAM_END), Z_STREAM_END);
    EXPECT_EQ(ZDecompressCheck(Z_STREAM_END), Z_STREAM_END);
    // Z_NEED_DICT counts as an error when decompressing.
    EXPECT_THROW(ZDecompressCheck(Z_NEED_DICT), EZDecompressionError);
    // The decompression error can also be caught as EZLibError.
    EXPECT_THROW(ZDecompressCheck(Z_DATA_ERROR), EZLibError);
}

// ---- Whole memory streams ----

TEST(ZStreams, CompressAndDecompressWholeStreamsAndRewind) {
    const auto data = RandomBytes(3000, 5);
    TMemoryStream source(data), packed, unpacked;
    source.SetPosition(1000);  // the whole content counts, not just what follows the position
    packed.Data() = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // The 20 old bytes in packed are replaced, and all 3000 source bytes are compressed though the
    // position is 1000.
    CompressMemoryStream(source, packed);
    EXPECT_EQ(packed.Position(), 0);
    EXPECT_EQ(packed.Bytes().front(), 0x78);
    // A source position at the end does not matter either.
    packed.SetPosition(packed.Size());
    unpacked.Data() = RandomBytes(9000, 6);
    // unpacked's 9000 old bytes are replaced whole, so exactly the 3000 originals remain.
    DecompressMemoryStream(packed, unpacked);
    EXPECT_EQ(unpacked.Position(), 0);
    EXPECT_EQ(unpacked.TakeData(), data);
}

TEST(ZStreams, SourceMayBeTheDestination) {
    const auto data = RandomBytes(700, 8);
    TMemoryStream s(data);
    // Compressing and decompressing in place gives back the original bytes.
    CompressMemoryStream(s, s);
    DecompressMemoryStream(s, s);
    EXPECT_EQ(s.TakeData(), data);
}

TEST(ZStreams, CorruptBodyRaisesAndLeavesDest) {
    TMemoryStream source(Hex("78 9C FF FF")), dest(Hex("01 02"));
    EXPECT_THROW(DecompressMemoryStream(source, dest), EZDecompressionError);
    // dest keeps its two bytes after the error.
    EXPECT_EQ(dest.Size(), 2);
}
