// JPEG pictures, icons and the picture-format registry.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"

#include <jpeglib.h>

namespace mosaro {
namespace {

// Fixture files come from the folder that MOSARO_FIXTURES_DIR names at build time, and the
// trailing slash lets a file name be appended directly.
const std::string kDir = std::string(MOSARO_FIXTURES_DIR) + "/classlib/";

// Reads a whole fixture file into memory through a stream and hands back its bytes.
std::vector<uint8_t> FileBytes(const std::string& name) {
    TMemoryStream s;
    s.LoadFromFile(kDir + name);
    return s.TakeData();
}

// A smooth 64 x 48 picture that JPEG keeps closely.
void Gradient(TBitmap& b) {
    // Each pixel is 0x00RRGGBB, with red x * 4 (at most 252), green y * 5 (at most 235) and blue
    // (x + y) * 2 (at most 220), so no channel overflows its byte.
    b.SetSize(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            b.ScanLine(y)[x] = static_cast<uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x + y) * 2));
}

// Returns the largest difference found in any of the three low bytes between pixels at the same
// place; it reads b at a's size, so b must be at least as large as a.
int MaxChannelDifference(const TBitmap& a, const TBitmap& b) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a.ScanLine(y)[x] >> s) & 0xFF) -
                                                 static_cast<int>((b.ScanLine(y)[x] >> s) & 0xFF)));
    return worst;
}

TEST(Jpeg, RoundTripThroughMemory) {
    TBitmap source;
    Gradient(source);
    TJPEGImage jpeg;
    // 90 is the quality before any is set.
    EXPECT_EQ(jpeg.CompressionQuality(), 90);
    // Assigning from a bitmap encodes its pixels into the JPEG.
    jpeg.Assign(source);
    EXPECT_EQ(jpeg.Width(), 64);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    ASSERT_GT(stream.Size(), 100);
    // 0xFF 0xD8 is the JPEG start-of-image marker, so the stream starts like a real JPEG file.
    EXPECT_EQ(stream.Memory()[0], 0xFF);
    EXPECT_EQ(stream.Memory()[1], 0xD8);

    // Rewound, because saving left the position at the end of the stream.
    stream.SetPosition(0);
    TJPEGImage back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.Width(), 64);
    EXPECT_EQ(back.Height(), 48);
    // JPEG loses detail, but on this smooth gradient every channel stays within 12 of the source.
    EXPECT_LE(MaxChannelDifference(back.Bitmap(), source), 12);
    // Saving what was loaded writes the same bytes again.
    TMemoryStream again;
    back.SaveToStream(again);
    EXPECT_EQ(again.TakeData(), stream.TakeData());

    // A bitmap assigned from the picture gets its pixels.
    TBitmap bitmap;
    bitmap.Assign(back);
    EXPECT_EQ(bitmap.Width(), 64);
    // The bitmap taken from the decoded JPEG has 24-bit pixels.
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
}

TEST(Jpeg, ReducedDecodeShrinksEachSideRoundingUp) {
    TBitmap source;
    Gradient(source);  // 64 x 48
    // A width of 61 is not a multiple of 8, so the reduced sizes show the rounding up: 61 / 2 =
    // 30.5 gives 31, 61 / 4 = 15.25 gives 16 and 61 / 8 = 7.6 gives 8, while the height of 48
    // divides evenly.
    source.SetWidth(61);
    const std::vector<uint8_t> bytes = EncodeJpeg(source, 90);
    int32_t w = 0, h = 0;
    ReadJpegSize(bytes.data(), bytes.size(), w, h);
    EXPECT_EQ(w, 61);
    EXPECT_EQ(h, 48);
    struct Case {
        int reduction, width, height;
    };
    for (const Case c : {Case{1, 61, 48}, Case{2, 31, 24}, Case{4, 16, 12}, Case{8, 8, 6}}) {
        TBitmap decoded;
        DecodeJpeg(bytes.data(), bytes.size(), decoded, c.reduction);
        EXPECT_EQ(decoded.Width(), c.width) << c.reduction;
        EXPECT_EQ(decoded.Height(), c.height) << c.reduction;
    }
    TBitmap untouched;
    // A reduction of 3, unlike 1, 2, 4 and 8 above, is refused with EJPEG, and so is reading the
    // size from only the first 10 bytes.
    EXPECT_THROW(DecodeJpeg(bytes.data(), bytes.size(), untouched, 3), EJPEG);
    EXPECT_THROW(ReadJpegSize(bytes.data(), 10, w, h), EJPEG);
}

