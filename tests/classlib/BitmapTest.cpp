// TBitmap and the BMP format: files made by an outside tool, round trips through our writer in
// every pixel format, top-down rows, and malformed files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/BmpCodec.h"
#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "tests/data/HexBytes.h"

namespace mosaro {
namespace {

using testing::Hex;

const std::string kDir = std::string(MOSARO_FIXTURES_DIR) + "/classlib/";

std::vector<uint32_t> Pixels(const TBitmap& b, uint32_t mask = 0x00FFFFFF) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) out.push_back(b.ScanLine(y)[x] & mask);
    return out;
}

std::vector<uint8_t> FileBytes(const std::string& name) {
    TMemoryStream s;
    s.LoadFromFile(kDir + name);
    return s.TakeData();
}

std::unique_ptr<TBitmap> Load(const std::vector<uint8_t>& bytes) {
    TMemoryStream s(bytes);
    auto b = std::make_unique<TBitmap>();
    b->LoadFromStream(s);
    return b;
}

std::vector<uint32_t> Pixels(const std::unique_ptr<TBitmap>& b, uint32_t mask = 0x00FFFFFF) { return Pixels(*b, mask); }

// The 5 x 3 pattern of the fixtures, rows top-down.
const std::vector<uint32_t> kPattern = {
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000,  //
    0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080,  //
    0xFFFFFF, 0xFF0000, 0x000000, 0x00FF00, 0x0000FF,
};

TEST(BmpRead, FixturesOfEveryDepth) {
    struct Case {
        const char* file;
        TPixelFormat format;
    };
    for (const Case c : {Case{"rgb24.bmp", pf24bit}, Case{"pal4.bmp", pf4bit}, Case{"argb32.bmp", pf32bit}}) {
        const auto b = Load(FileBytes(c.file));
        EXPECT_EQ(b->Width(), 5) << c.file;
        EXPECT_EQ(b->Height(), 3) << c.file;
        EXPECT_EQ(b->PixelFormat(), c.format) << c.file;
        EXPECT_EQ(Pixels(b), kPattern) << c.file;
    }
    // The 32-bit file carries alpha through its bit fields: transparent top-left, the rest opaque.
    const auto argb = Load(FileBytes("argb32.bmp"));
    EXPECT_EQ(argb->ScanLine(0)[0] >> 24, 0u);
    EXPECT_EQ(argb->ScanLine(2)[4] >> 24, 255u);

    const auto mono = Load(FileBytes("mono1.bmp"));
    ASSERT_EQ(mono->Width(), 9);
    EXPECT_EQ(mono->PixelFormat(), pf1bit);
    const std::vector<uint32_t> monoWant = {0, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0,
                                            0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0xFFFFFF};
    EXPECT_EQ(Pixels(mono), monoWant);

    const auto grad8 = Load(FileBytes("grad8.bmp"));
    EXPECT_EQ(grad8->PixelFormat(), pf8bit);
    EXPECT_EQ(Pixels(grad8), Pixels(Load(FileBytes("grad24.bmp"))));
}

TEST(BmpRoundTrip, EveryPixelFormatKeepsItsPixels) {
    struct Case {
        TPixelFormat format;
        int colours;
        uint32_t mask;
        int bits;
    };
    for (const Case c : {Case{pf1bit, 2, 0x00FFFFFF, 1}, Case{pf4bit, 16, 0x00FFFFFF, 4}, Case{pf8bit, 256, 0x00FFFFFF, 8},
                         Case{pf24bit, 1 << 24, 0x00FFFFFF, 24}, Case{pf32bit, 1 << 24, 0xFFFFFFFF, 32}}) {
        TBitmap b;
        b.SetSize(37, 5);  // rows need padding in every depth
        b.SetPixelFormat(c.format);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x) {
                const uint32_t i = static_cast<uint32_t>(y * 37 + x);
                b.ScanLine(y)[x] = ((i * 2654435761u) % static_cast<uint32_t>(c.colours) * 0x010101u & 0x00FFFFFF) |
                                   ((i * 7) << 24);
                if (c.colours > 256) b.ScanLine(y)[x] = (i * 2654435761u) ^ (i << 8);
            }
        TMemoryStream s;
        b.SaveToStream(s);
        // Written row by row, the file is the one made in a single buffer, and as long as its
        // header says.
        const std::vector<uint8_t> whole = WriteBmp(b.Width(), b.Height(), b.Bits(), c.bits, b.Palette());
        EXPECT_EQ(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end()), whole) << "format " << c.format;
        ASSERT_GE(whole.size(), 6u);
        EXPECT_EQ(whole[2] | whole[3] << 8 | whole[4] << 16 | static_cast<std::size_t>(whole[5]) << 24, whole.size());
        s.SetPosition(0);
        TBitmap back;
        back.LoadFromStream(s);
        EXPECT_EQ(back.PixelFormat(), c.format);
        EXPECT_EQ(Pixels(back, c.mask), Pixels(b, c.mask)) << "format " << c.format;
    }
}

