// Conformance against giflib, the reference decoder and a byte-exact peer of the LZW encoder.
// Native builds only: giflib is not part of the Windows builds.
#ifndef _WIN32

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "gif/GifLzw.h"
#include "tests/gif/GifTestUtil.h"

namespace mosaro {
namespace {

using namespace giftest;

// One decoded frame in a form both decoders can fill, so their results compare field by field.
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<TGIFColor> colors;  // the table the frame uses
};

// A read cursor over a byte vector, handed to giflib as user data.
struct MemoryInput {
    const std::vector<uint8_t>* bytes;
    std::size_t at = 0;
};

// The giflib read callback. It copies at most the bytes left after the cursor and returns how many
// it copied, so a read past the end comes back short instead of overrunning.
int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), in->bytes->size() - in->at);
    std::memcpy(out, in->bytes->data() + in->at, k);
    in->at += k;
    return static_cast<int>(k);
}

std::vector<TGIFColor> Colors(const ColorMapObject* map) {
    std::vector<TGIFColor> out;
    // A frame with neither a local nor a global map gets an empty colour list.
    if (!map) return out;
    for (int i = 0; i < map->ColorCount; ++i)
        out.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return out;
}

// Decodes every frame with giflib; empty on failure.
std::vector<Frame> GiflibDecode(const std::vector<uint8_t>& bytes) {
    MemoryInput in{&bytes};
    int error = 0;
    // giflib pulls the input through ReadMemory, using the cursor in.
    GifFileType* gif = DGifOpen(&in, ReadMemory, &error);
    if (!gif) return {};
    std::vector<Frame> frames;
    // If slurping fails, no frames are kept, and the file is still closed below.
    if (DGifSlurp(gif) == GIF_OK) {
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& s = gif->SavedImages[i];
            Frame f{s.ImageDesc.Left, s.ImageDesc.Top, s.ImageDesc.Width, s.ImageDesc.Height, {}, {}};
            f.pixels.assign(s.RasterBits, s.RasterBits + static_cast<std::size_t>(f.width) * f.height);
            // A frame's local table wins, and the global table is used otherwise.
            f.colors = Colors(s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap);
            frames.push_back(std::move(f));
        }
    }
    DGifCloseFile(gif, &error);
    return frames;
}

std::vector<Frame> OurDecode(const std::vector<uint8_t>& bytes) {
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, bytes);
    // Any warning while loading a corpus file counts as a failure.
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    std::vector<Frame> frames;
    for (int i = 0; i < image.Images().Count(); ++i) {
        TGIFSubImage* s = image.Images()[i];
        // Empty subimages are left out so the frame list lines up with giflib's.
        if (s->Empty()) continue;
        const auto px = s->PixelData();
        frames.push_back({s->Left(), s->Top(), s->Width(), s->Height(), {px.begin(), px.end()},
                          s->ActiveColorMap().Colors()});
    }
    return frames;
}

void ExpectSameFrames(const std::vector<Frame>& ours, const std::vector<Frame>& theirs, const std::string& what) {
    ASSERT_EQ(ours.size(), theirs.size()) << what;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].left, theirs[i].left) << what << " frame " << i;
        EXPECT_EQ(ours[i].top, theirs[i].top) << what << " frame " << i;
        EXPECT_EQ(ours[i].width, theirs[i].width) << what << " frame " << i;
        EXPECT_EQ(ours[i].height, theirs[i].height) << what << " frame " << i;
        EXPECT_TRUE(ours[i].pixels == theirs[i].pixels) << what << " frame " << i << ": indices differ";
        // Our writer pads tables to a power of two; compare the entries both have.
        const std::size_t n = std::min(ours[i].colors.size(), theirs[i].colors.size());
        EXPECT_TRUE(std::equal(ours[i].colors.begin(), ours[i].colors.begin() + static_cast<std::ptrdiff_t>(n),
                               theirs[i].colors.begin()))
            << what << " frame " << i << ": colours differ";
    }
}

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    // Only .gif files in the fixture folder are taken. Sorting them makes the test order and
    // failure messages the same on every run.
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("")))
        if (entry.path().extension() == ".gif") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(GifConformance, CorpusDecodesToTheSameIndicesAsGiflib) {
    const auto files = CorpusFiles();
    // The corpus must hold at least 20 files, so a missing fixture folder fails instead of passing
    // with nothing checked.
    ASSERT_GE(files.size(), 20u);
    for (const auto& file : files) {
        const auto bytes = ReadFileBytes(file);
        const auto theirs = GiflibDecode(bytes);
        ASSERT_FALSE(theirs.empty()) << file;
        ExpectSameFrames(OurDecode(bytes), theirs, file);
    }
}

TEST(GifConformance, FilesWeWriteDecodeInGiflib) {
    for (const auto& file : CorpusFiles()) {
        const auto bytes = ReadFileBytes(file);
        const auto reference = GiflibDecode(bytes);
        // Each file is reloaded and written with both compressions. giflib must decode each to the
        // same frames as the original file.
        for (TGIFCompression compression : {ecLZW, ecRLE}) {
            TGIFImage image;
            Warnings warnings;
            warnings.Attach(image);
            Load(image, bytes);
            image.SetCompression(compression);
            const auto written = Save(image);
            ExpectSameFrames(GiflibDecode(written), reference,
                             file + (compression == ecRLE ? " (RLE)" : " (LZW)"));
        }
    }
}

struct MemoryOutput {
    std::vector<uint8_t> bytes;
};

// The giflib write callback appends everything and reports all n bytes as written.
int WriteMemory(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<MemoryOutput*>(gif->UserData);
    out->bytes.insert(out->bytes.end(), data, data + n);
    return n;
}

