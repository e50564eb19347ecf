// The grid search: from a picture, a play-area size and a range of piece counts to the scale of
// the pieces, their cell and knob sizes and the number of columns and rows.
#pragma once

#include <cstdint>

namespace mosaro {

// What one scale gives: CellSize = Round(15 x Scale), KnobSize = Round(4 x Scale), and the
// columns and rows of the picture fitted into the play area (at least 3 each).
struct TGridSize {
    int CellSize = 0;
    int KnobSize = 0;
    int Cols = 0;
    int Rows = 0;
};

// The cell and knob sizes of a scale (columns and rows 0): the one place they are derived.
TGridSize CellAndKnob(float scale);

// The side of the picture that Cells cells of a grid are cut from: Cells x Cell less a knob at
// each end (in 64 bits: saved games carry any scale and grid).
int64_t CutPictureSide(int64_t cells, int cellSize, int knobSize);

// Whether the picture that a grid of Cols x Rows at Scale is cut from can be a bitmap: sides of 1
// to TBitmap::kMaxSide and at most TBitmap::kMaxPixels pixels.
bool CutPictureFits(float scale, int64_t cols, int64_t rows);

// The grid of one scale. The picture is never enlarged: it is shrunk to the board width and to the
// board height less one cell and one knob (landscape pictures) or one cell and two knobs (portrait
// and square ones), and each column and row takes one cell, plus a border column or row on each
// side. The grid search and the picture preparation of the sprite creator both use this, so they
// always agree on the grid of a scale.
TGridSize GridFromScale(float scale, int pictureWidth, int pictureHeight, int boardWidth, int boardHeight);

// Searches the smallest scale, in steps of 0.25 from 0.25, whose grid holds at most MaxPieces
// pieces, stopping early as soon as a grid holds fewer than MinPieces. When no grid fits the range
// (a maximum below the smallest grid, 3 x 3), the search ends at the smallest grid and that grid is
// used. The values of the last trial are returned.
void ComputeGrid(int minPieces, int maxPieces, int pictureWidth, int pictureHeight, int& cellSize, int& knobSize,
                 int& cols, int& rows, float& scale, int boardWidth, int boardHeight);

}  // namespace mosaro