// A 2 x 2 file written by hand with rows top-down (negative height).
std::vector<uint8_t> TopDown24() {
    ByteWriter w;
    w.U8('B');
    w.U8('M');
    w.U32(14 + 40 + 16);
    w.U32(0);
    w.U32(54);
    w.U32(40);
    w.I32(2);
    w.I32(-2);
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(16);
    w.Zeros(16);
    const uint8_t rows[] = {0, 0, 255, 0, 255, 0, 0, 0,  // top: red, green, padding
                            255, 0, 0, 255, 255, 255, 0, 0};
    w.Bytes(rows, sizeof rows);
    return w.Take();
}

TEST(BmpRead, TopDownRowsAndBitFields16) {
    EXPECT_EQ(Pixels(Load(TopDown24())), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));

    // 16 bits per pixel, 5-6-5 bit fields after a plain info header, bottom-up.
    ByteWriter w;
    w.U8('B');
    w.U8('M');
    w.U32(0);
    w.U32(0);
    w.U32(14 + 40 + 12);
    w.U32(40);
    w.I32(2);
    w.I32(1);
    w.U16(1);
    w.U16(16);
    w.U32(3);
    w.Zeros(20);
    w.U32(0xF800);
    w.U32(0x07E0);
    w.U32(0x001F);
    w.U16(0xF800);  // red
    w.U16(0x07FF);  // green + blue
    const auto b = Load(w.Take());
    EXPECT_EQ(b->PixelFormat(), pf16bit);
    EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0xFF0000, 0x00FFFF}));
}

// A run-length file of Width x Height (bottom-up unless Height is negative) whose palette is
// index i -> colour 0x000000 + i, so that each pixel reads back as its index.
std::vector<uint8_t> RleBmp(int bpp, int32_t width, int32_t height, const std::vector<uint8_t>& data) {
    const uint32_t colours = 1u << bpp;
    ByteWriter w;
    w.U8('B');
    w.U8('M');
    w.U32(0);
    w.U32(0);
    w.U32(14 + 40 + colours * 4);
    w.U32(40);
    w.I32(width);
    w.I32(height);
    w.U16(1);
    w.U16(static_cast<uint16_t>(bpp));
    w.U32(bpp == 8 ? 1 : 2);
    w.U32(static_cast<uint32_t>(data.size()));
    w.Zeros(8);
    w.U32(colours);
    w.U32(0);
    for (uint32_t i = 0; i < colours; ++i) w.U32(i);
    w.Bytes(data);
    return w.Take();
}

TEST(BmpRead, RunLengthFilesMadeByAnOutsideTool) {
    // convert -seed 5 -size 37x12 plasma:fractal \( -size 37x11 xc:white -fill red
    //   -draw "circle 18,5 18,1" -fill blue -draw "rectangle 2,2 9,8" \) -append -colors 12
    //   +dither -type palette -compress RLE bmp3:rle8.bmp
    // and the same picture uncompressed: convert rle8.bmp -compress None -type truecolor bmp3:rle8-plain.bmp
    // (runs, literal runs of odd length with their pad byte, ends of lines and of the bitmap).
    const auto rle = Load(FileBytes("rle8.bmp"));
    EXPECT_EQ(rle->Width(), 37);
    EXPECT_EQ(rle->Height(), 23);
    EXPECT_EQ(rle->PixelFormat(), pf8bit);
    EXPECT_EQ(Pixels(rle), Pixels(Load(FileBytes("rle8-plain.bmp"))));
}

