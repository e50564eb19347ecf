/*
 * Tests ReadWave, which parses RIFF WAVE bytes into a TPcmWave whose Samples lie inside the input,
 * and ConvertWave, which turns those samples into 8-bit data at the mixer's channel count and
 * rate. Inputs come from the WavBuilder helpers or fixture files. Each malformed case is matched
 * to the wavemixer_msg text of the EWaveMixerError it raises. Expected lengths follow from the
 * frame size, channels times bits over 8, since only whole frames count.
 */
#include "sound/WaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "sound/WaveMixerErrors.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

using testing::FmtPayload;
using testing::PcmWave;
using testing::RiffWave;
using testing::WavChunk;

// Returns the error text, or an empty string when ReadWave accepts the bytes.
std::string ReadError(const std::vector<uint8_t>& bytes) {
    try {
        ReadWave(bytes);
    } catch (const EWaveMixerError& e) {
        return e.what();
    }
    return "";
}

// n bytes counting up from first and wrapping past 255, so a sample's value shows where in the
// chunk it came from.
std::vector<uint8_t> Seq(std::size_t n, uint8_t first = 0) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
    return v;
}

TEST(WaveFile, GoodPcmFormats) {
    struct Case { uint16_t channels; uint32_t rate; uint16_t bits; std::size_t dataBytes; };
    for (const Case c : {Case{1, 11025, 8, 100}, Case{2, 22050, 8, 100}, Case{1, 44100, 16, 100},
                         Case{2, 8000, 16, 100}, Case{2, 48000, 16, 7}}) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.bits << " bits");
        const auto bytes = PcmWave(c.channels, c.rate, c.bits, Seq(c.dataBytes));
        const TPcmWave w = ReadWave(bytes);
        EXPECT_EQ(w.Format.Channels, c.channels);
        EXPECT_EQ(w.Format.SamplesPerSec, c.rate);
        EXPECT_EQ(w.Format.BitsPerSample, c.bits);
        const std::size_t frame = c.channels * c.bits / 8u;
        EXPECT_EQ(w.Samples.size(), c.dataBytes - c.dataBytes % frame);  // whole frames only
        EXPECT_EQ(w.Samples[0], 0);
    }
}

TEST(WaveFile, SkipsOtherChunksAndTheirPadBytes) {
    // LIST and junk have odd lengths, so each is followed by a pad byte that must be skipped to
    // reach the next chunk.
    const auto bytes = RiffWave({{"LIST", Seq(5, 0xAA)},
                                 {"fmt ", FmtPayload(1, 1, 11025, 8)},
                                 {"junk", Seq(3, 0xBB)},
                                 {"data", Seq(9, 10)}});
    const TPcmWave w = ReadWave(bytes);
    ASSERT_EQ(w.Samples.size(), 9u);
    EXPECT_EQ(w.Samples[0], 10);
    // Seq(9, 10) holds 10 through 18, so these check the first and last sample.
    EXPECT_EQ(w.Samples[8], 18);
}

TEST(WaveFile, ALongerFormatChunkAndAMissingFinalPadByteAreFine) {
    auto fmt = FmtPayload(1, 1, 22050, 8);
    fmt.insert(fmt.end(), {0, 0});  // cbSize
    // The data chunk claims UINT32_MAX bytes and ends the input without a pad byte; only the 3
    // bytes present are read.
    const auto bytes = RiffWave({{"fmt ", fmt}, {"data", Seq(3), UINT32_MAX, false}});
    EXPECT_EQ(ReadWave(bytes).Samples.size(), 3u);
}

TEST(WaveFile, ARiffSizePastTheEndIsCutToTheBytesPresent) {
    // A RIFF size of nearly 4 GiB is cut to the end of the input.
    const auto bytes = RiffWave({{"fmt ", FmtPayload(1, 1, 11025, 8)}, {"data", Seq(4)}}, 0xFFFFFFF0);
    EXPECT_EQ(ReadWave(bytes).Samples.size(), 4u);
}

