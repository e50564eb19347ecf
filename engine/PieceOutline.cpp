#include "engine/PieceOutline.h"

#include <algorithm>
#include <cmath>

#include "classlib/Numbers.h"
#include "engine/PieceSprite.h"

namespace mosaro {

const TKnobTable KnobUp = {{{0, 0}, {1, 0}, {3, 0}, {6, 0}, {4, -6}, {11, -5}, {9, 0}, {10, 0}, {12, 0}, {15, 0}}};
const TKnobTable KnobRight = {{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {6, 4}, {5, 11}, {0, 9}, {0, 12}, {0, 13}, {0, 15}}};
const TKnobTable KnobDown = {{{0, 0}, {1, 0}, {3, 0}, {6, 0}, {4, 6}, {11, 5}, {9, 0}, {10, 0}, {12, 0}, {15, 0}}};
const TKnobTable KnobLeft = {{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {-6, 4}, {-5, 11}, {0, 9}, {0, 12}, {0, 13}, {0, 15}}};

namespace {

// The greatest value of the cubic Bézier with control values V0..V3 over 0 <= t <= 1.
double CubicMax(double v0, double v1, double v2, double v3) {
    auto at = [&](double t) {
        const double u = 1.0 - t;
        return u * u * u * v0 + 3 * u * u * t * v1 + 3 * u * t * t * v2 + t * t * t * v3;
    };
    double best = std::max(v0, v3);
    // The derivative is 3 (a t^2 + b t + c); its roots inside (0, 1) are the other candidates.
    const double d0 = v1 - v0, d1 = v2 - v1, d2 = v3 - v2;
    const double a = d0 - 2 * d1 + d2, b = 2 * (d1 - d0), c = d0;
    auto consider = [&](double t) {
        if (t > 0.0 && t < 1.0) best = std::max(best, at(t));
    };
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) consider(-c / b);
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const double root = std::sqrt(disc);
            consider((-b + root) / (2 * a));
            consider((-b - root) / (2 * a));
        }
    }
    return best;
}

// How far the drawn curve of a knob table reaches from its side in the direction (DX, DY), in
// whole pixels at scale S: the control points rounded as KnobPoints rounds them, the greatest value
// of each curve, and that value rounded as the flattened points are (at most up on a half).
int32_t TableReach(const TKnobTable& table, int dx, int dy, double s) {
    double best = 0;
    for (std::size_t i = 0; i + 3 < table.size(); i += 3) {
        double v[4];
        for (std::size_t j = 0; j < 4; ++j) {
            const TPoint& p = table[i + j];
            v[j] = static_cast<double>(Round((dx * p.X + dy * p.Y) * s));
        }
        best = std::max(best, CubicMax(v[0], v[1], v[2], v[3]));
    }
    return static_cast<int32_t>(std::clamp(std::floor(best + 0.5 + 1e-6), 0.0, 1e9));
}

// Offsets of the box edges from the cell's outer corner (X0, Y0) by side code.
struct TExtents {
    double L, T, R, B;
};

TExtents PieceExtents(const TPieceGeometry& g, const std::array<uint8_t, 4>& sides, double knob) {
    const double c = g.CellSize, s = static_cast<double>(g.Scale);
    const double k = g.KnobSize;
    const double roundedS = static_cast<double>(Round(s));
    TExtents e{};
    switch (sides[psLeft]) {
        case 1: e.L = -2; break;
        case 2: e.L = -knob; break;
        default: e.L = k;
    }
    switch (sides[psTop]) {
        case 1: e.T = -knob; break;
        // The socket side reaches the rounded scale plus one past the seam, the same amount the
        // cell corner is placed below the box top (Round(S)): the cell then always sits one pixel
        // above its row, whatever the scale. With the unrounded scale here, a scale of k + 0.5
        // put it two pixels above on every other row and left a one-pixel gap under the piece.
        case 2: e.T = -roundedS - 1.0; break;
        default: e.T = k;
    }
    switch (sides[psRight]) {
        case 1: e.R = c + knob; break;
        case 2: e.R = c + 2; break;
        default: e.R = c - k;
    }
    switch (sides[psBottom]) {
        case 1: e.B = c + roundedS + 2; break;
        case 2: e.B = c + knob; break;
        default: e.B = c - k;
    }
    return e;
}

TRect BoxOf(const TPieceGeometry& g, int32_t row, int32_t col, const std::array<uint8_t, 4>& sides, double knob) {
    const double x0 = static_cast<double>(col) * g.CellSize - g.KnobSize;
    const double y0 = static_cast<double>(row) * g.CellSize - g.KnobSize;
    const TExtents e = PieceExtents(g, sides, knob);
    return {RoundInt(x0 + e.L), RoundInt(y0 + e.T), RoundInt(x0 + e.R), RoundInt(y0 + e.B)};
}

}  // namespace

int32_t KnobReach(float scale) {
    const double s = static_cast<double>(scale);
    return std::max({TableReach(KnobUp, 0, -1, s), TableReach(KnobDown, 0, 1, s), TableReach(KnobRight, 1, 0, s),
                     TableReach(KnobLeft, -1, 0, s)});
}

int32_t KnobExtent(const TPieceGeometry& g) {
    return static_cast<int32_t>(std::max<int64_t>(int64_t{g.KnobSize} + 2, KnobReach(g.Scale)));
}

int32_t LargestPieceSide(const TPieceGeometry& g) {
    const int64_t reach = std::max<int64_t>(KnobExtent(g), Round(static_cast<double>(g.Scale)) + 2);
    return static_cast<int32_t>(int64_t{g.CellSize} + 2 * reach + 1);
}

TRect PieceRect(const TPieceGeometry& g, int32_t row, int32_t col, const std::array<uint8_t, 4>& sides) {
    return BoxOf(g, row, col, sides, KnobExtent(g));
}

TRect ShortKnobPieceRect(const TPieceGeometry& g, int32_t row, int32_t col, const std::array<uint8_t, 4>& sides) {
    return BoxOf(g, row, col, sides, static_cast<double>(g.KnobSize) + 2);
}

TPoint CellCorner(const TPieceGeometry& g, const std::array<uint8_t, 4>& sides) {
    const int32_t k = g.KnobSize, knob = KnobExtent(g);
    TPoint p;
    switch (sides[psLeft]) {
        case 1: p.X = 2; break;
        case 2: p.X = knob; break;
        default: p.X = -k;
    }
    switch (sides[psTop]) {
        case 1: p.Y = knob; break;
        case 2: p.Y = RoundInt(static_cast<double>(g.Scale)); break;
        default: p.Y = -k;
    }
    return p;
}

std::array<TPoint, 10> KnobPoints(const TKnobTable& table, int32_t x, int32_t y, float scale) {
    std::array<TPoint, 10> points;
    const double s = static_cast<double>(scale);
    // Rounded before the knob is placed: the piece carrying the knob and the one with the socket
    // draw it at different positions, and a half rounded to even would then come out a pixel apart
    // in the two (a gap at the knob's tip).
    for (std::size_t i = 0; i < table.size(); ++i)
        points[i] = {RoundInt(table[i].X * s) + x, RoundInt(table[i].Y * s) + y};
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