TEST(BmpRead, RunLengthEscapesOfBothDepths) {
    struct Case {
        const char* what;
        int bpp;
        int32_t width, height;
        const char* data;
        std::vector<uint32_t> want;  // top-down indices
    };
    const Case cases[] = {
        // Bottom row first: a run, end of line, a literal run of 3 (padded), end of bitmap.
        {"8: run and literal", 8, 4, 2, "04 07 00 00 00 03 01 02 03 00 00 01", {1, 2, 3, 0, 7, 7, 7, 7}},
        {"8: delta skips pixels (index 0)", 8, 3, 3, "01 05 00 02 01 01 01 06 00 01", {0, 0, 0, 0, 0, 6, 5, 0, 0}},
        {"8: runs and literals cut at the row's end", 8, 2, 2, "05 04 00 00 00 04 01 02 03 04 00 01", {1, 2, 4, 4}},
        {"8: rows past the top are ignored", 8, 1, 1, "01 02 00 00 01 09 00 00 01 08 00 01", {2}},
        {"8: end of bitmap early keeps index 0", 8, 2, 2, "02 03 00 01", {0, 0, 3, 3}},
        {"4: run alternates the nibbles", 4, 5, 1, "05 AB 00 01", {0xA, 0xB, 0xA, 0xB, 0xA}},
        {"4: literal of 5 nibbles padded to a word", 4, 6, 1, "00 05 12 34 50 00 01 F0 00 01",
         {1, 2, 3, 4, 5, 0xF}},
        {"4: literal of 3 nibbles", 4, 3, 2, "00 03 CD E0 00 00 03 21 00 01", {2, 1, 2, 0xC, 0xD, 0xE}},
        {"4: delta", 4, 4, 2, "00 02 03 01 01 90 00 01", {0, 0, 0, 9, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto b = Load(RleBmp(c.bpp, c.width, c.height, Hex(c.data)));
        EXPECT_EQ(b->PixelFormat(), c.bpp == 8 ? pf8bit : pf4bit) << c.what;
        EXPECT_EQ(Pixels(b), c.want) << c.what;
    }
}

TEST(BmpRead, BrokenRunLengthFilesAreRejected) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"no end of bitmap", RleBmp(8, 2, 2, Hex("02 01 00 00 02 01"))},
        {"literal past the end", RleBmp(8, 4, 1, Hex("00 04 01 02"))},
        {"delta past the end", RleBmp(4, 4, 1, Hex("00 02 01"))},
        {"nothing", RleBmp(8, 4, 1, {})},
        {"top-down", RleBmp(8, 2, -2, Hex("02 01 00 01"))},
        {"4-bit run-length on 8 bits", [] {
             auto v = RleBmp(8, 2, 1, Hex("02 01 00 01"));
             v[30] = 2;
             return v;
         }()},
    };
    for (const Case& c : cases) EXPECT_THROW(Load(c.bytes), EInvalidGraphic) << c.what;
    // Every truncation of a file that holds every escape.
    const auto whole = RleBmp(4, 6, 3, Hex("00 05 12 34 50 00 00 02 01 01 02 77 00 00 03 A5 00 01"));
    EXPECT_NO_THROW(Load(whole));
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_THROW(Load(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))),
                     EInvalidGraphic)
            << n;
}

TEST(BmpRead, MalformedFilesAreRejected) {
    const std::vector<uint8_t> good = FileBytes("pal4.bmp");
    auto patched = [&](std::size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> v = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) v[at + i] = bytes[i];
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"magic", patched(0, {'B', 'N'})},
        {"info size", patched(14, {41, 0x10, 0, 0})},
        {"zero width", patched(18, {0, 0, 0, 0})},
        {"negative width", patched(18, {0xFB, 0xFF, 0xFF, 0xFF})},
        {"huge height", patched(22, {0, 0, 0, 0x10})},
        {"most negative height", patched(22, {0, 0, 0, 0x80})},
        {"planes", patched(26, {2, 0})},
        {"depth 7", patched(28, {7, 0})},
        {"8-bit run-length on 4 bits", patched(30, {1, 0, 0, 0})},
        {"bit fields on 4 bits", patched(30, {3, 0, 0, 0})},
        {"too many colours", patched(46, {17, 0, 0, 0})},
        {"pixels past the end", patched(10, {0xF0, 0, 0, 0})},
        {"pixels inside the header", patched(10, {20, 0, 0, 0})},
    };
    for (const Case& c : cases) EXPECT_THROW(Load(c.bytes), EInvalidGraphic) << c.what;
    // A 24-bit file whose pixel offset is 0 or inside its info header (the bytes after the
    // headers would otherwise be taken as pixels); the offset right after the headers loads.
    for (const uint32_t offset : {0u, 14u, 53u}) {
        std::vector<uint8_t> v = TopDown24();
        v[10] = static_cast<uint8_t>(offset);
        EXPECT_THROW(Load(v), EInvalidGraphic) << "24-bit pixels at " << offset;
    }
    EXPECT_NO_THROW(Load(TopDown24()));
    // Every truncation.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(Load(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))),
                     EInvalidGraphic)
            << n;
    // A mask whose bits are not contiguous.
    std::vector<uint8_t> fields = FileBytes("argb32.bmp");
    fields[54] = 0x0F;
    fields[55] = 0xF0;
    fields[56] = 0x0F;
    EXPECT_THROW(Load(fields), EInvalidGraphic);
    try {
        Load(patched(0, {'X'}));
        ADD_FAILURE() << "a file without the BM magic loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
}

