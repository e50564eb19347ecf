/*
 * Builds and draws the bevelled rim of puzzle pieces. For each column, row and rotation,
 * BuildPieceBevel flattens the piece's mask to grey, TagEdges marks where rows and columns cross
 * its boundary, TraceOutline walks those marks into a polygon, and BevelShade turns each normal
 * into a shade. TBevelPoly keeps one polygon and one shade list per slot in flat vectors sized by
 * Reallocate. DrawBevel and BevelEdges both walk the stored edges through ForEachEdge, where
 * BevelPen picks each edge's pen from its shade and the previous one.
 */
#include "engine/Bevel.h"

#include <cstdlib>

namespace mosaro {

// Y is weighted far more than X, and each division truncates toward zero; X 0 and Y 65536 give b
// 64512 and a shade of 252.
int32_t BevelShade(const TFixedPoint& normal) {
    const int32_t a = normal.X * 44 / 256;
    const int32_t b = normal.Y * 252 / 256;
    return (a + b) / 256;
}

// A non-negative shade after a non-negative one gives a pen whose top byte is the shade capped at
// 255. At a sign change the pen is white or black depending on whether the edge moves exactly one
// pixel along an axis, with the choice reversed between the two directions of change. A negative
// shade after a negative one gives white.
TColor32 BevelPen(int32_t s, int32_t prev, const TFixedPoint& a, const TFixedPoint& b) {
    constexpr TColor32 kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
    const int32_t dx = std::abs(FixedRound(b.X) - FixedRound(a.X));
    const int32_t dy = std::abs(FixedRound(b.Y) - FixedRound(a.Y));
    const bool unitStep = dx == 1 || dy == 1;
    TColor32 pen;
    if (s >= 0) {
        if (prev >= 0)
            pen = static_cast<TColor32>(s < 255 ? s : 255) << 24;
        else
            pen = unitStep ? kWhite : kBlack;
    } else {
        pen = (prev < 0 || !unitStep) ? kWhite : kBlack;
    }
    return (pen & 0x00FFFFFF) | (pen & 0x6F000000);
}

namespace {

// Tags one row or column of Count pixels, Step pixels apart.
void TagRun(TColor32* first, int32_t count, std::ptrdiff_t step) {
    // Tags the first non-zero pixel after zeros and the first zero after non-zeros, so 0 0 5 5 0
    // becomes 0 0 T 5 T.
    bool inside = false;
    for (int32_t i = 0; i < count; ++i) {
        TColor32& p = first[i * step];
        if (!inside && p != 0) {
            p = kBevelTag;
            inside = true;
        } else if (inside && p == 0) {
            p = kBevelTag;
            inside = false;
        }
    }
    if (count < 1) return;
    TColor32& last = first[(count - 1) * step];
    // A run still inside at the end has its last pixel tagged as well, so 0 5 5 becomes 0 T T.
    if (last != 0 && last != kBevelTag) last = kBevelTag;
}

// The tagged pixels of a bitmap, read only inside it.
class TagMap {
public:
    explicit TagMap(TBitmap32& bitmap) : b_(bitmap), w_(bitmap.Width()), h_(bitmap.Height()) {}
    int32_t W() const { return w_; }
    int32_t H() const { return h_; }
    bool IsTag(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && b_.GetPixel(x, y) == kBevelTag;
    }
    void Set(int32_t x, int32_t y, TColor32 v) { b_.SetPixel(x, y, v); }

private:
    TBitmap32& b_;
    int32_t w_, h_;
};

// This is one above the tag value, so a pixel the tracer has entered no longer reads as a tag and
// is not walked again.
constexpr TColor32 kVisited = kBevelTag + 1;  // the zero pixel

}  // namespace

// The column pass runs over the row pass's result, where tags count as non-zero pixels; it starts
// at GetPixelPtr(x, 0) and steps w pixels to walk column x.
void TagEdges(TBitmap32& bitmap) {
    if (bitmap.Empty()) return;
    bitmap.Flush();
    const int32_t w = bitmap.Width(), h = bitmap.Height();
    for (int32_t y = 0; y < h; ++y) TagRun(bitmap.GetScanLine(y), w, 1);
    for (int32_t x = 0; x < w; ++x) TagRun(bitmap.GetPixelPtr(x, 0), h, w);
}

void TraceOutline(TBitmap32& bitmap, TPolygon32& polygon) {
    if (bitmap.Empty()) return;
    bitmap.Flush();
    TagMap m(bitmap);
    const int32_t w = m.W(), h = m.H();
    const int64_t total = static_cast<int64_t>(w) * h;

    // The start: the first tag in row-major order among all pixels but the last.
    int64_t start = -1;
    int64_t tags = 0;
    for (int64_t i = 0; i < total; ++i) {
        if (bitmap.Bits()[i] != kBevelTag) continue;
        ++tags;
        if (start < 0 && i < total - 1) start = i;
    }
    if (start < 0) return;
    // The row-major index is split back into coordinates, so index 23 in a 10-wide bitmap is x 3,
    // y 2.
    int32_t x = static_cast<int32_t>(start % w), y = static_cast<int32_t>(start / w);
    polygon.Add(FixedPoint(x, y));

    auto enter = [&](int32_t nx, int32_t ny) {
        x = nx;
        y = ny;
        m.Set(x, y, kVisited);
    };
    auto vertex = [&] { polygon.Add(FixedPoint(x, y)); };

    // A well-formed outline ends long before this; the cap guarantees an end on any input, since
    // a round may restore a tag that an earlier round cleared.
    const int64_t maxRounds = 4 * tags + 16;
    // Each round tries the directions in a fixed order (up-left, up, up-right, right, down-right,
    // down, down-left, left), follows the first that has a tag as far as the tags go, and then
    // adds a vertex.
    for (int64_t round = 0; round < maxRounds; ++round) {
        const int32_t lastX = x, lastY = y;
        if (x >= 1 && y >= 1 && m.IsTag(x - 1, y - 1) && !m.IsTag(x, y - 1) && !m.IsTag(x + 1, y - 1)) {
            while (m.IsTag(x - 1, y - 1) && !m.IsTag(x, y - 1)) enter(x - 1, y - 1);  // up-left
        } else if (y >= 1 && m.IsTag(x, y - 1)) {
            while (m.IsTag(x, y - 1)) enter(x, y - 1);  // up
            // At a turn from up to right the corner becomes a vertex and is tagged again, so a
            // later round can pass through it.
            if (m.IsTag(x + 1, y)) {
                vertex();
                m.Set(x, y, kBevelTag);
            }
        } else if (x + 1 < w && y >= 1 && m.IsTag(x + 1, y - 1)) {
            while (m.IsTag(x + 1, y - 1)) enter(x + 1, y - 1);  // up-right
        } else if (x + 1 < w && m.IsTag(x + 1, y)) {
            while (m.IsTag(x + 1, y)) {  // right
                enter(x + 1, y);
                // The run stops on a pixel that has a tag above it, so the next round can turn
                // upward there.
                if (m.IsTag(x, y - 1)) break;
            }
            if (m.IsTag(x, y - 1) && x == w - 1) {
                vertex();
                m.Set(x, y, kBevelTag);
            }
        } else if (x + 1 < w && y + 1 < h && m.IsTag(x + 1, y + 1)) {
            while (m.IsTag(x + 1, y + 1)) enter(x + 1, y + 1);  // down-right
            // When a tag lies above the end of the run, that pixel is tagged again and the
            // position steps back one diagonal without being marked.
            if (m.IsTag(x, y - 1)) {
                m.Set(x, y, kBevelTag);
                --x;
                --y;
            }
        } else if (y + 1 < h && m.IsTag(x, y + 1)) {
            while (m.IsTag(x, y + 1)) enter(x, y + 1);  // down
            if (m.IsTag(x + 1, y)) {
                vertex();
                m.Set(x, y, kBevelTag);
                ++x;
            }
        } else if (x >= 1 && y + 1 < h && m.IsTag(x - 1, y + 1) && !m.IsTag(x - 1, y)) {
            while (m.IsTag(x - 1, y + 1) && !m.IsTag(x - 1, y)) enter(x - 1, y + 1);  // down-left
        } else if (x >= 1 && m.IsTag(x - 1, y)) {
            while (m.IsTag(x - 1, y)) {  // left
                enter(x - 1, y);
                if (m.IsTag(x, y - 1)) break;
            }
        }
        vertex();
        // The walk stops when a round ends where it began, as happens when no neighbour is a tag.
        if (x == lastX && y == lastY) break;
    }
}

// --- TBevelPoly ----------------------------------------------------------------------------------

TBevelPoly::TBevelPoly(TComponent* owner) : TComponent(owner) {}

TBevelPoly::~TBevelPoly() = default;

void TBevelPoly::SetTotalPiecesX(int32_t value) {
    totalX_ = value;
    Reallocate();
}

void TBevelPoly::SetTotalPiecesY(int32_t value) {
    totalY_ = value;
    Reallocate();
}

void TBevelPoly::Reallocate() {
    // A count below 1 returns early and keeps the earlier slots, so both totals must be positive
    // before anything is allocated.
    if (totalX_ < 1 || totalY_ < 1) return;
    polygons_.clear();
    shades_.clear();
    // There are four slots per piece, one per rotation, so a 5 by 4 puzzle gets 80 polygons and 80
    // shade lists.
    const std::size_t count = static_cast<std::size_t>(totalX_) * static_cast<std::size_t>(totalY_) * 4;
    polygons_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) polygons_.push_back(std::make_unique<TPolygon32>());
    shades_.resize(count);
    allocatedX_ = totalX_;
    allocatedY_ = totalY_;
}

