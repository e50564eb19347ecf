// The cutting raster: a piece outline of lines and cubic Bézier curves drawn into a byte mask,
// then the area it encloses filled.
//
// Lines include both end points and step to 8-connected neighbours; the fill spreads to
// 4-connected neighbours only, so a closed outline can never be leaked through at a diagonal step.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "classlib/Types.h"

namespace mosaro {

class TPieceMask {
public:
    enum : uint8_t { Outside = 0, Outline = 1, Inside = 2 };

    TPieceMask() = default;
    TPieceMask(int32_t width, int32_t height) { Reset(width, height); }
    // Sizes the mask and makes every pixel Outside.
    void Reset(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint8_t At(int32_t x, int32_t y) const { return px_[Index(x, y)]; }
    const std::vector<uint8_t>& Pixels() const { return px_; }

    // Marks the pixels of the line from A to B, both ends included, as Outline; the parts outside
    // the mask are cut off.
    void Line(TPoint a, TPoint b);
    // Draws the cubic Bézier curves through Points (a start point, then three points per curve:
    // two control points and the end point), flattened into lines less than 1 pixel long.
    void PolyBezier(std::span<const TPoint> points);
    // Every Outside pixel that cannot reach the mask's edge through Outside pixels (stepping left,
    // right, up or down) becomes Inside: the area enclosed by the outline.
    void FillEnclosed();

private:
    std::size_t Index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    void Plot(int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) px_[Index(x, y)] = Outline;
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> px_;
    std::vector<int32_t> stack_;
};

}  // namespace mosaro
