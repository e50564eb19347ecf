// The exact bytes both encoders write for a table of pictures, pinned by their size and a 64-bit
// hash. Changes to the encoders' speed must leave every byte as it was; the pixels are made from
// integers only, so every build (native, Windows) makes the same pictures and must match.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "gif/GifLzw.h"

namespace mosaro {
namespace {

// A small deterministic generator (the same numbers on every compiler and library).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

private:
    uint32_t state_;
};

struct Picture {
    int width, height;
    std::vector<uint8_t> pixels;
};

// A pixel from its place, the noise and the pixel made before it.
using Maker = std::function<uint8_t(int x, int y, Noise& noise, uint8_t last)>;

Picture Make(int width, int height, const Maker& pixel) {
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height)};
    Noise noise(12345);
    uint8_t last = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) last = p.pixels[static_cast<std::size_t>(y) * width + x] = pixel(x, y, noise, last);
    return p;
}

// Smooth shading that wanders over the whole range, with a little noise: short strings, a table
// that fills and is emptied hundreds of times.
uint8_t Photo(int x, int y, Noise& noise, uint8_t) {
    const int shade = (x * x / 37 + y * y / 53 + x * y / 91) % 512;
    const int folded = shade < 256 ? shade : 511 - shade;
    const int v = folded + static_cast<int>(noise.Next() % 9) - 4;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

uint8_t Stripes(int x, int y, Noise&, uint8_t) { return static_cast<uint8_t>((x / 37 + y / 53) % 6); }

uint8_t RandomOf(int colors, Noise& noise) { return static_cast<uint8_t>(noise.Next() % static_cast<uint32_t>(colors)); }

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ull;
    return h;
}

struct BytesCase {
    const char* name;
    int width, height;
    Maker pixel;
    int bits, colors;
    bool interlaced;
    bool rle;
    std::size_t size;  // of what the encoder writes
    uint64_t hash;     // of the same bytes
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class EncoderBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(EncoderBytes, AreThoseWrittenBefore) {
    const BytesCase& c = GetParam();
    const Picture p = Make(c.width, c.height, c.pixel);
    TMemoryStream out;
    if (c.rle)
        TRLEEncoder(nullptr).Encode(out, c.bits, c.colors, p.pixels.data(), c.interlaced, c.height, c.width);
    else
        TLZWEncoder(nullptr).Encode(out, c.bits, c.colors, p.pixels.data(), c.interlaced, c.height, c.width);
    const std::vector<uint8_t> bytes = out.TakeData();
    char hash[32];
    std::snprintf(hash, sizeof hash, "0x%016llX", static_cast<unsigned long long>(Fnv1a(bytes)));
    char expected[32];
    std::snprintf(expected, sizeof expected, "0x%016llX", static_cast<unsigned long long>(c.hash));
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_STREQ(hash, expected);
}

const Maker kPhoto = Photo;
const Maker kStripes = Stripes;
const Maker kOneColour = [](int, int, Noise&, uint8_t) -> uint8_t { return 3; };
const Maker kRandom2 = [](int, int, Noise& n, uint8_t) { return RandomOf(2, n); };
const Maker kRandom5 = [](int, int, Noise& n, uint8_t) { return RandomOf(5, n); };
const Maker kRandom16 = [](int, int, Noise& n, uint8_t) { return RandomOf(16, n); };
const Maker kRandom256 = [](int, int, Noise& n, uint8_t) { return RandomOf(256, n); };
// Runs of random length and colour: strings of every length.
const Maker kRuns = [](int, int, Noise& n, uint8_t last) {
    return n.Next() % 23 == 0 ? static_cast<uint8_t>(n.Next() % 256) : last;
};

// clang-format off
const BytesCase kCases[] = {
    {"Photo",                  701,  523, kPhoto,     8, 256, false, false, 474056, 0xB510237CB3F0CBE4},
    {"PhotoInterlaced",        701,  523, kPhoto,     8, 256, true,  false, 473820, 0x878F15BA17D3D79B},
    {"Stripes",                640,  480, kStripes,   3,   6, false, false,  12117, 0xCD9D3C398FF59100},
    {"OneColourBits2",         333,  211, kOneColour, 2,   4, false, false,    369, 0xA0E732579FC7D990},
    {"OneColourBits8",         999,  777, kOneColour, 8, 256, false, false,   1597, 0xD779AEBF6EFC57F4},
    {"Random2",                257,  129, kRandom2,   1,   2, false, false,   4302, 0x079C8CFAC90C4300},
    {"Random5",                311,   97, kRandom5,   3,   5, true,  false,  10214, 0x824F9E039A2F8992},
    {"Random16",               100,   77, kRandom16,  4,  16, false, false,   4981, 0x006A6224A92922E9},
    {"Random256",             1025,   65, kRandom256, 8, 256, false, false,  92863, 0xF6059BE3472C918B},
    {"Runs",                   613,  419, kRuns,      8, 256, false, false,  57785, 0x7D3C59FBECF4602D},
    {"OnePixel",                 1,    1, kRandom16,  4,  16, false, false,      5, 0xA7164D1C5D533B0C},
    {"OneColumn",                1, 4099, kPhoto,     8, 256, false, false,   5546, 0x7995E3B6C03CFC4C},
    {"OneRowAcrossClears",    9001,    1, kRandom256, 8, 256, false, false,  12406, 0x347C78B7042C0162},
    {"ThreeByFiveInterlaced",    3,    5, kRandom5,   3,   5, true,  false,     12, 0xD8A4F2607F232418},
    {"PhotoRle",               301,  203, kPhoto,     8, 256, false, true,   69285, 0xDDF3A316E4721CB3},
    {"StripesRle",             640,  480, kStripes,   3,   6, true,  true,   45481, 0x063C3696DE9B3C75},
    {"OneColourRle",           999,  777, kOneColour, 2,   4, false, true,    1474, 0x794092FF48A009E3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pictures, EncoderBytes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mosaro
