// Piece bevels: every piece gets a light-and-shade rim drawn along the outline of its opaque area.
//
// For each piece and each of its four rotations, BuildPieceBevel traces the outline of the mask
// into a polygon and gives every vertex a shade from its normal and a fixed light direction;
// DrawBevel draws the outline over the piece with antialiased lines whose colour and alpha follow
// the shades.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "classlib/Persistent.h"
#include "imaging/Bitmap32.h"
#include "imaging/Polygon32.h"

namespace mosaro {

// The tag of an edge pixel; a visited tag becomes kBevelTag + 1, the zero pixel.
inline constexpr TColor32 kBevelTag = 0xFFFFFFFF;

// Shades of one polygon: [line][vertex].
using TBevelShades = std::vector<std::vector<int32_t>>;

// About 256 times the cosine between a 16.16 unit normal and the light direction (44, 252):
// edges facing down or right are positive, edges facing up or left negative.
int32_t BevelShade(const TFixedPoint& normal);

// The pen of the edge from A to B with shade S, after an edge of shade Prev.
TColor32 BevelPen(int32_t s, int32_t prev, const TFixedPoint& a, const TFixedPoint& b);

// Tags the first pixel of every run of nonzero pixels and the first zero pixel after it with
// kBevelTag, first along every row, then along every column.
void TagEdges(TBitmap32& bitmap);

// Traces the tagged pixels of Bitmap into Polygon (vertices added to its last line). Visited tags
// are cleared. Reads only pixels inside the bitmap and stops after a bounded number of rounds.
void TraceOutline(TBitmap32& bitmap, TPolygon32& polygon);

// One edge of a piece's outline as DrawBevel draws it: from A to B (16.16, relative to the piece's
// top-left corner) with its pen.
struct TBevelEdge {
    TFixedPoint A;
    TFixedPoint B;
    TColor32 Pen = 0;
};

class TBevelPoly : public TComponent {
public:
    explicit TBevelPoly(TComponent* owner = nullptr);
    ~TBevelPoly() override;

    std::string ClassName() const override { return "TBevelPoly"; }

    int32_t TotalPiecesX() const { return totalX_; }
    int32_t TotalPiecesY() const { return totalY_; }
    // Store the total; once both are at least 1, every polygon and shade array is made anew.
    void SetTotalPiecesX(int32_t value);
    void SetTotalPiecesY(int32_t value);

    // Builds the outline polygon and shades of the piece (Col, Row) at Rotation (0..3) from its
    // rotated image: every nonzero pixel counts as part of the piece. A piece outside the
    // allocated totals is ignored.
    void BuildPieceBevel(const TBitmap32& Mask, int32_t Col, int32_t Row, uint8_t Rotation);

    // Draws that outline onto Dst with its top-left at (X, Y). Width and Height are not needed.
    // Nothing is drawn for a piece outside the allocated totals.
    void DrawBevel(TBitmap32& Dst, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                   int32_t Col, int32_t Row, uint8_t Rotation) const;

    // The edges DrawBevel draws for the piece, in its order (none outside the allocated totals).
    std::vector<TBevelEdge> BevelEdges(int32_t Col, int32_t Row, uint8_t Rotation) const;
    // Draws Edges (edges of BevelEdges, in their order) onto Dst with the piece's top-left at
    // (X, Y); each edge gives the pixels it gives in DrawBevel, so that the edges that matter can
    // be drawn alone.
    static void DrawBevelEdges(TBitmap32& Dst, int32_t X, int32_t Y, std::span<const TBevelEdge> Edges);

    // The polygon and shades of a piece, nullptr outside the allocated totals.
    const TPolygon32* Polygon(int32_t Col, int32_t Row, uint8_t Rotation) const;
    const TBevelShades* Shades(int32_t Col, int32_t Row, uint8_t Rotation) const;

private:
    void Reallocate();
    // Index of a piece and rotation, -1 outside the allocated arrays.
    std::ptrdiff_t Slot(int32_t Col, int32_t Row, uint8_t Rotation) const;
    // Calls Fn(edge) for every edge of the piece in drawing order; Fn(Start, nullptr) first begins
    // each line at its first point.
    template <typename Fn>
    void ForEachEdge(int32_t Col, int32_t Row, uint8_t Rotation, Fn&& fn) const;

    int32_t totalX_ = 0;
    int32_t totalY_ = 0;
    // The counts the arrays were made for.
    int32_t allocatedX_ = 0;
    int32_t allocatedY_ = 0;
    std::vector<std::unique_ptr<TPolygon32>> polygons_;  // [row][col][rotation]
    std::vector<TBevelShades> shades_;                    // the same order
};

}  // namespace mosaro
