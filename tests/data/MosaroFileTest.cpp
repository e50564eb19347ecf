/*
 * Checks the saved-game format in both directions, using bytes assembled field by field. A file
 * holds magic, version, grid size and scale, then the fields later versions add, one 40-byte
 * record per piece and, optionally, a BMP picture. Loading through LoadFromFile or LoadFromStream
 * must either fill the object or raise EMosaroFileError without changing the fields already there.
 * Saving takes the sprites given by SetSprites, writes version 6 and keeps any old file when it
 * fails. Validate, TakeLayout and StoredGameLayout cover games filled in by code, and the sprite
 * creator refuses layouts that cannot be restored.
 */
#include "data/MosaroFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "classlib/ByteReader.h"
#include "data/Project.h"
#include "engine/SpriteCreator.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// ---- hand assembly of saved-game bytes, field by field as the format lays them out ----

void PutU8(Bytes& b, uint8_t v) { b.push_back(v); }
// Little-endian, low byte first, the order in which the loader reads every 32-bit field.
void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Stores the float's raw bit pattern through memcpy, so NaN and infinity reach the file exactly.
void PutF32(Bytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(b, v);
}
// A name is its byte count as a 32-bit field followed by the bytes, with no terminator.
void PutName(Bytes& b, const std::string& s) {
    PutU32(b, static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// The record of piece I of the test files: every field distinct and recognisable.
TPieceRecord TestRecord(int i) {
    TPieceRecord r;
    // Side codes cycle through 0..2, and the fourth side is 1, so every record holds codes the
    // loader accepts.
    r.Sides = {static_cast<uint8_t>(i % 3), static_cast<uint8_t>((i + 1) % 3), static_cast<uint8_t>((i + 2) % 3), 1};
    r.X = 1000 + i;
    r.Y = -2000 - i;
    r.HomeX = 3000 + i;
    r.HomeY = 4000 + i;
    r.StartX = 5000 + i;
    r.StartY = 6000 + i;
    r.Width = 70 + i;
    r.Height = 80 + i;
    r.Rotation = static_cast<uint8_t>(i % 4);
    r.InitialRotation = static_cast<uint8_t>((i + 1) % 4);
    r.Joined = static_cast<uint8_t>(i % 2);
    return r;
}

// Writes the 40-byte record: 4 side bytes and eight 32-bit fields, which put rotation at offset 4
// + 32 = 36, then initial rotation, joined and a zero reserved byte.
void PutRecord(Bytes& b, const TPieceRecord& r) {
    for (uint8_t s : r.Sides) PutU8(b, s);
    for (int32_t v : {r.X, r.Y, r.HomeX, r.HomeY, r.StartX, r.StartY, r.Width, r.Height})
        PutU32(b, static_cast<uint32_t>(v));
    PutU8(b, r.Rotation);
    PutU8(b, r.InitialRotation);
    PutU8(b, r.Joined);
    PutU8(b, 0);
}

// Defaults describe a valid version 6 game with a 3 x 2 grid, and each corrupt case changes one
// part of it.
struct FileSpec {
    uint32_t magic = 0x001F2879;
    uint32_t version = 6;
    uint32_t piecesX = 3;
    uint32_t piecesY = 2;
    float scale = 2.5f;
    uint32_t ticks = 4321;
    std::string name = "C:\\Games\\puzzle.exe";
    uint32_t pictureID = 0x12345678;
    uint8_t level = 1;
    int records = -1;  // -1: PiecesX x PiecesY
};

// Each optional field is written only from the version that brings it: ticks from 2, name from 3,
// picture ID from 4 and the level byte from 6. Version 5 adds no field, and the loader applies
// stricter scale checks from that version on.
Bytes Assemble(const FileSpec& f) {
    Bytes b;
    PutU32(b, f.magic);
    PutU32(b, f.version);
    PutU32(b, f.piecesX);
    PutU32(b, f.piecesY);
    PutF32(b, f.scale);
    if (f.version >= 2) PutU32(b, f.ticks);
    if (f.version >= 3) PutName(b, f.name);
    if (f.version >= 4) PutU32(b, f.pictureID);
    if (f.version >= 6) PutU8(b, f.level);
    const int n = f.records >= 0 ? f.records : static_cast<int>(f.piecesX * f.piecesY);
    for (int i = 0; i < n; ++i) PutRecord(b, TestRecord(i));
    return b;
}

class MosaroFileTest : public ::testing::Test {
protected:
    // Writes the bytes into the scratch folder and returns the path, so loading goes through a
    // real file.
    fs::path Write(const Bytes& bytes, const char* name = "game.msr") {
        const fs::path p = dir_ / name;
        WriteFileBytes(p, bytes);
        return p;
    }
    testing::ScratchFolder dir_{"mosaro-msr-"};
};

// ---- every version ----

TEST_F(MosaroFileTest, EveryVersionLoadsItsFields) {
    // A fresh object loaded from a version below 6 keeps Level at 3. Fields a version lacks read
    // as zero or empty because the fresh object already holds those values.
    for (uint32_t version = 1; version <= 6; ++version) {
        SCOPED_TRACE(version);
        FileSpec spec;
        spec.version = version;
        TMosaroFile file;
        file.LoadFromFile(Write(Assemble(spec)));
        EXPECT_EQ(file.Version, version);
        EXPECT_EQ(file.PiecesX, 3u);
        EXPECT_EQ(file.PiecesY, 2u);
        EXPECT_EQ(file.Scale, 2.5f);
        EXPECT_EQ(file.Ticks, version >= 2 ? 4321u : 0u);
        EXPECT_EQ(file.Name, version >= 3 ? spec.name : "");
        EXPECT_EQ(file.PictureID, version >= 4 ? 0x12345678u : 0u);
        EXPECT_EQ(file.Level, version >= 6 ? 1 : 3);
        ASSERT_EQ(file.Records.size(), 6u);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(file.Records[i], TestRecord(i)) << i;
        // No bytes follow the records, so no picture is loaded.
        EXPECT_TRUE(file.Picture.Empty());
    }
}

// A version 2 file overwrites Ticks but not the name, picture ID or level, which keep the values
// set before loading.
TEST_F(MosaroFileTest, FieldsAVersionLacksKeepTheirValues) {
    TMosaroFile file;
    file.Ticks = 77;
    file.Name = "kept";
    file.PictureID = 99;
    file.Level = 2;
    FileSpec spec;
    spec.version = 2;
    file.LoadFromFile(Write(Assemble(spec)));
    EXPECT_EQ(file.Ticks, 4321u);
    EXPECT_EQ(file.Name, "kept");
    EXPECT_EQ(file.PictureID, 99u);
    EXPECT_EQ(file.Level, 2);
}

TEST_F(MosaroFileTest, OlderFilesWithoutAScaleStillLoad) {
    // Before version 5 the stored scale is never divided by.
    FileSpec spec;
    spec.version = 4;
    spec.scale = 0.0f;
    TMosaroFile file;
    ASSERT_NO_THROW(file.LoadFromFile(Write(Assemble(spec))));
    EXPECT_EQ(file.Version, 4u);
    EXPECT_EQ(file.Scale, 0.0f);
    EXPECT_EQ(file.PictureID, 0x12345678u);
    EXPECT_EQ(file.Records.size(), 6u);
}

TEST_F(MosaroFileTest, GamesAtTheLargestScaleOfTheGridSearchLoad) {
    // On a 3840 x 2160 board the smallest ranges give scales up to 113.75 (cells of 1706 pixels).
    for (const float scale : {64.25f, 113.75f, 128.0f}) {
        FileSpec spec;
        spec.scale = scale;
        TMosaroFile file;
        ASSERT_NO_THROW(file.LoadFromFile(Write(Assemble(spec)))) << scale;
        EXPECT_EQ(file.Scale, scale);
    }
}

// A 3 x 2 BMP made by our writer, each pixel distinct.
Bytes PictureBmp() {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) bitmap.ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>(0x102030 * (1 + x + 3 * y));
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.TakeData();
}

// Once the records are complete, the remaining bytes are read as a BMP. Pixel (2, 1) holds
// multiple 1 + 2 + 3 * 1 = 6, and pixel (0, 0) holds multiple 1.
TEST_F(MosaroFileTest, BytesAfterTheRecordsAreReadAsABmpPicture) {
    FileSpec spec;
    spec.version = 3;
    Bytes bytes = Assemble(spec);
    const Bytes bmp = PictureBmp();
    bytes.insert(bytes.end(), bmp.begin(), bmp.end());
    TMosaroFile file;
    file.LoadFromFile(Write(bytes));
    ASSERT_EQ(file.Picture.Width(), 3);
    ASSERT_EQ(file.Picture.Height(), 2);
    EXPECT_EQ(file.Picture.ScanLine(1)[2] & 0xFFFFFF, 0x102030u * 6);
    EXPECT_EQ(file.Picture.ScanLine(0)[0] & 0xFFFFFF, 0x102030u);
    ASSERT_EQ(file.Records.size(), 6u);
    EXPECT_EQ(file.Records[5], TestRecord(5));
}

// A tail that is not a whole, valid BMP fails the load, even a single stray byte. The object keeps
// its name and is left with no records and no picture.
TEST_F(MosaroFileTest, ADamagedPictureAfterTheRecordsIsAnError) {
    const Bytes good = PictureBmp();
    const Bytes damaged[] = {
        {'B', 'M', 1, 2, 3, 4, 5},                                        // not a bitmap at all
        Bytes(good.begin(), good.end() - 4),                              // its pixels cut short
        {'x'},                                                            // one stray byte
    };
    for (const Bytes& picture : damaged) {
        FileSpec spec;
        spec.version = 3;
        Bytes bytes = Assemble(spec);
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        TMosaroFile file;
        file.Name = "before";
        try {
            file.LoadFromFile(Write(bytes));
            ADD_FAILURE() << "loaded a file with a damaged picture of " << picture.size() << " bytes";
        } catch (const EMosaroFileError& e) {
            EXPECT_STREQ(e.what(), "Error");
        }
        EXPECT_EQ(file.Name, "before");
        EXPECT_TRUE(file.Records.empty());
        EXPECT_TRUE(file.Picture.Empty());
    }
}

// ---- writing ----

TEST_F(MosaroFileTest, SavesVersionSixByteForByte) {
    // The sprites carry a selection flag and RLE data that do not appear in the saved bytes. Those
    // bytes must still equal a version 6 file assembled from the same record values.
    TPieces pieces;
    SetPiecesSize(pieces, 3, 3);
    for (int i = 0; i < 9; ++i) {
        const TPieceRecord r = TestRecord(i);
        // Index i maps to row i / 3 and column i % 3, the same order in which Assemble writes
        // TestRecord(i).
        TPieceSprite& s = pieces[i / 3][i % 3];
        s.Sides = r.Sides;
        s.X = r.X;
        s.Y = r.Y;
        s.HomeX = r.HomeX;
        s.HomeY = r.HomeY;
        s.StartX = r.StartX;
        s.StartY = r.StartY;
        s.Width = r.Width;
        s.Height = r.Height;
        s.Rotation = r.Rotation;
        s.InitialRotation = r.InitialRotation;
        s.Joined = r.Joined;
        s.Selected = true;
        s.RLEData[0] = {1, 2, 3};
    }
    TMosaroFile file;
    file.PiecesX = 3;
    file.PiecesY = 3;
    file.Scale = 2.5f;
    file.Ticks = 4321;
    file.Name = "a.exe";
    file.PictureID = 0x12345678;
    file.Level = 1;
    file.SetSprites(&pieces);
    const fs::path p = dir_ / "saved.msr";
    file.SaveToFile(p);

    FileSpec spec;
    spec.piecesX = 3;
    spec.piecesY = 3;
    spec.name = "a.exe";
    const Bytes expected = Assemble(spec);
    // 33 header bytes (five 4-byte header fields, ticks, name length, picture ID and the level
    // byte), plus 5 name bytes, plus 9 records of 40 bytes.
    EXPECT_EQ(expected.size(), 33u + 5 + 360);
    EXPECT_EQ(ReadFileBytes(p), expected);
}

TEST_F(MosaroFileTest, SaveAndLoadRoundTrip) {
    TMosaroFile out;
    out.PiecesX = 4;
    out.PiecesY = 3;
    out.Scale = 3.75f;
    // All bits set, so ticks must round-trip as an unsigned 32-bit value.
    out.Ticks = 0xFFFFFFFF;
    out.Name = std::string(300, 'x');
    out.PictureID = 7;
    out.Level = 0;
    TPieces pieces;
    SetPiecesSize(pieces, 3, 4);
    // Pieces form 3 rows of 4, so pieces[2][3] becomes record 2 * 4 + 3 = 11.
    pieces[2][3].X = -7;
    pieces[2][3].Rotation = 3;
    out.SetSprites(&pieces);
    const fs::path p = dir_ / "rt.msr";
    out.SaveToFile(p);
    TMosaroFile in;
    in.LoadFromFile(p);
    EXPECT_EQ(in.Version, 6u);
    EXPECT_EQ(in.Ticks, 0xFFFFFFFFu);
    EXPECT_EQ(in.Name, out.Name);
    EXPECT_EQ(in.Level, 0);
    // SaveToFile leaves the records it wrote in out.Records, so this compares what was written
    // with what was read back.
    EXPECT_EQ(in.Records, out.Records);
    EXPECT_EQ(in.Records[11].X, -7);
}

// Saving without sprites, with sprites whose grid differs from PiecesX x PiecesY, or into a
// missing folder all throw, and the existing file keeps every byte.
TEST_F(MosaroFileTest, AFailedSaveLeavesTheOldFile) {
    const Bytes old = Assemble(FileSpec{});
    const fs::path p = Write(old);
    TPieces wrongSize;
    SetPiecesSize(wrongSize, 2, 2);
    TMosaroFile file;
    file.PiecesX = 3;
    file.PiecesY = 2;
    EXPECT_THROW(file.SaveToFile(p), EMosaroFileError);  // no pieces set
    file.SetSprites(&wrongSize);
    EXPECT_THROW(file.SaveToFile(p), EMosaroFileError);
    // Only the base Exception type is required for the missing folder.
    EXPECT_THROW(file.SaveToFile(dir_ / "missing-folder" / "x.msr"), Exception);
    EXPECT_EQ(ReadFileBytes(p), old);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

// The version 4 file is loaded and saved back in place as version 6. Picture ID, name and records
// survive and the picture is not written back. Level becomes 3 because version 4 stores none.
TEST_F(MosaroFileTest, ConvertFileRewritesAnOldFileAsVersionSix) {
    FileSpec spec;
    spec.version = 4;
    Bytes bytes = Assemble(spec);
    const Bytes bmp = PictureBmp();
    bytes.insert(bytes.end(), bmp.begin(), bmp.end());
    const fs::path p = Write(bytes);
    TMosaroFile file;
    file.ConvertFile(p);
    EXPECT_FALSE(file.Converting());

    TMosaroFile again;
    again.LoadFromFile(p);
    EXPECT_EQ(again.Version, 6u);
    EXPECT_EQ(again.PictureID, 0x12345678u);
    EXPECT_EQ(again.Level, 3);
    EXPECT_EQ(again.Name, spec.name);
    EXPECT_TRUE(again.Picture.Empty());
    ASSERT_EQ(again.Records.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(again.Records[i], TestRecord(i));
}

// Ten zero bytes cannot load. The conversion throws, still clears the converting flag and leaves
// the file unchanged.
TEST_F(MosaroFileTest, ConvertingAFileThatCannotLoadClearsTheFlag) {
    const fs::path p = Write(Bytes(10, 0));
    TMosaroFile file;
    EXPECT_THROW(file.ConvertFile(p), EMosaroFileError);
    EXPECT_FALSE(file.Converting());
    EXPECT_EQ(ReadFileBytes(p), Bytes(10, 0));
}

// Records run row by row, so pieces[1][2] in a 2 x 3 grid becomes record 1 * 3 + 2 = 5, and the
// reserved byte is written as 0.
TEST(MosaroFile, SpritesToRecordsCopiesTheStoredFields) {
    TPieces pieces;
    SetPiecesSize(pieces, 2, 3);
    pieces[1][2].Sides = {1, 2, 0, 0};
    pieces[1][2].HomeY = 55;
    pieces[1][2].Joined = 1;
    TMosaroFile file;
    file.PiecesX = 3;
    file.PiecesY = 2;
    file.SetSprites(&pieces);
    file.SpritesToRecords();
    ASSERT_EQ(file.Records.size(), 6u);
    EXPECT_EQ(file.Records[5].Sides, (std::array<uint8_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(file.Records[5].HomeY, 55);
    EXPECT_EQ(file.Records[5].Joined, 1);
    EXPECT_EQ(file.Records[5].Reserved, 0);
}

// ---- files that must be refused ----

TEST_F(MosaroFileTest, MissingFileFails) {
    // A missing file raises EMosaroFileError with the same message as any other load failure.
    TMosaroFile file;
    try {
        file.LoadFromFile(dir_ / "nothing.msr");
        FAIL() << "loaded a missing file";
    } catch (const EMosaroFileError& e) {
        EXPECT_STREQ(e.what(), "Error");
    }
}

// Every proper prefix of each version's file, down to zero bytes, must fail through
// LoadFromStream. Ticks preset to 5 and the empty records show that a failing load assigns
// nothing.
TEST_F(MosaroFileTest, EveryTruncationFails) {
    for (uint32_t version = 1; version <= 6; ++version) {
        FileSpec spec;
        spec.version = version;
        const Bytes full = Assemble(spec);
        for (std::size_t n = 0; n < full.size(); ++n) {
            TMosaroFile file;
            file.Ticks = 5;
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            TMemoryStream stream(cut);
            EXPECT_THROW(file.LoadFromStream(stream), EMosaroFileError) << "version " << version << ", " << n;
            EXPECT_EQ(file.Ticks, 5u);
            EXPECT_TRUE(file.Records.empty());
        }
    }
}

// One way to spoil a file: a case edits the spec or fills the byte vector, and a filled vector
// then replaces the assembled file.
struct CorruptCase {
    const char* name;
    void (*spoil)(FileSpec&, Bytes&);
};

class MosaroFileCorrupt : public MosaroFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(MosaroFileCorrupt, FailsWithError) {
    FileSpec spec;
    Bytes tail;
    GetParam().spoil(spec, tail);
    Bytes bytes = Assemble(spec);
    // A non-empty byte vector is the whole file, for cases that patch assembled bytes or build
    // them from scratch.
    if (!tail.empty()) bytes = tail;
    TMosaroFile file;
    file.Name = "before";
    try {
        file.LoadFromFile(Write(bytes));
        FAIL() << "loaded";
    } catch (const EMosaroFileError& e) {
        EXPECT_STREQ(e.what(), "Error");
    }
    // A refused load leaves the object as it was built: the preset name, no grid and version 0.
    EXPECT_EQ(file.Name, "before");
    EXPECT_EQ(file.PiecesX, 0u);
    EXPECT_EQ(file.Version, 0u);
}

// Record faults are patched into the last record: side codes at bytes 0..3, rotation at 36, initial
// rotation at 37.
INSTANTIATE_TEST_SUITE_P(
    Table, MosaroFileCorrupt,
    ::testing::Values(
        CorruptCase{"Version7", [](FileSpec& f, Bytes&) { f.version = 7; }},
        CorruptCase{"Version0", [](FileSpec& f, Bytes&) { f.version = 0; }},
        CorruptCase{"OtherMagic", [](FileSpec& f, Bytes&) { f.magic = 0x001F2878; }},
        CorruptCase{"TenBytes", [](FileSpec&, Bytes& b) { b = {0x79, 0x28, 0x1F, 0, 6, 0, 0, 0, 3, 0}; }},
        CorruptCase{"NoColumns", [](FileSpec& f, Bytes&) { f.piecesX = 0; }},
        CorruptCase{"NoRows", [](FileSpec& f, Bytes&) { f.piecesY = 0; }},
        CorruptCase{"ProductOverflows", [](FileSpec& f, Bytes&) { f.piecesX = f.piecesY = 0x10000; f.records = 6; }},
        CorruptCase{"TooManyColumns", [](FileSpec& f, Bytes&) { f.piecesX = 1025; f.piecesY = 1; }},
        CorruptCase{"TooManyPieces", [](FileSpec& f, Bytes&) { f.piecesX = f.piecesY = 257; f.records = 0; }},
        CorruptCase{"OneRecordShort", [](FileSpec& f, Bytes&) { f.records = 5; }},
        CorruptCase{"NameLongerThanFile", [](FileSpec& f, Bytes& b) {
            f.version = 3;
            // Version 3 puts the name length at offset 24, after six 4-byte fields: magic,
            // version, columns, rows, scale and ticks. Setting bytes 24 and 27 makes the length
            // far longer than the file.
            b = Assemble(f);
            b[24] = 0xFF;  // the name length's top byte
            b[27] = 0x7F;
        }},
        CorruptCase{"Level4", [](FileSpec& f, Bytes&) { f.level = 4; }},
        CorruptCase{"Level255", [](FileSpec& f, Bytes&) { f.level = 255; }},
        CorruptCase{"ScaleZeroVersion5", [](FileSpec& f, Bytes&) { f.version = 5; f.scale = 0.0f; }},
        CorruptCase{"ScaleNegativeVersion6", [](FileSpec& f, Bytes&) { f.scale = -1.0f; }},
        CorruptCase{"ScaleTinyVersion6", [](FileSpec& f, Bytes&) { f.scale = 1e-30f; }},
        CorruptCase{"ScaleNaN", [](FileSpec& f, Bytes&) { f.version = 2; f.scale = std::numeric_limits<float>::quiet_NaN(); }},
        CorruptCase{"ScaleInfinite", [](FileSpec& f, Bytes&) { f.version = 1; f.scale = std::numeric_limits<float>::infinity(); }},
        CorruptCase{"ScaleHuge", [](FileSpec& f, Bytes&) { f.version = 4; f.scale = 1e9f; }},
        CorruptCase{"SideCode3", [](FileSpec& f, Bytes& b) {
            // The last record starts 40 bytes before the end, and offset 2 is its third side code.
            // The value 3 lies outside the codes 0..2 used by valid records.
            b = Assemble(f);
            b[b.size() - 40 + 2] = 3;  // the last record's right side
        }},
        CorruptCase{"Rotation4", [](FileSpec& f, Bytes& b) {
            b = Assemble(f);
            // Offset 36 is the rotation, after 4 side bytes and 32 bytes of coordinates and sizes,
            // and 4 lies past the accepted 0..3.
            b[b.size() - 40 + 36] = 4;
        }},
        CorruptCase{"InitialRotation255", [](FileSpec& f, Bytes& b) {
            b = Assemble(f);
            b[b.size() - 40 + 37] = 255;
        }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file filled in by code has version 0, and there a zero scale passes Validate. What fails is a
// record count that differs from the grid: 9 records pass for 3 x 3, while 8 fail.
TEST(MosaroFile, ValidateChecksFilledInSavedGames) {
    TMosaroFile file;  // as the project fills one: version 0, records given directly
    file.PiecesX = 3;
    file.PiecesY = 3;
    file.Scale = 0.0f;
    file.Records.assign(9, TPieceRecord{});
    EXPECT_NO_THROW(file.Validate());
    file.Records.resize(8);
    EXPECT_THROW(file.Validate(), EMosaroFileError);
}

// A 3 x 2 saved game of blank records.
struct SavedGame {
    // A 3 x 2 game of blank records at the given version and scale, the starting point that each
    // case spoils.
    TMosaroFile file;
    SavedGame(uint32_t version, float scale) {
        file.Version = version;
        file.PiecesX = 3;
        file.PiecesY = 2;
        file.Scale = scale;
        file.Records.assign(6, TPieceRecord{});
    }
};

// TakeLayout hands over grid, scale, version and records, and the layout reports itself
// restorable. The records are assigned again before the Level check, so Level 4 alone makes
// Validate fail.
TEST(MosaroFile, LayoutIsTheRestorableGridScaleAndRecords) {
    SavedGame saved(4, 2.5f);
    saved.file.Records[5] = TestRecord(5);
    saved.file.Level = 1;
    const TMosaroArrayData records = saved.file.Records;
    EXPECT_NO_THROW(saved.file.Validate());
    const TSavedLayout layout = saved.file.TakeLayout();
    EXPECT_EQ(layout.PiecesX, 3u);
    EXPECT_EQ(layout.PiecesY, 2u);
    EXPECT_EQ(layout.Scale, 2.5f);
    EXPECT_EQ(layout.Version, 4u);
    EXPECT_EQ(layout.Records, records);
    EXPECT_TRUE(layout.Restorable());
    saved.file.Level = 4;
    saved.file.Records = records;
    EXPECT_THROW(saved.file.Validate(), EMosaroFileError);
}

// StoredGameLayout builds a layout from a project's grid, its integer PieceScale as the float
// scale and its records encoded with WritePieceRecord, stamped with kWriteVersion.
TEST(MosaroFile, AProjectsStoredGameIsItsGridAtItsPieceScale) {
    TMosaroProject2 project;
    project.LayoutPiecesX = 3;
    project.LayoutPiecesY = 2;
    project.PieceScale = 4;
    ByteWriter out;
    for (int i = 0; i < 6; ++i) WritePieceRecord(out, TestRecord(i));
    project.LayoutData = out.Take();
    const TSavedLayout layout = StoredGameLayout(project);
    EXPECT_EQ(layout.PiecesX, 3u);
    EXPECT_EQ(layout.PiecesY, 2u);
    EXPECT_EQ(layout.Scale, 4.0f);
    EXPECT_EQ(layout.Version, TMosaroFile::kWriteVersion);
    ASSERT_EQ(layout.Records.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.Records[i], TestRecord(i)) << i;
    // Fewer records than the grid: a read error, before anything is allocated for them.
    project.LayoutData.pop_back();
    EXPECT_THROW(StoredGameLayout(project), EReadError);
    // A 1024 x 1024 grid with data for only six records also raises EReadError.
    project.LayoutPiecesX = 1024;
    project.LayoutPiecesY = 1024;
    EXPECT_THROW(StoredGameLayout(project), EReadError);
}

// Each spoiled game fails both Validate and the sprite creator's constructor, which raises
// ESavedLayoutError. At version 6 a zero scale is refused as well.
TEST(MosaroFile, SavedGamesThatCannotBeRestoredAreRefused) {
    struct Case {
        const char* name;
        void (*spoil)(TMosaroFile&);
    };
    const Case cases[] = {
        {"NoColumns", [](TMosaroFile& f) { f.PiecesX = 0; }},
        {"TooFewRecords", [](TMosaroFile& f) { f.Records.pop_back(); }},
        {"Rotation4", [](TMosaroFile& f) { f.Records[1].Rotation = 4; }},
        {"InitialRotation200", [](TMosaroFile& f) { f.Records[1].InitialRotation = 200; }},
        {"SideCode3", [](TMosaroFile& f) { f.Records[0].Sides[2] = 3; }},
        {"ScaleZero", [](TMosaroFile& f) { f.Scale = 0.0f; }},
        {"ScaleNaN", [](TMosaroFile& f) { f.Scale = std::numeric_limits<float>::quiet_NaN(); }},
        {"ScaleHuge", [](TMosaroFile& f) { f.Scale = 1e30f; }},
    };
    for (const Case& c : cases) {
        SavedGame saved(6, 3.0f);
        c.spoil(saved.file);
        EXPECT_THROW(saved.file.Validate(), EMosaroFileError) << c.name;
        EXPECT_THROW(TMosaroSpriteCreator(saved.file.TakeLayout(), 640, 480), ESavedLayoutError) << c.name;
    }
}

}  // namespace
}  // namespace mosaro