std::ptrdiff_t TBevelPoly::Slot(int32_t Col, int32_t Row, uint8_t Rotation) const {
    if (Col < 0 || Row < 0 || Col >= allocatedX_ || Row >= allocatedY_ || Rotation > 3) return -1;
    // Slots are row-major with rotation innermost: column 2, row 1, rotation 3 with 5 columns
    // gives (1*5+2)*4+3 = 31.
    return (static_cast<std::ptrdiff_t>(Row) * allocatedX_ + Col) * 4 + Rotation;
}

const TPolygon32* TBevelPoly::Polygon(int32_t Col, int32_t Row, uint8_t Rotation) const {
    const std::ptrdiff_t slot = Slot(Col, Row, Rotation);
    return slot < 0 ? nullptr : polygons_[static_cast<std::size_t>(slot)].get();
}

const TBevelShades* TBevelPoly::Shades(int32_t Col, int32_t Row, uint8_t Rotation) const {
    const std::ptrdiff_t slot = Slot(Col, Row, Rotation);
    return slot < 0 ? nullptr : &shades_[static_cast<std::size_t>(slot)];
}

void TBevelPoly::BuildPieceBevel(const TBitmap32& Mask, int32_t Col, int32_t Row, uint8_t Rotation) {
    const std::ptrdiff_t slot = Slot(Col, Row, Rotation);
    if (slot < 0) return;
    TPolygon32& polygon = *polygons_[static_cast<std::size_t>(slot)];
    TBevelShades& shades = shades_[static_cast<std::size_t>(slot)];

    // The grey mask: the piece's pixels as one opaque grey, the rest zero.
    TBitmap32 grey;
    grey.SetSize(Mask.Width(), Mask.Height());
    if (!grey.Empty()) {
        Mask.Flush();
        const std::size_t count = static_cast<std::size_t>(grey.Width()) * static_cast<std::size_t>(grey.Height());
        const TColor32* src = Mask.Bits();
        TColor32* dst = grey.Bits();
        // Any non-zero mask pixel becomes opaque grey and every other pixel zero, so tagging sees
        // only piece against background.
        for (std::size_t i = 0; i < count; ++i) dst[i] = src[i] != 0 ? 0xFF808080 : 0;
    }
    TagEdges(grey);
    // A piece built again gets a new outline rather than one appended to the old.
    polygon.Clear();
    TraceOutline(grey, polygon);

    // The normals are rebuilt from the new outline and each gets one shade, so every shade list
    // lines up with its polygon line.
    polygon.ClearNormals();
    polygon.BuildNormals();
    const TArrayOfArrayOfFixedPoint& normals = polygon.Normals();
    shades.assign(normals.size(), {});
    for (std::size_t line = 0; line < normals.size(); ++line) {
        shades[line].reserve(normals[line].size());
        for (const TFixedPoint& n : normals[line]) shades[line].push_back(BevelShade(n));
    }
}