TEST(WaveFile, ARiffSizeShortOfItsChunksReadsThemToTheEndOfTheBytes) {
    // Made by sox (sox -n -r 8000 -c 1 -b 8 short-riff.wav synth 0.005 sine 440), then its RIFF
    // size lowered by 4 so that it ends 4 bytes before the data chunk does, as some games ship.
    TMemoryStream sox;
    sox.LoadFromFile(std::string(MOSARO_FIXTURES_DIR) + "/sound/short-riff.wav");
    const std::vector<uint8_t> bytes = sox.TakeData();
    const TPcmWave w = ReadWave(bytes);
    EXPECT_EQ(w.Format.SamplesPerSec, 8000u);
    ASSERT_EQ(w.Samples.size(), 40u);
    // The samples end exactly at the last input byte, so they point into the input rather than a
    // copy.
    EXPECT_EQ(w.Samples.data() + w.Samples.size(), bytes.data() + bytes.size());

    // Whatever the RIFF size claims, the first data chunk is the one read, and only chunks that
    // lie whole inside the bytes count.
    for (const uint32_t riffSize : {4u, 20u, 36u}) {
        SCOPED_TRACE(riffSize);
        const auto wave = RiffWave({{"fmt ", FmtPayload(1, 1, 11025, 8)}, {"data", Seq(6, 1)}, {"data", Seq(8, 9)}},
                                   riffSize);
        const TPcmWave read = ReadWave(wave);
        ASSERT_EQ(read.Samples.size(), 6u);
        EXPECT_EQ(read.Samples[0], 1);
    }
}

