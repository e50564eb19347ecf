#include "data/Splash.h"

#include <gtest/gtest.h>

#include "tests/data/HexBytes.h"

using namespace mosaro;
using mosaro::testing::Hex;

namespace {

const std::string kEmptySplash = "01 AD AD AD  00 00 00 00  00 AD AD AD  00 00 00 00";
const std::string kThreeBytes = "01 AD AD AD  03 00 00 00  FF D8 FF  00 AD AD AD  00 00 00 00";

std::vector<uint8_t> Saved(const TSplash& splash) {
    TMemoryStream stream;
    splash.SaveToStream(stream);
    return stream.TakeData();
}

void LoadBytes(TSplash& splash, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream(bytes);
    stream.SetPosition(static_cast<int64_t>(bytes.size()) / 2);  // the reader rewinds first
    splash.LoadFromStream(stream);
}

}  // namespace

TEST(Splash, EmptySplashIsSixteenBytes) {
    TSplash splash;
    EXPECT_TRUE(splash.Empty());
    EXPECT_EQ(Saved(splash), Hex(kEmptySplash));
    LoadBytes(splash, Hex(kThreeBytes));
    LoadBytes(splash, Hex(kEmptySplash));
    EXPECT_TRUE(splash.Empty());
}

TEST(Splash, GoldenBytesRoundTrip) {
    TSplash splash;
    LoadBytes(splash, Hex(kThreeBytes));
    EXPECT_FALSE(splash.Empty());
    EXPECT_EQ(splash.Data().TakeData(), Hex("FF D8 FF"));
    LoadBytes(splash, Hex(kThreeBytes));
    EXPECT_EQ(Saved(splash), Hex(kThreeBytes));
}

TEST(Splash, UnknownChunksAreSkippedAndTheLastPictureChunkCounts) {
    TSplash splash;
    LoadBytes(splash, Hex("77 77 77 77  02 00 00 00  AA BB"
                          "01 AD AD AD  01 00 00 00  11"
                          "01 AD AD AD  02 00 00 00  22 33"
                          "00 AD AD AD  00 00 00 00"
                          "EE EE"));  // bytes after the end are not read
    EXPECT_EQ(splash.Data().TakeData(), Hex("22 33"));
}

TEST(Splash, TruncatedOrOversizedStreamsAreReadErrors) {
    const auto golden = Hex(kThreeBytes);
    for (std::size_t n = 0; n < golden.size(); ++n) {
        TSplash splash;
        EXPECT_THROW(LoadBytes(splash, {golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)}), EReadError)
            << "prefix " << n;
    }
    TSplash splash;
    EXPECT_THROW(LoadBytes(splash, Hex("01 AD AD AD  F0 FF FF FF  00 AD AD AD  00 00 00 00")), EReadError);
    EXPECT_THROW(LoadBytes(splash, Hex("12 34 56 78  FF FF FF FF  00 AD AD AD  00 00 00 00")), EReadError);
    EXPECT_TRUE(splash.Empty());
}