TEST(Bitmap, NewPixelsAreZeroAndSizeIsChecked) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.ScanLine(0), nullptr);
    b.SetSize(3, 2);
    for (uint32_t p : Pixels(b, 0xFFFFFFFF)) EXPECT_EQ(p, 0u);
    b.SetSize(-4, 2);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_TRUE(b.Empty());
    EXPECT_THROW(b.SetSize(TBitmap::kMaxSide + 1, 1), EOutOfResources);
    int changes = 0;
    b.OnChange = [&](TPersistent&) { ++changes; };
    b.SetSize(2, 2);
    b.SetSize(2, 2);
    EXPECT_EQ(changes, 1);
}

TEST(Bitmap, AssignCopiesPixelsAndSettings) {
    TBitmap a;
    a.SetSize(2, 1);
    a.SetPixelFormat(pf32bit);
    a.ScanLine(0)[1] = 0x12345678;
    a.SetTransparent(true);
    a.SetTransparentColor(clFuchsia);
    TBitmap b;
    b.Assign(a);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.ScanLine(0)[1], 0x12345678u);
    EXPECT_EQ(b.PixelFormat(), pf32bit);
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.TransparentColor(), clFuchsia);
    // Without a set colour the bottom-left pixel is the transparent one (as 0x00BBGGRR).
    TBitmap c;
    c.SetSize(1, 2);
    c.ScanLine(1)[0] = 0x00112233;
    EXPECT_EQ(c.TransparentColor(), 0x00332211);
}

TEST(Bitmap, SwapExchangesPicturesWithoutCopyingAndAnnouncesBoth) {
    TBitmap a, b;
    a.SetSize(3, 2);
    a.SetPixelFormat(pf32bit);
    a.ScanLine(1)[2] = 0x12345678;
    a.SetTransparent(true);
    a.SetTransparentColor(clFuchsia);
    const uint32_t* aPixels = a.Bits();
    b.SetSize(1, 1);
    b.SetPixelFormat(pf24bit);
    b.ScanLine(0)[0] = 0x00ABCDEF;
    int aChanges = 0, bChanges = 0;
    a.OnChange = [&](TPersistent&) { ++aChanges; };
    b.OnChange = [&](TPersistent&) { ++bChanges; };
    a.Swap(b);
    EXPECT_EQ(b.Bits(), aPixels);  // the same pixels, not a copy
    EXPECT_EQ(std::make_tuple(b.Width(), b.Height(), b.PixelFormat()), std::make_tuple(3, 2, pf32bit));
    EXPECT_EQ(b.ScanLine(1)[2], 0x12345678u);
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.TransparentColor(), clFuchsia);
    EXPECT_EQ(std::make_tuple(a.Width(), a.Height(), a.PixelFormat()), std::make_tuple(1, 1, pf24bit));
    EXPECT_EQ(a.ScanLine(0)[0], 0x00ABCDEFu);
    EXPECT_FALSE(a.Transparent());
    EXPECT_GE(aChanges, 1);
    EXPECT_GE(bChanges, 1);
    // With an empty bitmap: one takes the picture over, the other is left empty.
    TBitmap empty;
    empty.Swap(b);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Bits(), nullptr);
    EXPECT_EQ(empty.Bits(), aPixels);
    empty.Swap(empty);
    EXPECT_EQ(empty.Bits(), aPixels);
}

TEST(BitmapCanvas, NoCanvasWithoutAWindowSystem) {
    IGraphicDrawing* previous = SetGraphicDrawing(nullptr);
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    EXPECT_THROW(bitmap.Canvas(), EInvalidGraphic);
    SetGraphicDrawing(previous);
}

}  // namespace
}  // namespace mosaro