TEST(Jpeg, ReductionIsTheLargestThatKeepsTheNeededSize) {
    struct Case {
        int32_t width, height, needWidth, needHeight;
        int reduction;
    };
    // For 3840 by 2400 with 1900 by 1000 needed, a reduction of 2 gives 1920 by 1200, which is
    // enough, while 4 gives only 960 wide; a need of 1921 wide makes even 2 too small. For a need
    // of 400 by 301, a reduction of 8 gives 480 by 300, one row short, so 4 is chosen; a need
    // larger than the picture gives 1.
    for (const Case c : {Case{3840, 2400, 1900, 1000, 2}, Case{3840, 2400, 1921, 1000, 1},
                         Case{3840, 2400, 960, 600, 4}, Case{3840, 2400, 400, 300, 8}, Case{3840, 2400, 400, 301, 4},
                         Case{800, 600, 800, 600, 1}, Case{800, 600, 1000, 700, 1}})
        EXPECT_EQ(JpegReductionFor(c.width, c.height, c.needWidth, c.needHeight), c.reduction)
            << c.width << "x" << c.height << " for " << c.needWidth << "x" << c.needHeight;
}

TEST(Jpeg, QualityChangesTheSize) {
    TBitmap source;
    Gradient(source);
    // White dots on every second row of the diagonal add detail, so the chosen quality has
    // something to keep or discard.
    for (int y = 0; y < 48; y += 2) source.ScanLine(y)[y] = 0xFFFFFF;  // some detail
    auto sizeAt = [&](int quality) {
        TJPEGImage jpeg;
        jpeg.SetCompressionQuality(quality);
        jpeg.Assign(source);
        TMemoryStream s;
        jpeg.SaveToStream(s);
        return s.Size();
    };
    // Lower quality discards more, so it writes fewer bytes.
    EXPECT_LT(sizeAt(20), sizeAt(90));
    EXPECT_LT(sizeAt(90), sizeAt(100));
}

TEST(Jpeg, FixtureFromAnOutsideTool) {
    // A file written by another encoder checks that decoding does not only agree with this code's
    // own encoder.
    TMemoryStream s(FileBytes("pattern.jpg"));
    TJPEGImage jpeg;
    jpeg.LoadFromStream(s);
    EXPECT_EQ(jpeg.Width(), 5);
    EXPECT_EQ(jpeg.Height(), 3);
    const uint32_t topLeft = jpeg.Bitmap().ScanLine(0)[0];
    // Only the red byte is checked, and loosely, because JPEG colour is approximate.
    EXPECT_GT((topLeft >> 16) & 0xFF, 128u);  // reddish
}

// A 48 x 16 picture of three 16 x 16 blocks of one colour each, written by libjpeg from inks
// (C, M, Y, K per pixel, 255 full ink) in the file's own colour space: stored inverted, as print
// tools store them, when the file carries the Adobe marker.
std::vector<uint8_t> InkJpeg(const std::array<std::array<uint8_t, 4>, 3>& blocks, J_COLOR_SPACE space, bool adobe) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets its size while compressing; the bytes are
    // copied out and the buffer is released with free at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 48;
    cinfo.image_height = 16;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // jpeg_set_defaults has to come after in_color_space is set, since the defaults depend on it;
    // jpeg_set_colorspace then picks the colour space stored in the file.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, space);
    // Set after jpeg_set_colorspace, which turns the Adobe marker on for CMYK and YCCK, so the
    // flag passed in is what decides.
    cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, 100, TRUE);
    // One-to-one sampling of every component keeps chroma at full resolution, so block colours are
    // not averaged with their neighbours.
    for (int i = 0; i < cinfo.num_components; ++i) cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(48 * 4);
    // Every row is the same, so one row is built once and written 16 times; x / 16 picks block 0,
    // 1 or 2.
    for (int x = 0; x < 48; ++x)
        for (int c = 0; c < 4; ++c) {
            const uint8_t ink = blocks[static_cast<std::size_t>(x / 16)][static_cast<std::size_t>(c)];
            // With the Adobe marker, each ink is stored as 255 - ink.
            row[static_cast<std::size_t>(x * 4 + c)] = adobe ? static_cast<uint8_t>(255 - ink) : ink;
        }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Samples pixel (8 + 16 * i, 8), well inside each 16-pixel block and away from the edges where
