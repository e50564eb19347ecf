#include "engine/Grid.h"

#include <algorithm>
#include <cstdint>

#include "classlib/Bitmap.h"
#include "classlib/Numbers.h"

namespace mosaro {

namespace {

// Round(Length x Ratio) div Cell, at least 1, plus the two border cells; kept in the int range.
int CellsAcross(int length, double ratio, int cell) {
    const int64_t scaled = Round(static_cast<double>(length) * ratio);
    const int64_t cells = std::max<int64_t>(1, scaled / std::max(cell, 1));
    return static_cast<int>(std::min<int64_t>(cells, INT32_MAX - 2)) + 2;
}

}  // namespace

TGridSize CellAndKnob(float scale) {
    TGridSize g;
    g.CellSize = RoundInt(static_cast<double>(scale) * 15.0);
    g.KnobSize = RoundInt(static_cast<double>(scale) * 4.0);
    return g;
}

int64_t CutPictureSide(int64_t cells, int cellSize, int knobSize) { return cells * cellSize - 2 * int64_t{knobSize}; }

bool CutPictureFits(float scale, int64_t cols, int64_t rows) {
    const TGridSize g = CellAndKnob(scale);
    const int64_t width = CutPictureSide(cols, g.CellSize, g.KnobSize);
    const int64_t height = CutPictureSide(rows, g.CellSize, g.KnobSize);
    return width >= 1 && height >= 1 && width <= TBitmap::kMaxSide && height <= TBitmap::kMaxSide &&
           width * height <= TBitmap::kMaxPixels;
}

TGridSize GridFromScale(float scale, int pictureWidth, int pictureHeight, int boardWidth, int boardHeight) {
    // An empty picture would divide by zero below; it is given the grid of a one-pixel picture.
    pictureWidth = std::max(pictureWidth, 1);
    pictureHeight = std::max(pictureHeight, 1);
    TGridSize g = CellAndKnob(scale);
    const int64_t knobs = pictureWidth > pictureHeight ? int64_t{g.KnobSize} : 2 * int64_t{g.KnobSize};
    const int64_t available = int64_t{boardHeight} - g.CellSize - knobs;
    double rx = 1.0;
    if (boardWidth < pictureWidth) rx = static_cast<double>(boardWidth) / pictureWidth;
    double ry = 1.0;
    if (available < pictureHeight) ry = static_cast<double>(available) / pictureHeight;
    const double r = std::min(rx, ry);
    // A cell of 0 pixels (scales below 1/30) would divide by zero; such a grid counts cells of 1.
    g.Cols = CellsAcross(pictureWidth, r, g.CellSize);
    g.Rows = CellsAcross(pictureHeight, r, g.CellSize);
    return g;
}

void ComputeGrid(int minPieces, int maxPieces, int pictureWidth, int pictureHeight, int& cellSize, int& knobSize,
                 int& cols, int& rows, float& scale, int boardWidth, int boardHeight) {
    scale = 0.0f;
    for (;;) {
        const float previous = scale;
        scale += 0.25f;
        const TGridSize g = GridFromScale(scale, pictureWidth, pictureHeight, boardWidth, boardHeight);
        cellSize = g.CellSize;
        knobSize = g.KnobSize;
        cols = g.Cols;
        rows = g.Rows;
        const int64_t n = int64_t{cols} * rows;
        if (n <= maxPieces || n < minPieces) return;
        // A range below the smallest grid: no larger scale can give fewer pieces than 3 x 3.
        if (cols <= 3 && rows <= 3) return;
        // The scale no longer grows in single precision: stop rather than loop on the same trial.
        if (scale == previous) return;
    }
}

}  // namespace mosaro
