#include "imaging/Polygon32.h"

#include <cmath>

namespace mosaro {

TPolygon32::TPolygon32() { NewLine(); }

void TPolygon32::Add(const TFixedPoint& P) {
    if (points_.empty()) points_.emplace_back();
    points_.back().push_back(P);
    normals_.clear();
}

void TPolygon32::NewLine() {
    points_.emplace_back();
    normals_.clear();
}

void TPolygon32::Clear() {
    points_.clear();
    normals_.clear();
    NewLine();
}

namespace {

// The unit normal of the edge from A to B; zero for an edge of no length.
TFixedPoint EdgeNormal(const TFixedPoint& a, const TFixedPoint& b) {
    float dx = static_cast<float>(static_cast<double>(b.X) - a.X) / 65536.0f;
    float dy = static_cast<float>(static_cast<double>(b.Y) - a.Y) / 65536.0f;
    if (dx != 0.0f || dy != 0.0f) {
        const float length = std::hypot(dx, dy);
        dx /= length;
        dy /= length;
    }
    return {Fixed(dy), Fixed(-dx)};
}

}  // namespace

void TPolygon32::BuildNormals() {
    if (!normals_.empty()) return;
    // Every line gets its array, so that readers may index the normals by the lines of Points: an
    // empty line gets no normal, a line of one point the zero normal.
    normals_.resize(points_.size());
    for (std::size_t line = 0; line < points_.size(); ++line) {
        const TArrayOfFixedPoint& pts = points_[line];
        TArrayOfFixedPoint& nrm = normals_[line];
        const std::size_t n = pts.size();
        if (n == 0) continue;
        if (n == 1) {
            nrm.assign(1, TFixedPoint{});
            continue;
        }
        nrm.resize(n);
        for (std::size_t j = 0; j + 1 < n; ++j) nrm[j] = EdgeNormal(pts[j], pts[j + 1]);
        // The last point: the closing edge of a closed line, else the previous edge again.
        nrm[n - 1] = Closed ? EdgeNormal(pts[n - 1], pts[0]) : nrm[n - 2];
    }
}

void TPolygon32::CopyPropertiesTo(TPolygon32& dst) const {
    dst.Antialiased = Antialiased;
    dst.Closed = Closed;
    dst.FillMode = FillMode;
}

void TPolygon32::AssignTo(TPersistent& dest) const {
    const auto copy = [this](TPolygon32& polygon) {
        if (&polygon == this) return;
        CopyPropertiesTo(polygon);
        polygon.normals_ = normals_;
        polygon.points_ = points_;
    };
    if (!AssignAs<TPolygon32>(dest, copy)) TThreadPersistent::AssignTo(dest);
}

}  // namespace mosaro
