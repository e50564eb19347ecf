#include "engine/PieceMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "classlib/Numbers.h"

namespace mosaro {

void TPieceMask::Reset(int32_t width, int32_t height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    px_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Outside);
}

void TPieceMask::Line(TPoint a, TPoint b) {
    // Bresenham over the longer axis.
    int32_t x = a.X, y = a.Y;
    const int32_t dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int32_t sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int32_t err = dx + dy;
    for (;;) {
        Plot(x, y);
        if (x == b.X && y == b.Y) break;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TPieceMask::PolyBezier(std::span<const TPoint> points) {
    if (points.empty()) return;
    Plot(points[0].X, points[0].Y);
    for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
        // Relative to the curve's start, so that the same curve comes out the same wherever it lies
        // (a half rounds to even, which depends on the position).
        const TPoint o = points[i];
        const double x0 = 0, y0 = 0;
        const double x1 = points[i + 1].X - o.X, y1 = points[i + 1].Y - o.Y;
        const double x2 = points[i + 2].X - o.X, y2 = points[i + 2].Y - o.Y;
        const double x3 = points[i + 3].X - o.X, y3 = points[i + 3].Y - o.Y;
        // The control polygon is at least as long as the curve: steps of at most one pixel.
        const double length = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1) + std::hypot(x3 - x2, y3 - y2);
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        TPoint prev = points[i];
        for (int s = 1; s <= steps; ++s) {
            TPoint p = points[i + 3];
            if (s < steps) {
                const double t = static_cast<double>(s) / steps, u = 1.0 - t;
                const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                p = {o.X + RoundInt(b0 * x0 + b1 * x1 + b2 * x2 + b3 * x3),
                     o.Y + RoundInt(b0 * y0 + b1 * y1 + b2 * y2 + b3 * y3)};
            }
            if (p.X != prev.X || p.Y != prev.Y) Line(prev, p);
            prev = p;
        }
    }
}

void TPieceMask::FillEnclosed() {
    if (width_ == 0 || height_ == 0) return;
    // Mark everything reachable from the edge with a temporary value, span by span, then turn the
    // rest inside.
    constexpr uint8_t kReached = 3;
    stack_.clear();
    auto push = [&](int32_t x, int32_t y) {
        if (px_[Index(x, y)] == Outside) {
            stack_.push_back(x);
            stack_.push_back(y);
        }
    };
    // Pushes the start of every run of Outside pixels of row Y within [x0, x1].
    auto pushRuns = [&](int32_t x0, int32_t x1, int32_t y) {
        const uint8_t* row = px_.data() + Index(0, y);
        for (int32_t x = x0; x <= x1; ++x)
            if (row[x] == Outside && (x == x0 || row[x - 1] != Outside)) {
                stack_.push_back(x);
                stack_.push_back(y);
            }
    };
    for (int32_t x = 0; x < width_; ++x) {
        push(x, 0);
        push(x, height_ - 1);
    }
    for (int32_t y = 0; y < height_; ++y) {
        push(0, y);
        push(width_ - 1, y);
    }
    while (!stack_.empty()) {
        const int32_t y = stack_.back();
        stack_.pop_back();
        const int32_t x = stack_.back();
        stack_.pop_back();
        uint8_t* row = px_.data() + Index(0, y);
        if (row[x] != Outside) continue;
        int32_t left = x, right = x;
        while (left > 0 && row[left - 1] == Outside) --left;
        while (right + 1 < width_ && row[right + 1] == Outside) ++right;
        std::fill(row + left, row + right + 1, kReached);
        if (y > 0) pushRuns(left, right, y - 1);
        if (y + 1 < height_) pushRuns(left, right, y + 1);
    }
    for (uint8_t& p : px_) {
        if (p == kReached)
            p = Outside;
        else if (p == Outside)
            p = Inside;
    }
}

}  // namespace mosaro