// giflib's encoding of the frame: the bytes after the image descriptor, up to the trailer.
std::vector<uint8_t> GiflibEncode(const std::vector<uint8_t>& px, int width, int height, int bits, bool interlaced) {
    MemoryOutput out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteMemory, &error);
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    EGifPutScreenDesc(gif, width, height, bits, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    // Rows are handed over in stored order, which for interlaced frames is the pass order from
    // GIFRowOrder.
    for (int row : GIFRowOrder(height, interlaced))
        EGifPutLine(gif, const_cast<GifPixelType*>(px.data()) + static_cast<std::size_t>(row) * width, width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    // The bytes before the image data are skipped: the 13-byte header and screen descriptor, the 3
    // * 2^bits global table, and the 10-byte image descriptor. For 8 bits that is 13 + 768 + 10 =
    // 791. The final byte, the trailer, is dropped.
    const std::size_t start = 13 + 3 * (std::size_t{1} << bits) + 10;
    if (out.bytes.size() < start + 1) return {};
    return {out.bytes.begin() + static_cast<std::ptrdiff_t>(start), out.bytes.end() - 1};
}

TEST(GifConformance, LzwEncoderIsByteIdenticalToGiflib) {
    struct Size {
        int w, h;
    };
    std::mt19937 rng(42);
    int cases = 0;
    // Eight bit depths times six sizes times three patterns times two interlace settings gives the
    // 288 cases counted below.
    for (int bits = 1; bits <= 8; ++bits)
        for (Size s : {Size{1, 1}, Size{3, 1}, Size{17, 13}, Size{300, 200}, Size{640, 97}, Size{4100, 3}})
            for (int pattern = 0; pattern < 3; ++pattern)
                for (bool interlaced : {false, true}) {
                    const int colors = 1 << bits;
                    std::vector<uint8_t> px(static_cast<std::size_t>(s.w) * s.h);
                    uint8_t run = 0;
                    for (auto& p : px) {
                        // Pattern 0 is uniform noise. Pattern 1 holds a colour and changes it with
                        // a 1-in-19 chance per pixel. Pattern 2 is one colour, the highest index.
                        if (pattern == 0) p = static_cast<uint8_t>(rng() % colors);
                        if (pattern == 1) {
                            if (rng() % 19 == 0) run = static_cast<uint8_t>(rng() % colors);
                            p = run;
                        }
                        if (pattern == 2) p = static_cast<uint8_t>(colors - 1);
                    }
                    TMemoryStream ours;
                    // The arguments run stream, bits, colour count, pixels, interlace flag,
                    // height, then width.
                    TLZWEncoder(nullptr).Encode(ours, bits, colors, px.data(), interlaced, s.h, s.w);
                    const auto theirs = GiflibEncode(px, s.w, s.h, bits, interlaced);
                    ASSERT_FALSE(theirs.empty());
                    EXPECT_TRUE(ours.TakeData() == theirs)
                        << "bits " << bits << " " << s.w << "x" << s.h << " pattern " << pattern << " interlaced "
                        << interlaced;
                    ++cases;
                }
    EXPECT_EQ(cases, 288);
}

// Pictures large enough that the string table fills and is emptied several hundred times, as
// photographs do: noise, and smooth shading with a little noise.
TEST(GifConformance, LzwEncoderIsByteIdenticalToGiflibAcrossManyTableClears) {
    constexpr int kWidth = 1500, kHeight = 1000;
    std::mt19937 rng(7);
    for (int pattern = 0; pattern < 2; ++pattern) {
        std::vector<uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int noise = static_cast<int>(rng() % 256);
                // A shade of at most 247, plus up to 8, stays within 255, so the cast never wraps.
                const int shade = (x / 6 + y / 9) % 248 + noise % 9;
                px[static_cast<std::size_t>(y) * kWidth + x] = static_cast<uint8_t>(pattern == 0 ? noise : shade);
            }
        TMemoryStream ours;
        TLZWEncoder(nullptr).Encode(ours, 8, 256, px.data(), false, kHeight, kWidth);
        const auto theirs = GiflibEncode(px, kWidth, kHeight, 8, false);
        ASSERT_FALSE(theirs.empty());
        EXPECT_TRUE(ours.TakeData() == theirs) << "pattern " << pattern;
    }
}

TEST(GifConformance, InterlacedHeightsOneToNineDecodeInGiflib) {
    for (TGIFCompression compression : {ecLZW, ecRLE})
        for (int h = 1; h <= 9; ++h) {
            const auto bytes = ReadFileBytes(FixturePath("im-interlaced-h" + std::to_string(h) + ".gif"));
            TGIFImage image;
            Load(image, bytes);
            // The frame's own map is cleared first. Otherwise the interlace flag is not kept, and
            // the assert below would fail.
            image.Images()[0]->ColorMap().Clear();  // without a local map the interlace flag is kept
            ASSERT_TRUE(image.Images()[0]->Interlaced());
            image.SetCompression(compression);
            const auto written = Save(image);
            const auto theirs = GiflibDecode(written);
            ASSERT_EQ(theirs.size(), 1u) << h;
            const auto px = image.Images()[0]->PixelData();
            // giflib's indices must equal our pixel data for heights 1 to 9, the small heights
            // where some interlace passes hold no rows.
            EXPECT_TRUE(theirs[0].pixels == std::vector<uint8_t>(px.begin(), px.end())) << "height " << h;
        }
}

}  // namespace
}  // namespace mosaro

#endif  // _WIN32
