#include "engine/PieceOutline.h"

#include "classlib/Numbers.h"
#include "engine/PieceSprite.h"

namespace mosaro {

const TKnobTable KnobUp = {{{0, 0}, {1, 0}, {3, 0}, {6, 0}, {4, -6}, {11, -5}, {9, 0}, {10, 0}, {12, 0}, {15, 0}}};
const TKnobTable KnobRight = {{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {6, 4}, {5, 11}, {0, 9}, {0, 12}, {0, 13}, {0, 15}}};
const TKnobTable KnobDown = {{{0, 0}, {1, 0}, {3, 0}, {6, 0}, {4, 6}, {11, 5}, {9, 0}, {10, 0}, {12, 0}, {15, 0}}};
const TKnobTable KnobLeft = {{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {-6, 4}, {-5, 11}, {0, 9}, {0, 12}, {0, 13}, {0, 15}}};

namespace {

// Offsets of the box edges from the cell's outer corner (X0, Y0) by side code.
struct TExtents {
    double L, T, R, B;
};

TExtents PieceExtents(const TPieceGeometry& g, const std::array<uint8_t, 4>& sides) {
    const double c = g.CellSize, k = g.KnobSize, s = static_cast<double>(g.Scale);
    const double roundedS = static_cast<double>(Round(s));
    TExtents e{};
    switch (sides[psLeft]) {
        case 1: e.L = -2; break;
        case 2: e.L = -k - 2; break;
        default: e.L = k;
    }
    switch (sides[psTop]) {
        case 1: e.T = -k - 2; break;
        // The socket side reaches the rounded scale plus one past the seam, the same amount the
        // cell corner is placed below the box top (Round(S)): the cell then always sits one pixel
        // above its row, whatever the scale. With the unrounded scale here, a scale of k + 0.5
        // put it two pixels above on every other row and left a one-pixel gap under the piece.
        case 2: e.T = -roundedS - 1.0; break;
        default: e.T = k;
    }
    switch (sides[psRight]) {
        case 1: e.R = c + k + 2; break;
        case 2: e.R = c + 2; break;
        default: e.R = c - k;
    }
    switch (sides[psBottom]) {
        case 1: e.B = c + roundedS + 2; break;
        case 2: e.B = c + k + 2; break;
        default: e.B = c - k;
    }
    return e;
}

}  // namespace

TRect PieceRect(const TPieceGeometry& g, int32_t row, int32_t col, const std::array<uint8_t, 4>& sides) {
    const double x0 = static_cast<double>(col) * g.CellSize - g.KnobSize;
    const double y0 = static_cast<double>(row) * g.CellSize - g.KnobSize;
    const TExtents e = PieceExtents(g, sides);
    return {RoundInt(x0 + e.L), RoundInt(y0 + e.T), RoundInt(x0 + e.R), RoundInt(y0 + e.B)};
}

TPoint CellCorner(const TPieceGeometry& g, const std::array<uint8_t, 4>& sides) {
    const int32_t k = g.KnobSize;
    TPoint p;
    switch (sides[psLeft]) {
        case 1: p.X = 2; break;
        case 2: p.X = k + 2; break;
        default: p.X = -k;
    }
    switch (sides[psTop]) {
        case 1: p.Y = k + 2; break;
        case 2: p.Y = RoundInt(static_cast<double>(g.Scale)); break;
        default: p.Y = -k;
    }
    return p;
}

std::array<TPoint, 10> KnobPoints(const TKnobTable& table, int32_t x, int32_t y, float scale) {
    std::array<TPoint, 10> points;
    const double s = static_cast<double>(scale);
    for (std::size_t i = 0; i < table.size(); ++i)
        points[i] = {RoundInt(table[i].X * s + x), RoundInt(table[i].Y * s + y)};
    return points;
}

void DrawPieceOutline(TPieceMask& mask, const TPieceGeometry& g, const std::array<uint8_t, 4>& sides) {
    const TPoint e = CellCorner(g, sides);
    const int32_t c = g.CellSize, w = mask.Width(), h = mask.Height();
    auto knob = [&](const TKnobTable& table, int32_t x, int32_t y) {
        const auto points = KnobPoints(table, x, y, g.Scale);
        mask.PolyBezier(points);
    };
    switch (sides[psTop]) {
        case 1: knob(KnobUp, e.X, e.Y); break;
        case 2: knob(KnobDown, e.X, e.Y); break;
        default: mask.Line({e.X, 0}, {e.X + c, 0});
    }
    switch (sides[psLeft]) {
        case 1: knob(KnobRight, e.X, e.Y); break;
        case 2: knob(KnobLeft, e.X, e.Y); break;
        default: mask.Line({0, e.Y}, {0, e.Y + c});
    }
    switch (sides[psBottom]) {
        case 1: knob(KnobUp, e.X, e.Y + c); break;
        case 2: knob(KnobDown, e.X, e.Y + c); break;
        default: mask.Line({e.X, h - 1}, {e.X + c, h - 1});
    }
    switch (sides[psRight]) {
        case 1: knob(KnobRight, e.X + c, e.Y); break;
        case 2: knob(KnobLeft, e.X + c, e.Y); break;
        default: mask.Line({w - 1, e.Y}, {w - 1, e.Y + c});
    }
}

void BuildPieceMask(TPieceMask& mask, const TPieceGeometry& g, const std::array<uint8_t, 4>& sides, int32_t width,
                    int32_t height) {
    mask.Reset(width, height);
    DrawPieceOutline(mask, g, sides);
    mask.FillEnclosed();
}

}  // namespace mosaro