template <typename Fn>
void TBevelPoly::ForEachEdge(int32_t Col, int32_t Row, uint8_t Rotation, Fn&& fn) const {
    const std::ptrdiff_t slot = Slot(Col, Row, Rotation);
    if (slot < 0) return;
    const TPolygon32& polygon = *polygons_[static_cast<std::size_t>(slot)];
    const TBevelShades& shades = shades_[static_cast<std::size_t>(slot)];
    const TArrayOfArrayOfFixedPoint& points = polygon.Points();
    const TArrayOfArrayOfFixedPoint& normals = polygon.Normals();

    // This is set once for all lines, so the last shade of one line reaches the pen of the next
    // line's first edge.
    int32_t prev = -1;
    for (std::size_t line = 0; line < normals.size() && line < points.size() && line < shades.size(); ++line) {
        const TArrayOfFixedPoint& pts = points[line];
        const std::vector<int32_t>& shade = shades[line];
        // Skipping lines whose shades do not pair one to one with the points keeps every shade
        // lookup within range.
        if (normals[line].size() <= 2 || shade.size() != pts.size()) continue;
        const std::size_t n = pts.size();
        auto edge = [&](std::size_t from, std::size_t to) {
            const int32_t s = shade[from];
            fn(pts[from], &pts[to], BevelPen(s, prev, pts[from], pts[to]));
            prev = s;
        };
        // A call with no end point and pen 0 marks the start of a line; DrawBevel turns it into a
        // move and BevelEdges drops it.
        fn(pts[0], nullptr, 0);
        for (std::size_t j = 0; j + 1 < n; ++j) edge(j, j + 1);
        if (polygon.Closed) edge(n - 1, 0);
    }
}

