// The saved-game file (".msr"): grid size, scale, clock, program path, picture ID, difficulty
// level and one 40-byte record per piece. Versions 1 to 6 are read; version 6 is written.
//
// Layout (little-endian, no gaps): u32 magic 0x001F2879, u32 version, u32 PiecesX, u32 PiecesY,
// the scale as the 4 bytes of an IEEE single; Ticks (u32, version 2 on); Name (u32 length and
// single-byte characters, version 3 on); PictureID (u32, version 4 on; version 5 is laid out as 4);
// Level (u8, version 6); PiecesX x PiecesY piece records, row by row; optionally a BMP picture up
// to the end of the file (older files only; this program writes none).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Exceptions.h"
#include "engine/PieceRecord.h"

namespace mosaro {

class ByteReader;
class TMosaroProject2;
class TStream;

MOSARO_EXCEPTION(EMosaroFileError, Exception);

// The message of every load failure.
inline constexpr const char* kMosaroFileError = "Error";

// The file headers: version 3 (magic, version, grid, scale, ticks, name); version 4 adds the
// picture ID; version 5's adds the level and is the header of version 6 (version 5 files are laid
// out as version 4).
struct TMosaroFileHeader3 {
    uint32_t Magic = 0;
    uint32_t Version = 0;
    uint32_t PiecesX = 0;
    uint32_t PiecesY = 0;
    float Scale = 0.0f;  // stored as the 4 bytes of an IEEE single
    uint32_t Ticks = 0;
    std::string Name;
};

struct TMosaroFileHeader4 : TMosaroFileHeader3 {
    uint32_t PictureID = 0;
};

struct TMosaroFileHeader5 : TMosaroFileHeader4 {
    uint8_t Level = 3;
};

class TMosaroFile {
public:
    static constexpr uint32_t kMagic = 0x001F2879;
    static constexpr uint32_t kWriteVersion = 6;
    // Limits of the values a saved game may carry (they reach array sizes and the cutter).
    static constexpr uint32_t kMaxPiecesPerSide = TSavedLayout::kMaxPiecesPerSide;
    static constexpr uint64_t kMaxPieces = TSavedLayout::kMaxPieces;
    static constexpr float kMaxScale = TSavedLayout::kMaxScale;
    static constexpr float kMinDivisorScale = TSavedLayout::kMinDivisorScale;
    static constexpr uint8_t kMaxLevel = 3;

    TMosaroFile() = default;
    TMosaroFile(const TMosaroFile&) = delete;
    TMosaroFile& operator=(const TMosaroFile&) = delete;

    // The board's pieces, converted into records by the next save. The array must outlive it.
    void SetSprites(const TPieces* sprites) { sprites_ = sprites; }

    // Writes a version-6 file. The old file is replaced only once the new one is completely
    // written. Stream errors pass through; a save without pieces (or with pieces that do not match
    // PiecesX x PiecesY) raises EMosaroFileError.
    void SaveToFile(const std::filesystem::path& fileName);
    // Reads a file of any version 1 to 6, and the BMP picture that older files carry after their
    // records. Every failure (a damaged picture included) raises EMosaroFileError "Error" and
    // leaves this object as it was.
    void LoadFromFile(const std::filesystem::path& fileName);
    // The same from a stream's position to its end.
    void LoadFromStream(TStream& stream);
    // Rewrites a file of any version as a version-6 file (without its picture).
    void ConvertFile(const std::filesystem::path& fileName);
    // Fills Records from the pieces set by SetSprites.
    void SpritesToRecords();
    // The version-6 image that SaveToFile writes.
    std::vector<uint8_t> SaveToBytes();

    // Checks that the grid, scale, level and records can be handed to the cutter: 1 to 1024
    // columns and rows, at most 65536 pieces, one record per piece, side codes 0..2, rotations
    // 0..3, level 0..3, a finite scale of at most 128 (from version 5, where it divides, at least
    // 1/16). Raises EMosaroFileError "Error" otherwise.
    void Validate() const;
    // The layout the sprite creator restores the game from: grid, scale, version and records
    // (moved out of this object, whose Records are then empty). The creator checks it.
    TSavedLayout TakeLayout();

    uint32_t PiecesX = 0;
    uint32_t PiecesY = 0;
    float Scale = 0.0f;
    TMosaroArrayData Records;
    uint32_t Ticks = 0;
    std::string Name;
    uint32_t Version = 0;  // version of the file last read
    uint32_t PictureID = 0;
    uint8_t Level = 3;  // 0 Easy, 1 Normal, 2 Hard, 3 Very Easy
    // The picture that older files carry after their records (empty when none).
    TBitmap Picture;

    bool Converting() const { return converting_; }

private:
    void Read(ByteReader& reader);

    const TPieces* sprites_ = nullptr;
    bool converting_ = false;
};

// A project's stored game as a layout to restore: the project's grid and piece scale, and the
// records at the start of its stored-game data, in the form of the version this program writes.
// Data holding fewer records than the grid raises EReadError ("Stream read error").
TSavedLayout StoredGameLayout(const TMosaroProject2& project);

}  // namespace mosaro