// The extensible form: the plain fields, then the extension size, valid bits, channel mask and
// the sample format's GUID (integer PCM unless given).
std::vector<uint8_t> ExtensibleFmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t validBits,
                                   uint8_t subFormat = 0x01) {
    // Tag 0xFFFE marks the extensible form; the 22 extension bytes follow the plain fields.
    std::vector<uint8_t> fmt = FmtPayload(0xFFFE, channels, rate, bits);
    ByteWriter w;
    w.U16(22);
    w.U16(validBits);
    w.U32(channels == 1 ? 0x4 : 0x3);
    // Only the first byte varies, letting a case pick a non-integer sample format.
    const uint8_t guid[16] = {subFormat, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    w.Bytes(guid, sizeof guid);
    const std::vector<uint8_t> ext = w.Take();
    fmt.insert(fmt.end(), ext.begin(), ext.end());
    return fmt;
}

TEST(WaveFile, ExtensibleFilesOfPcmSamplesTheMixerPlaysAreRead) {
    struct Case { uint16_t channels; uint16_t bits; uint16_t validBits; };
    // 12 valid bits in 16-bit samples and a valid-bits count of 0 are both accepted.
    for (const Case c : {Case{1, 8, 8}, Case{2, 16, 16}, Case{1, 16, 12}, Case{2, 8, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch " << c.bits << " bits, " << c.validBits << " valid");
        const auto bytes = RiffWave({{"fmt ", ExtensibleFmt(c.channels, 22050, c.bits, c.validBits)},
                                     {"fact", Seq(4)},
                                     {"data", Seq(40, 1)}});
        const TPcmWave w = ReadWave(bytes);
        // The extensible tag is reported as plain PCM, tag 1.
        EXPECT_EQ(w.Format.FormatTag, 1);
        EXPECT_EQ(w.Format.Channels, c.channels);
        EXPECT_EQ(w.Format.BitsPerSample, c.bits);
        EXPECT_EQ(w.Samples.size(), 40u);
        EXPECT_EQ(w.Samples[0], 1);
        // Mono at the same rate gives one byte per source frame: 40 bytes of 16-bit stereo are 10
        // frames, so 10 bytes.
        EXPECT_EQ(ConvertWave(w.Format, w.Samples, 1, 22050).size(), 40u / c.channels / (c.bits / 8));
    }
}

TEST(WaveFile, BadFilesGiveTheirErrors) {
    using namespace wavemixer_msg;
    const auto fmt8 = FmtPayload(1, 1, 11025, 8);
    struct Case { const char* name; std::vector<uint8_t> bytes; const char* error; };
    // Overwrite the first byte of the RIFF id and of the WAVE form type, which starts at offset 8.
    std::vector<uint8_t> notRiff = PcmWave(1, 11025, 8, Seq(4));
    notRiff[0] = 'X';
    std::vector<uint8_t> notWave = PcmWave(1, 11025, 8, Seq(4));
    notWave[8] = 'X';
    // "0 channels" passes a block align of 1 explicitly, so only the channel count is wrong;
    // "block align wrong" gives 2 where 16-bit stereo needs 4; "less than a frame" has 3 bytes of
    // 4-byte frames; a LIST chunk claiming 999 bytes hides the data chunk behind it.
    const Case cases[] = {
        {"empty", {}, kNotWave},
        {"not RIFF", notRiff, kNotWave},
        {"not WAVE", notWave, kNotWave},
        {"header only", RiffWave({}), kCorrupted},
        {"no fmt chunk", RiffWave({{"data", Seq(4)}}), kCorrupted},
        {"14-byte fmt", RiffWave({{"fmt ", std::vector<uint8_t>(fmt8.begin(), fmt8.begin() + 14)}, {"data", Seq(4)}}), kFormatChunk},
        {"fmt past the end", RiffWave({{"fmt ", fmt8, 400}}), kFormatChunk},
        {"mu-law", RiffWave({{"fmt ", FmtPayload(7, 1, 8000, 8)}, {"data", Seq(4)}}), kNotPcm},
        {"extensible", RiffWave({{"fmt ", FmtPayload(0xFFFE, 2, 44100, 24)}, {"data", Seq(6)}}), kNotPcm},
        {"extensible float", RiffWave({{"fmt ", ExtensibleFmt(2, 44100, 16, 16, 0x03)}, {"data", Seq(8)}}), kNotPcm},
        {"extensible 24-bit PCM", RiffWave({{"fmt ", ExtensibleFmt(2, 44100, 24, 24)}, {"data", Seq(6)}}), kFormatNotSupported},
        {"extensible 4 channels", RiffWave({{"fmt ", ExtensibleFmt(4, 44100, 16, 16)}, {"data", Seq(8)}}), kFormatNotSupported},
        {"extensible more valid bits than stored", RiffWave({{"fmt ", ExtensibleFmt(1, 44100, 16, 20)}, {"data", Seq(8)}}), kFormatNotSupported},
        {"24-bit PCM", RiffWave({{"fmt ", FmtPayload(1, 1, 44100, 24)}, {"data", Seq(6)}}), kFormatNotSupported},
        {"3 channels", RiffWave({{"fmt ", FmtPayload(1, 3, 11025, 8)}, {"data", Seq(6)}}), kFormatNotSupported},
        {"0 channels", RiffWave({{"fmt ", FmtPayload(1, 0, 11025, 8, 1)}, {"data", Seq(6)}}), kFormatNotSupported},
        {"rate 0", RiffWave({{"fmt ", FmtPayload(1, 1, 0, 8)}, {"data", Seq(6)}}), kFormatNotSupported},
        {"rate too high", RiffWave({{"fmt ", FmtPayload(1, 1, 400000, 8)}, {"data", Seq(6)}}), kFormatNotSupported},
        {"block align wrong", RiffWave({{"fmt ", FmtPayload(1, 2, 11025, 16, 2)}, {"data", Seq(8)}}), kFormatNotSupported},
        {"no data chunk", RiffWave({{"fmt ", fmt8}}), kNoDataChunk},
        {"data past the end", RiffWave({{"fmt ", fmt8}, {"data", Seq(10), 1000}}), kReadData},
        {"data size 0xFFFFFFFF", RiffWave({{"fmt ", fmt8}, {"data", Seq(10), 0xFFFFFFFE}}), kReadData},
        {"empty data", RiffWave({{"fmt ", fmt8}, {"data", {}}}), kEmptyData},
        {"less than a frame", RiffWave({{"fmt ", FmtPayload(1, 2, 11025, 16)}, {"data", Seq(3)}}), kEmptyData},
        {"chunk before data runs past the end", RiffWave({{"fmt ", fmt8}, {"LIST", Seq(4), 999}, {"data", Seq(4)}}), kNoDataChunk},
    };
    // An accepted case shows up as an empty string.
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.bytes), c.error) << c.name;
    // Made by sox (sox -n -r 8000 -c 2 -b 24 sox-24bit-stereo.wav synth 0.002 sine 440): extensible
    // PCM of a depth the mixer does not play.
    TMemoryStream sox;
    sox.LoadFromFile(std::string(MOSARO_FIXTURES_DIR) + "/sound/sox-24bit-stereo.wav");
    EXPECT_EQ(ReadError(sox.TakeData()), kFormatNotSupported);
}

TEST(WaveFile, EveryTruncationIsRejectedOrReadInsideTheInput) {
    const auto whole = RiffWave({{"LIST", Seq(3)}, {"fmt ", FmtPayload(1, 2, 22050, 16)}, {"data", Seq(40)}});
    // Every prefix of a valid file, from empty to one byte short, must either raise
    // EWaveMixerError or give samples inside the prefix.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        // A copy of exactly n bytes, so the sanitizers see any read past it.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            const TPcmWave w = ReadWave(cut);
            EXPECT_GE(w.Samples.data(), cut.data());
            EXPECT_LE(w.Samples.data() + w.Samples.size(), cut.data() + cut.size());
        } catch (const EWaveMixerError&) {
        }
    }
}

// ---- conversion to the mixer's format ----

