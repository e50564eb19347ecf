// The shape of a piece: its box in the picture, its cell corner inside the box and its outline of
// straight border sides and knob curves.
//
// C is the cell size, K the knob size, S the scale (one cell side is 15 units of the knob tables).
#pragma once

#include <array>
#include <cstdint>

#include "classlib/Types.h"
#include "engine/PieceMask.h"

namespace mosaro {

// A knob: a start point and three cubic Bézier curves, in units where one cell side is 15 long.
using TKnobTable = std::array<TPoint, 10>;

extern const TKnobTable KnobUp;     // horizontal side, knob pointing up
extern const TKnobTable KnobRight;  // vertical side, knob pointing right
extern const TKnobTable KnobDown;   // horizontal side, knob pointing down
extern const TKnobTable KnobLeft;   // vertical side, knob pointing left

struct TPieceGeometry {
    int32_t CellSize = 0;
    int32_t KnobSize = 0;
    float Scale = 1.0f;
};

// How far the drawn curve of a knob reaches past its seam at a scale, in pixels: about 4.13 x S.
int32_t KnobReach(float scale);
// How far the box of a piece reaches past a seam that carries its knob: K + 2, or the knob's reach
// where the curve goes further (from a scale of about 19 up), so that the whole curve lies inside
// the box and the outline stays closed.
int32_t KnobExtent(const TPieceGeometry& g);

// The longest side a piece box of this grid can have (a knob or a socket's rim past both seams).
int32_t LargestPieceSide(const TPieceGeometry& g);

// The piece box in picture coordinates, both corners included: (Left, Top) is the top-left pixel
// and (Right, Bottom) the bottom-right one, so the box is Right - Left + 1 pixels wide.
TRect PieceRect(const TPieceGeometry& g, int32_t row, int32_t col, const std::array<uint8_t, 4>& sides);
// The box with every knob given K + 2 past its seam however far its curve reaches: the box that
// earlier versions cut with, and so stored in their saved games and stored cuts. It equals
// PieceRect wherever the knob fits in K + 2.
TRect ShortKnobPieceRect(const TPieceGeometry& g, int32_t row, int32_t col, const std::array<uint8_t, 4>& sides);

// The top-left corner of the piece's cell inside its box.
TPoint CellCorner(const TPieceGeometry& g, const std::array<uint8_t, 4>& sides);

// The ten points of a knob placed at (X, Y): (Round(tx x S) + X, Round(ty x S) + Y), the same
// shape wherever it is placed.
std::array<TPoint, 10> KnobPoints(const TKnobTable& table, int32_t x, int32_t y, float scale);

// Draws the four sides of a piece into a mask of the box's size, in the order top, left, bottom,
// right: a straight line along the box edge for a border side, a knob curve otherwise.
void DrawPieceOutline(TPieceMask& mask, const TPieceGeometry& g, const std::array<uint8_t, 4>& sides);

// The mask of a piece's box: the outline and the area it encloses.
void BuildPieceMask(TPieceMask& mask, const TPieceGeometry& g, const std::array<uint8_t, 4>& sides, int32_t width,
                    int32_t height);

}  // namespace mosaro