void TBevelPoly::DrawBevel(TBitmap32& Dst, int32_t X, int32_t Y, int32_t /*Width*/, int32_t /*Height*/,
                           int32_t Col, int32_t Row, uint8_t Rotation) const {
    // The offset is turned into fixed point once and added to every point, so the stored outline
    // stays at the piece's own origin.
    const TFixed ox = Fixed(X), oy = Fixed(Y);
    ForEachEdge(Col, Row, Rotation, [&](const TFixedPoint& from, const TFixedPoint* to, TColor32 pen) {
        if (to == nullptr) {
            Dst.MoveToFixed(ox + from.X, oy + from.Y);
            return;
        }
        Dst.PenColor = pen;
        Dst.LineToFixedAA(ox + to->X, oy + to->Y);
    });
}

std::vector<TBevelEdge> TBevelPoly::BevelEdges(int32_t Col, int32_t Row, uint8_t Rotation) const {
    std::vector<TBevelEdge> edges;
    ForEachEdge(Col, Row, Rotation, [&](const TFixedPoint& from, const TFixedPoint* to, TColor32 pen) {
        if (to != nullptr) edges.push_back({from, *to, pen});
    });
    return edges;
}

void TBevelPoly::DrawBevelEdges(TBitmap32& Dst, int32_t X, int32_t Y, std::span<const TBevelEdge> Edges) {
    const TFixed ox = Fixed(X), oy = Fixed(Y);
    for (const TBevelEdge& e : Edges) {
        // Each edge of a line starts where the one before it ended.
        Dst.MoveToFixed(ox + e.A.X, oy + e.A.Y);
        Dst.PenColor = e.Pen;
        Dst.LineToFixedAA(ox + e.B.X, oy + e.B.Y);
    }
}

}  // namespace mosaro