// JPEG blends blocks, allowing a difference of up to 6 per channel.
void ExpectBlocks(const TBitmap& b, const std::array<uint32_t, 3>& rgb, const std::string& what) {
    ASSERT_EQ(b.Width(), 48) << what;
    ASSERT_EQ(b.Height(), 16) << what;
    for (int i = 0; i < 3; ++i) {
        const uint32_t got = b.ScanLine(8)[8 + 16 * i];
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(static_cast<int>((got >> s) & 0xFF), static_cast<int>((rgb[static_cast<std::size_t>(i)] >> s) & 0xFF), 6)
                << what << " block " << i << " shift " << s;
    }
}

TEST(Jpeg, CmykAndYcckFilesLoadAsRgb) {
    // Red, blue and a green: inks (0, 255, 255, 0), (255, 255, 0, 0) and half black over cyan.
    const std::array<std::array<uint8_t, 4>, 3> inks = {{{0, 255, 255, 0}, {255, 255, 0, 0}, {255, 0, 255, 128}}};
    const std::array<uint32_t, 3> rgb = {0xFF0000, 0x0000FF, 0x007F00};
    for (const J_COLOR_SPACE space : {JCS_CMYK, JCS_YCCK})
        for (const bool adobe : {true, false}) {
            if (space == JCS_YCCK && !adobe) continue;  // YCCK is told by the Adobe marker alone
            const std::vector<uint8_t> bytes = InkJpeg(inks, space, adobe);
            TMemoryStream s(bytes);
            TJPEGImage jpeg;
            // The assertion ends the whole test if a file fails to load, since the colour checks
            // would mean nothing without a picture.
            ASSERT_NO_THROW(jpeg.LoadFromStream(s));
            ExpectBlocks(jpeg.Bitmap(), rgb, std::string(space == JCS_CMYK ? "CMYK" : "YCCK") + (adobe ? " Adobe" : ""));
        }
    // Made by ImageMagick: convert -size 16x16 xc:'#FF0000' xc:'#0000FF' xc:'#30C060' +append
    //   -colorspace CMYK -quality 100 -sampling-factor 1x1 ycck.jpg (a YCCK file with the Adobe marker)
    TMemoryStream s(FileBytes("ycck.jpg"));
    TJPEGImage jpeg;
    ASSERT_NO_THROW(jpeg.LoadFromStream(s));
    ExpectBlocks(jpeg.Bitmap(), {0xFF0000, 0x0000FF, 0x30C060}, "ImageMagick YCCK");
}

