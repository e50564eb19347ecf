#include "engine/GroupSprite.h"

#include <algorithm>
#include <cstddef>

#include "engine/PieceDraw.h"
#include "engine/Rle.h"
#include "engine/Shadow.h"

namespace mosaro {

namespace {

// Antialiased bevel lines may touch one pixel past the piece box on every side; two are kept.
constexpr int32_t kBevelReach = 2;
// A group larger than this (in either direction) is drawn member by member.
constexpr int64_t kLargestSide = 1 << 14;

struct TArea {
    int64_t Left, Top, Right, Bottom;
};

// What drawing a member at (X, Y) may touch: its box, its shadow and its bevel.
TArea MemberArea(const TPieceSprite& piece, int64_t x, int64_t y) {
    const int64_t w = piece.BoxWidth(piece.Rotation), h = piece.BoxHeight(piece.Rotation);
    return {x - kBevelReach, y - kBevelReach, x + w + kShadowOffset + kBevelReach,
            y + h + kShadowOffset + kBevelReach};
}

// Whether the pixels an antialiased line along Edge may touch, with the piece's top-left at
// (X, Y), include one not covered. A line touches pixels only next to the points between its
// ends; a margin of three pixels holds them all.
bool TouchesOpen(const std::vector<uint8_t>& covered, int32_t width, int32_t height, int32_t x, int32_t y,
                 const TBevelEdge& edge) {
    constexpr int64_t kMargin = 3;
    const int64_t left = x + (std::min(edge.A.X, edge.B.X) >> 16) - kMargin;
    const int64_t right = x + (std::max(edge.A.X, edge.B.X) >> 16) + kMargin + 1;
    const int64_t top = y + (std::min(edge.A.Y, edge.B.Y) >> 16) - kMargin;
    const int64_t bottom = y + (std::max(edge.A.Y, edge.B.Y) >> 16) + kMargin + 1;
    // Beyond the sprite counts as open: such an edge is always drawn.
    if (left < 0 || top < 0 || right > width || bottom > height) return true;
    for (int64_t py = top; py < bottom; ++py)
        for (int64_t px = left; px < right; ++px)
            if (covered[static_cast<std::size_t>(py * width + px)] == 0) return true;
    return false;
}

}  // namespace

void TGroupSprite::CollectSpans(const std::vector<uint8_t>& covered, int32_t width, int32_t height, bool value,
                                TRowSpans& out) {
    out.RowStart.assign(1, 0);
    out.Spans.clear();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = covered.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width;) {
            if ((row[x] != 0) != value) {
                ++x;
                continue;
            }
            const int32_t begin = x;
            while (x < width && (row[x] != 0) == value) ++x;
            out.Spans.push_back({begin, x});
        }
        out.RowStart.push_back(static_cast<uint32_t>(out.Spans.size()));
    }
}

bool TGroupSprite::Build(TPieces& pieces, const TDrawing& drawing, TBitmap32& pieceScratch) {
    composed_ = true;
    valid_ = false;
    drawing_ = drawing;
    bevelled_.clear();
    // An opaque pixel replaces what is under it only when pieces are blended at full strength.
    if (drawing.BottomUp.empty() || pieceScratch.DrawMode() != dmBlend || pieceScratch.MasterAlpha() != 255)
        return false;

    // The sprite's area, relative to the first member.
    TArea area{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const TMember& m : drawing.BottomUp) {
        const TArea a = MemberArea(pieces[m.Row][m.Col], m.DX, m.DY);
        area = {std::min(area.Left, a.Left), std::min(area.Top, a.Top), std::max(area.Right, a.Right),
                std::max(area.Bottom, a.Bottom)};
    }
    const int64_t width = area.Right - area.Left, height = area.Bottom - area.Top;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
    left_ = static_cast<int32_t>(area.Left);
    top_ = static_cast<int32_t>(area.Top);
    const auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);

    // Which pixels some member covers with an opaque pixel; any other pixel must be fully
    // transparent (blending it then leaves what is under it).
    std::vector<uint8_t> covered(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    std::vector<TColor32> decoded;
    for (const TMember& m : drawing.BottomUp) {
        const TPieceSprite& p = pieces[m.Row][m.Col];
        const int32_t bw = p.BoxWidth(p.Rotation), bh = p.BoxHeight(p.Rotation);
        const std::size_t n = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh);
        decoded.assign(n, 0);
        std::size_t written = 0;
        if (n == 0 || !RLEDecode(p.RLEData[p.Rotation & 3], {reinterpret_cast<uint8_t*>(decoded.data()), n * 4},
                                 written) ||
            written != n * 4)
            return false;
        const int32_t ox = m.DX - left_, oy = m.DY - top_;
        for (int32_t y = 0; y < bh; ++y)
            for (int32_t x = 0; x < bw; ++x) {
                const TColor32 alpha = decoded[static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) +
                                               static_cast<std::size_t>(x)] >> 24;
                if (alpha == 255)
                    covered[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(ox + x)] = 1;
                else if (alpha != 0)
                    return false;
            }
    }

    // The members drawn as a frame draws them, each moved into the sprite for the while.
    pixels_.SetSize(w, h);
    pixels_.SetCombineMode(drawing.Combine);
    for (const TMember& m : drawing.BottomUp) {
        TPieceSprite& p = pieces[m.Row][m.Col];
        const int32_t x = p.X, y = p.Y;
        p.X = m.DX - left_;
        p.Y = m.DY - top_;
        BlendPieceSprite(pixels_, pieceScratch, p, drawing.Flat, m.Col, m.Row, drawing.BevelPoly);
        p.X = x;
        p.Y = y;
    }
    CollectSpans(covered, w, h, true, opaque_);
    CollectSpans(covered, w, h, false, open_);

    // A bevel edge matters to a frame only where it may fall beside the opaque pixels: elsewhere
    // its pixels are covered by the opaque ones.
    if (!drawing.Flat && drawing.BevelPoly != nullptr)
        for (const TMember& m : drawing.BottomUp) {
            TBevelled bevelled{m, {}};
            for (const TBevelEdge& e : drawing.BevelPoly->BevelEdges(m.Col, m.Row, m.Rotation & 3))
                if (TouchesOpen(covered, w, h, m.DX - left_, m.DY - top_, e)) bevelled.Edges.push_back(e);
            if (!bevelled.Edges.empty()) bevelled_.push_back(std::move(bevelled));
        }
    valid_ = true;
    return true;
}

