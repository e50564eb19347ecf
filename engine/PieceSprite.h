// The run-time record of one puzzle piece and the two-dimensional piece array.
//
// Side codes: 0 is a flat border side; 1 and 2 are a knob whose direction is shared by both pieces
// of a seam. On a vertical seam 1 points right (the knob belongs to the left piece) and 2 points
// left; on a horizontal seam 1 points up (the knob belongs to the lower piece) and 2 points down.
// Sides[0] of column c equals Sides[2] of column c-1, Sides[1] of row r equals Sides[3] of row r-1,
// outer sides are 0 and inner sides never are.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace mosaro {

// Clockwise quarter turns: 0 upright, 1 a quarter turn, 2 a half turn, 3 three quarters.
using TPieceRotation = uint8_t;

inline constexpr int kRotationCount = 4;

enum TPieceSide : int { psLeft = 0, psTop = 1, psRight = 2, psBottom = 3 };

struct TPieceSprite {
    std::array<uint8_t, 4> Sides{};  // left, top, right, bottom
    int32_t X = 0;                   // current top-left corner of the piece box on the board
    int32_t Y = 0;
    int32_t HomeX = 0;  // top-left corner of the piece box in the assembled picture
    int32_t HomeY = 0;
    int32_t StartX = 0;  // where the piece was scattered to at set-up
    int32_t StartY = 0;
    int32_t Width = 0;  // piece box at rotation 0
    int32_t Height = 0;
    TPieceRotation Rotation = 0;
    TPieceRotation InitialRotation = 0;
    uint8_t Joined = 0;  // nonzero once snapped to at least one neighbour
    // Run-length compressed pixels of the piece box per rotation; empty for a rotation not made.
    std::array<std::vector<uint8_t>, kRotationCount> RLEData;
    bool Selected = false;
    // Uncompressed shadow pixels per rotation (row-major, the rotated box's size); empty until built.
    std::array<std::vector<uint32_t>, kRotationCount> Shadow;
    uint32_t ShadowSize = 0;  // words in one shadow buffer (Width x Height)

    // Byte size of the compressed pixels of one rotation.
    uint32_t RLESize(int rotation) const { return static_cast<uint32_t>(RLEData[rotation & 3].size()); }
    // The displayed box at a rotation: Height wide and Width high at rotations 1 and 3.
    int32_t BoxWidth(TPieceRotation rotation) const { return (rotation & 1) ? Height : Width; }
    int32_t BoxHeight(TPieceRotation rotation) const { return (rotation & 1) ? Width : Height; }
};

// Pieces[row][column]; row 0 is the top row, column 0 the left column.
using TPieceRow = std::vector<TPieceSprite>;
using TPieces = std::vector<TPieceRow>;

// Sizes Pieces to Rows x Cols fresh records.
inline void SetPiecesSize(TPieces& pieces, int rows, int cols) {
    pieces.assign(rows > 0 ? static_cast<std::size_t>(rows) : 0,
                  TPieceRow(cols > 0 ? static_cast<std::size_t>(cols) : 0));
}

}  // namespace mosaro