// A noisy W x H picture written by libjpeg with 2 x 2 chroma sampling, as one scan or progressive.
std::vector<uint8_t> NoisyJpeg(int w, int h, bool progressive) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // jpeg_simple_progression must follow jpeg_set_defaults, which resets the scan settings.
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(w) * 3);
    // A fixed seed makes every call produce the same noise, and the top byte of each linear
    // congruential step gives one sample; noise compresses poorly, so the file is long enough to
    // cut at several depths.
    uint32_t seed = 1;
    while (cinfo.next_scanline < cinfo.image_height) {
        for (auto& b : row) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The library's own decoding of every row, as 0x00RRGGBB pixels, warnings ignored.
std::vector<uint32_t> LibraryDecode(const std::vector<uint8_t>& bytes, int reduction) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    // The empty handler silences the warnings libjpeg would otherwise print, such as the one for
    // data that ends early.
    err.emit_message = [](j_common_ptr, int) {};
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // JCS_EXT_BGRX writes four bytes per pixel in the order B, G, R, X, which a little-endian
    // machine reads as a uint32_t of the form 0xXXRRGGBB; the mask at the end clears the X byte.
    cinfo.out_color_space = JCS_EXT_BGRX;
    // With the default scale_num of 1, the image is decoded at 1 / reduction of its size.
    cinfo.scale_denom = static_cast<unsigned>(reduction);
    jpeg_start_decompress(&cinfo);
    // output_width and output_height are known only after jpeg_start_decompress.
    std::vector<uint32_t> pixels(std::size_t{cinfo.output_width} * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = reinterpret_cast<JSAMPROW>(pixels.data() + std::size_t{cinfo.output_scanline} * cinfo.output_width);
        jpeg_read_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    for (auto& p : pixels) p &= 0x00FFFFFF;
    return pixels;
}

TEST(Jpeg, TruncatedFilesLoadAsTheLibraryDecodesThemWithTheMissingPartGrey) {
    for (const bool progressive : {false, true}) {
        const std::vector<uint8_t> whole = NoisyJpeg(40, 600, progressive);
        // The file is cut to a fifth, to a half, or to all but the last three bytes, which loses
        // the end marker and the byte before it.
        for (const std::size_t keep : {whole.size() / 5, whole.size() / 2, whole.size() - 3})
            for (const int reduction : {1, 4}) {
                SCOPED_TRACE(::testing::Message() << (progressive ? "progressive" : "one scan") << ", " << keep
                                                  << " bytes, reduced by " << reduction);
                const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
                TBitmap b;
                DecodeJpeg(cut.data(), cut.size(), b, reduction);
                // A cut file still gives every row: 600 / 4 = 150 rows at a reduction of 4.
                ASSERT_EQ(b.Height(), 600 / reduction);
                std::vector<uint32_t> ours;
                for (int y = 0; y < b.Height(); ++y)
                    for (int x = 0; x < b.Width(); ++x) ours.push_back(b.ScanLine(y)[x] & 0x00FFFFFF);
                // The result must match libjpeg's own output pixel for pixel, including whatever
                // it produces for the rows whose data is missing.
                EXPECT_EQ(ours, LibraryDecode(cut, reduction));
                if (!progressive && keep < whole.size() / 2) {
                    // A single-scan file cut before its halfway point has bottom rows that never
                    // appear in the data, and these come out grey.
                    EXPECT_EQ(ours.back(), 0x808080u);
                }
            }
    }
}

TEST(Jpeg, BrokenDataRaisesInsteadOfExiting) {
    const std::vector<uint8_t> good = FileBytes("pattern.jpg");
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {0xFF, 0xD8},
        {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'},
        std::vector<uint8_t>(good.begin(), good.begin() + 20),
    };
    // The search finds the first SOF0 or SOF2 marker; after it come a two-byte length and a
    // one-byte precision, so bytes i + 5 to i + 8 are the height and width, and the i + 8 bound
    // keeps those writes in range.
    std::vector<uint8_t> zeroSize = good;
    // The frame header's height and width (SOF0 at a fixed place in this file) set to 0.
    for (std::size_t i = 0; i + 8 < zeroSize.size(); ++i)
        if (zeroSize[i] == 0xFF && (zeroSize[i + 1] == 0xC0 || zeroSize[i + 1] == 0xC2)) {
            zeroSize[i + 5] = zeroSize[i + 6] = zeroSize[i + 7] = zeroSize[i + 8] = 0;
            break;
        }
    bad.push_back(zeroSize);
    for (const auto& bytes : bad) {
        TMemoryStream s(bytes);
        TJPEGImage jpeg;
        EXPECT_THROW(jpeg.LoadFromStream(s), EJPEG) << bytes.size();
        // Each broken input throws EJPEG and leaves the picture empty rather than partly filled.
        EXPECT_TRUE(jpeg.Empty());
    }
}

TEST(Icon, BytesAreKeptVerbatim) {
    const std::vector<uint8_t> bytes = FileBytes("icon16.ico");
    TMemoryStream s(bytes);
    TIcon icon;
    icon.LoadFromStream(s);
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 16);
    TMemoryStream out;
    icon.SaveToStream(out);
    // Saving writes the loaded bytes back unchanged, and Assign copies the same bytes into another
    // icon.
    EXPECT_EQ(out.TakeData(), bytes);

    TIcon copy;
    copy.Assign(icon);
    EXPECT_EQ(copy.Bytes(), bytes);
}