bool TGroupSprite::Draw(TBitmap32& dst, const TPieces& pieces, const TBitmap32& shadowScratch) const {
    if (!valid_ || dst.Empty()) return false;
    const TMember& first = drawing_.BottomUp.front();
    const TPieceSprite& anchor = pieces[first.Row][first.Col];
    const int64_t ox = int64_t{anchor.X} - first.DX + left_, oy = int64_t{anchor.Y} - first.DY + top_;
    const int32_t w = pixels_.Width(), h = pixels_.Height();
    const TRect& clip = dst.ClipRect();
    if (ox < std::max(clip.Left, 0) || oy < std::max(clip.Top, 0) || ox + w > std::min(clip.Right, dst.Width()) ||
        oy + h > std::min(clip.Bottom, dst.Height()))
        return false;
    // A member without a shadow casts none; any other shadow must be one that can be drawn in parts.
    for (const TMember& m : drawing_.ShadowOrder) {
        const TPieceSprite& p = pieces[m.Row][m.Col];
        if (HasPieceShadow(p) && !CanBlendPieceShadow(dst, shadowScratch, p)) return false;
    }
    const auto x0 = static_cast<int32_t>(ox), y0 = static_cast<int32_t>(oy);

    // The shadows, where no opaque pixel of the group will cover them.
    for (const TMember& m : drawing_.ShadowOrder) {
        const TPieceSprite& p = pieces[m.Row][m.Col];
        if (!HasPieceShadow(p)) continue;
        const int32_t top = p.Y + kShadowOffset - y0;
        const int32_t bottom = std::min(top + p.BoxHeight(p.Rotation), h);
        for (int32_t y = std::max(top, 0); y < bottom; ++y)
            for (uint32_t i = open_.RowStart[static_cast<std::size_t>(y)];
                 i < open_.RowStart[static_cast<std::size_t>(y) + 1]; ++i) {
                const TSpan& s = open_.Spans[i];
                BlendPieceShadowSpan(dst, shadowScratch, p, y0 + y, x0 + s.Begin, x0 + s.End);
            }
    }
    // The bevel edges that may fall beside the opaque pixels, bottom up.
    for (const TBevelled& b : bevelled_) {
        const TPieceSprite& p = pieces[b.Member.Row][b.Member.Col];
        TBevelPoly::DrawBevelEdges(dst, p.X, p.Y, b.Edges);
    }
    // The opaque pixels.
    dst.Flush();
    for (int32_t y = 0; y < h; ++y) {
        const TColor32* from = pixels_.GetScanLine(y);
        TColor32* to = dst.GetScanLine(y0 + y) + x0;
        for (uint32_t i = opaque_.RowStart[static_cast<std::size_t>(y)];
             i < opaque_.RowStart[static_cast<std::size_t>(y) + 1]; ++i) {
            const TSpan& s = opaque_.Spans[i];
            std::copy(from + s.Begin, from + s.End, to + s.Begin);
        }
    }
    dst.Changed();
    return true;
}

}  // namespace mosaro