TEST(WaveConvert, SixteenBitStereo22050IntoTheDefaultFormatKeepsAnEighth) {
    const std::vector<uint8_t> samples(4000, 0);
    const TPcmFormat source{1, 2, 22050, 88200, 4, 16};
    // 4000 bytes are 1000 frames of 4 bytes; halving the rate and going to 8-bit mono leaves 500
    // bytes.
    EXPECT_EQ(ConvertWave(source, samples, 1, 11025).size(), 500u);
}

TEST(WaveConvert, Table) {
    struct Case {
        const char* name;
        TPcmFormat from;
        std::vector<uint8_t> in;
        uint16_t channels;
        uint32_t rate;
        std::vector<uint8_t> out;
    };
    // Stereo to mono averages and truncates, so (10+21)/2 gives 15. At 48000 into 11025, 4800
    // frames give 4800*11025/48000 = 1102.5, kept as 1102.
    const Case cases[] = {
        {"same format copies", {1, 1, 11025, 11025, 1, 8}, {1, 2, 3}, 1, 11025, {1, 2, 3}},
        // 16-bit signed to 8-bit: high byte + 128.
        {"16 to 8 bits", {1, 1, 11025, 22050, 2, 16}, {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFF}, 1, 11025,
         {128, 255, 0, 127}},
        {"mono to stereo", {1, 1, 11025, 11025, 1, 8}, {10, 20}, 2, 11025, {10, 10, 20, 20}},
        {"stereo to mono", {1, 2, 11025, 22050, 2, 8}, {10, 21, 255, 255}, 1, 11025, {15, 255}},
        // Up by 2: linear steps between successive samples; the last sample is held.
        {"up by 2", {1, 1, 11025, 11025, 1, 8}, {100, 200, 50}, 1, 22050, {100, 150, 200, 125, 50, 50}},
        {"up by 4", {1, 1, 11025, 11025, 1, 8}, {0, 100}, 1, 44100, {0, 25, 50, 75, 100, 100, 100, 100}},
        {"up by 2 stereo", {1, 2, 11025, 22050, 2, 8}, {0, 100, 100, 0}, 2, 22050, {0, 100, 50, 50, 100, 0, 100, 0}},
        // Down by 2 and 4: averages around 128; a short last group averages what it has.
        {"down by 2", {1, 1, 22050, 22050, 1, 8}, {100, 200, 0, 255, 7}, 1, 11025, {150, 128, 7}},
        {"down by 4", {1, 1, 44100, 44100, 1, 8}, {128, 132, 136, 140}, 1, 11025, {134}},
        // Other ratios step by the exact fraction: 8000 into 11025 grows by 11025/8000.
        {"8000 to 11025", {1, 1, 8000, 8000, 1, 8}, std::vector<uint8_t>(8000, 77), 1, 11025,
         std::vector<uint8_t>(11025, 77)},
        {"48000 to 11025", {1, 1, 48000, 48000, 1, 8}, std::vector<uint8_t>(4800, 9), 1, 11025,
         std::vector<uint8_t>(1102, 9)},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertWave(c.from, c.in, c.channels, c.rate), c.out) << c.name;
}

TEST(WaveConvert, EveryAcceptedFormatConvertsToTheRightLength) {
    for (uint16_t bits : {8, 16})
        for (uint16_t channels : {1, 2})
            for (uint32_t rate : {11025u, 22050u, 44100u})
                for (uint16_t outChannels : {1, 2})
                    for (uint32_t outRate : {11025u, 22050u, 44100u}) {
                        const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
                        const std::size_t frames = 440;
                        const std::vector<uint8_t> in(frames * align, 0x80);
                        const TPcmFormat f{1, channels, rate, rate * align, align, bits};
                        const auto out = ConvertWave(f, in, outChannels, outRate);
                        // Integer math: 440 frames divide evenly at these rates, e.g. 440 at 44100
                        // into 11025 gives 110 frames, times the output channel count.
                        EXPECT_EQ(out.size(), frames * outRate / rate * outChannels)
                            << bits << " bits " << channels << " ch " << rate << " -> " << outChannels << " ch "
                            << outRate;
                    }
}

TEST(WaveConvert, OddSampleSizesAreRefused) {
    // 24-bit samples in 3-byte frames, which the converter does not handle.
    const TPcmFormat f{1, 1, 11025, 33075, 3, 24};
    try {
        ConvertWave(f, std::vector<uint8_t>(9, 0), 1, 11025);
        FAIL();
    } catch (const EWaveMixerError& e) {
        EXPECT_STREQ(e.what(), wavemixer_msg::kFormatNotSupported);
    }
}

}  // namespace
}  // namespace mosaro
