// The stored form of the pieces: one 40-byte record per piece, and a saved layout (the grid, the
// scale it was saved at and the records) from which the sprite creator restores a game.
//
// Record layout (little-endian, no gaps): four side codes (u8), X, Y, HomeX, HomeY, StartX, StartY,
// Width, Height (i32), rotation, initial rotation, joined flag (u8) and one zero byte. Saved games
// and the layouts kept in a project store their pieces in this form, row by row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/PieceSprite.h"

namespace mosaro {

class ByteReader;
class ByteWriter;

struct TPieceRecord {
    std::array<uint8_t, 4> Sides{};
    int32_t X = 0;
    int32_t Y = 0;
    int32_t HomeX = 0;
    int32_t HomeY = 0;
    int32_t StartX = 0;
    int32_t StartY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t Rotation = 0;
    uint8_t InitialRotation = 0;
    uint8_t Joined = 0;
    uint8_t Reserved = 0;

    static constexpr std::size_t kSize = 40;
    bool operator==(const TPieceRecord&) const = default;
};

// PiecesX x PiecesY records, index row x PiecesX + column.
using TMosaroArrayData = std::vector<TPieceRecord>;

// Reading and writing one record in its stored form.
TPieceRecord ReadPieceRecord(ByteReader& reader);
// The Cols x Rows records of a grid, row by row. The reader must hold them all (checked before
// anything is read or allocated: EReadError otherwise), and the grid at most
// TSavedLayout::kMaxPieces pieces.
std::vector<TPieceRecord> ReadPieceRecords(ByteReader& reader, uint32_t cols, uint32_t rows);
void WritePieceRecord(ByteWriter& writer, const TPieceRecord& record);
// The record that stores Piece (its reserved byte zero).
TPieceRecord PieceRecordOf(const TPieceSprite& piece);
// The records of every piece, row by row.
TMosaroArrayData PieceRecordsOf(const TPieces& pieces);

// A layout to restore: what a saved game (or a project's stored game) keeps of its pieces.
struct TSavedLayout {
    // Limits of what can be handed to the cutter (the values reach array sizes and tables).
    static constexpr uint32_t kMaxPiecesPerSide = 1024;
    static constexpr uint64_t kMaxPieces = 65536;
    // A cell of 1920 pixels: the grid search gives scales up to about 114 on a 3840 x 2160 board.
    static constexpr float kMaxScale = 128.0f;
    static constexpr float kMinDivisorScale = 0.0625f;  // from version 5 the scale is a divisor
    // From this version on, joined positions are scaled by the restoring scale over Scale.
    static constexpr uint32_t kScaledVersion = 5;

    uint32_t PiecesX = 0;
    uint32_t PiecesY = 0;
    float Scale = 0.0f;    // the scale the pieces were laid out at
    uint32_t Version = 0;  // the version of the saved-game form the layout was stored in
    TMosaroArrayData Records;

    // Whether the layout can be restored; see RestorableLayout.
    bool Restorable() const;
};

// Whether a layout can be handed to the cutter: 1 to 1024 columns and rows, at most 65536
// pieces, one record per piece, side codes 0..2, rotations 0..3 and a finite scale of at most 128
// (from version 5, where it divides, at least 1/16).
bool RestorableLayout(uint32_t piecesX, uint32_t piecesY, float scale, uint32_t version,
                      std::span<const TPieceRecord> records);

}  // namespace mosaro