TEST(Icon, MalformedDirectoriesAreRejected) {
    const std::vector<uint8_t> good = FileBytes("icon16.ico");
    // Copies the good file and overwrites its bytes from offset at onward with v.
    auto patched = [&](std::size_t at, std::vector<uint8_t> v) {
        std::vector<uint8_t> b = good;
        for (std::size_t i = 0; i < v.size(); ++i) b[at + i] = v[i];
        return b;
    };
    // Each case corrupts one field of the icon directory, as labelled, and the last one cuts the
    // file to 30 bytes.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        patched(2, {2, 0}),                // a cursor, not an icon
        patched(4, {0, 0}),                // no images
        patched(4, {9, 0}),                // more entries than the file holds
        patched(14, {0xFF, 0xFF, 0, 0}),   // image size past the end
        patched(18, {0xF0, 0xFF, 0, 0}),   // image offset past the end
        patched(18, {2, 0, 0, 0}),         // image inside the directory
        std::vector<uint8_t>(good.begin(), good.begin() + 30),
    };
    for (const auto& b : bad) {
        TMemoryStream s(b);
        TIcon icon;
        EXPECT_THROW(icon.LoadFromStream(s), EInvalidGraphic) << b.size();
    }
}

TEST(Picture, LoadsByExtensionThroughTheRegistry) {
    TPicture picture;
    picture.LoadFromFile(kDir + "rgb24.bmp");
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 5);
    picture.LoadFromFile(kDir + "pattern.jpg");
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    picture.LoadFromFile(kDir + "icon16.ico");
    EXPECT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Height(), 16);

    // An extension with no registered format is refused with a message that names it.
    try {
        picture.LoadFromFile(kDir + "nothing.xyz");
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
    }

    // A registered format is found case-insensitively.
    TPicture::RegisterFileFormat("XBM2", "Test", [] { return std::make_unique<TBitmap>(); });
    const auto copy = std::filesystem::temp_directory_path() / "mosaro_picture_test.Xbm2";
    std::filesystem::copy_file(kDir + "rgb24.bmp", copy, std::filesystem::copy_options::overwrite_existing);
    picture.LoadFromFile(copy);
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    std::filesystem::remove(copy);
    // Unregistering under yet another letter case still removes the format, so CreateForExtension
    // then returns null.
    TPicture::UnregisterFileFormat("xbm2");
    EXPECT_EQ(TPicture::CreateForExtension("xbm2"), nullptr);
}

TEST(Picture, BitmapReplacesOtherGraphicsAndAssignCopies) {
    TPicture picture;
    picture.LoadFromFile(kDir + "pattern.jpg");
    int changes = 0;
    picture.OnChange = [&](TPersistent&) { ++changes; };
    // Asking for Bitmap replaces the held JPEG with a new, empty bitmap, and that replacement
    // counts as one change.
    TBitmap& bitmap = picture.Bitmap();
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(changes, 1);
    bitmap.SetSize(4, 4);
    EXPECT_EQ(changes, 2);  // the held graphic's changes reach the picture

    TPicture other;
    // Assign copies the held graphic rather than sharing it, which the different addresses show.
    other.Assign(picture);
    EXPECT_EQ(other.Width(), 4);
    EXPECT_NE(other.Graphic(), picture.Graphic());
    TBitmap target;
    // A bitmap can take its pixels from a picture that holds a bitmap.
    target.Assign(other);
    EXPECT_EQ(target.Height(), 4);
}

}  // namespace
}  // namespace mosaro
