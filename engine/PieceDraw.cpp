#include "engine/PieceDraw.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>
#include <span>

#include "engine/Rle.h"
#include "engine/Shadow.h"
#include "imaging/Blend.h"
#include "imaging/LowLevel.h"
#include "imaging/Transfers.h"

namespace mosaro {

namespace {

std::size_t PixelCount(const TBitmap32& b) {
    return static_cast<std::size_t>(b.Width()) * static_cast<std::size_t>(b.Height());
}

void SizeByRotation(TBitmap32& scratch, const TPieceSprite& piece) {
    scratch.SetSize(piece.BoxWidth(piece.Rotation), piece.BoxHeight(piece.Rotation));
}

// Decodes the piece's current rotation into Scratch; false when there is nothing to draw.
bool DecodePiece(TBitmap32& scratch, const TPieceSprite& piece) {
    SizeByRotation(scratch, piece);
    const auto& data = piece.RLEData[piece.Rotation & 3];
    if (scratch.Empty() || data.empty()) return false;
    const std::size_t bytes = PixelCount(scratch) * sizeof(TColor32);
    std::size_t written = 0;
    const bool ok = RLEDecode(data, {reinterpret_cast<uint8_t*>(scratch.Bits()), bytes}, written);
    return ok && written == bytes;
}

// Copies the shadow of the piece's current rotation into ShadowScratch; false when it has none.
bool FillShadow(TBitmap32& shadowScratch, const TPieceSprite& piece) {
    SizeByRotation(shadowScratch, piece);
    const auto& shadow = piece.Shadow[piece.Rotation & 3];
    const std::size_t n = PixelCount(shadowScratch);
    if (n == 0 || shadow.size() < n || piece.ShadowSize < n || n > static_cast<std::size_t>(INT_MAX)) return false;
    MoveLongword(shadow.data(), shadowScratch.Bits(), static_cast<int>(n));
    return true;
}

uint32_t WordAt(const std::vector<uint8_t>& data, std::size_t word) {
    uint32_t w;
    std::memcpy(&w, data.data() + word * 4, 4);
    return w;
}

// Whether compressed pixels decode to exactly Words words (as DecodePiece requires).
bool RunsFill(const std::vector<uint8_t>& data, std::size_t words) {
    if (data.size() % 4 != 0) return false;
    const std::size_t n = data.size() / 4;
    std::size_t w = 0, filled = 0;
    while (w < n) {
        if (n - w < 2) return false;
        const uint32_t count = WordAt(data, w);
        if (count == 0 || count > words - filled) return false;
        if (WordAt(data, w + 1) == 0) {
            w += 2;
        } else {
            if (count > n - (w + 1)) return false;
            w += 1 + count;
        }
        filled += count;
    }
    return filled == words;
}

// Whether the piece's current rotation can be blended straight from its compressed runs with
// Mode's draw settings (plain blending onto a destination that has pixels) and its runs decode to
// exactly its box.
bool CanBlendRuns(const TBitmap32& dst, const TBitmap32& mode, const TPieceSprite& piece) {
    const int32_t w = piece.BoxWidth(piece.Rotation), h = piece.BoxHeight(piece.Rotation);
    const auto& data = piece.RLEData[piece.Rotation & 3];
    if (mode.DrawMode() != dmBlend || CombineOpOf(mode).CombineMode != cmBlend || dst.Empty() || w <= 0 || h <= 0 ||
        data.empty())
        return false;
    return RunsFill(data, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
}

// The part of a W x H box at (X, Y) that drawing onto Dst may touch: inside Dst and its clip.
struct TBoxClip {
    int64_t Left, Top, Right, Bottom;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

TBoxClip ClipBox(const TBitmap32& dst, int32_t x, int32_t y, int32_t w, int32_t h) {
    const TRect& clip = dst.ClipRect();
    return {std::max<int64_t>({clip.Left, 0, x}), std::max<int64_t>({clip.Top, 0, y}),
            std::min<int64_t>({clip.Right, dst.Width(), int64_t{x} + w}),
            std::min<int64_t>({clip.Bottom, dst.Height(), int64_t{y} + h})};
}

// Blends Count source pixels onto Dst as a transfer with Op does (the line routine, with the
// master alpha when it is below 255).
void BlendSpan(const TCombineOp& op, const TColor32* src, TColor32* dst, int count) {
    if (op.MasterAlpha < 255)
        BlendSet.BlendLineExOf(op.CombineMode)(src, dst, count, op.MasterAlpha);
    else
        BlendSet.BlendLineOf(op.CombineMode)(src, dst, count);
}

// Blends the piece's current rotation (CanBlendRuns holds) onto Dst at the piece's place straight
// from its compressed runs, as Dst.Draw of the decoded image with Mode's draw settings would: the
// zero runs are left out, since blending a zero (fully transparent) pixel leaves the destination
// as it is.
void BlendPieceRuns(TBitmap32& dst, const TBitmap32& mode, const TPieceSprite& piece) {
    const int64_t w = piece.BoxWidth(piece.Rotation), h = piece.BoxHeight(piece.Rotation);
    const auto& data = piece.RLEData[piece.Rotation & 3];
    const TCombineOp op = CombineOpOf(mode);
    if (op.MasterAlpha == 0) return;
    const TBoxClip area = ClipBox(dst, piece.X, piece.Y, static_cast<int32_t>(w), static_cast<int32_t>(h));
    if (area.Empty()) return;
    dst.Flush();
    const std::size_t n = data.size() / 4;
    int64_t x = 0, y = 0;  // where in the box the next run starts
    for (std::size_t wi = 0; wi < n && y < h;) {
        const int64_t count = WordAt(data, wi);
        if (WordAt(data, wi + 1) == 0) {
            wi += 2;
            x += count;
            if (x >= w) {
                y += x / w;
                x %= w;
            }
            continue;
        }
        // The run's words are read in place: the buffer is allocated word-aligned and every run
        // starts on a word boundary.
        const auto* src = reinterpret_cast<const TColor32*>(data.data() + (wi + 1) * 4);
        wi += 1 + static_cast<std::size_t>(count);
        for (int64_t left = count; left > 0;) {
            const int64_t take = std::min(w - x, left);
            const int64_t dy = piece.Y + y;
            if (dy >= area.Top && dy < area.Bottom) {
                const int64_t from = std::max<int64_t>(piece.X + x, area.Left);
                const int64_t to = std::min<int64_t>(piece.X + x + take, area.Right);
                if (from < to)
                    BlendSpan(op, src + (from - (piece.X + x)),
                              dst.GetPixelPtr(static_cast<int32_t>(from), static_cast<int32_t>(dy)),
                              static_cast<int>(to - from));
            }
            src += take;
            left -= take;
            x += take;
            if (x == w) {
                x = 0;
                ++y;
            }
        }
    }
    EMMS();
    dst.Changed();
}

// The board rectangle of the piece's shadow, clipped to Dst and its clip; empty when the shadow
// lies beyond the coordinates.
TBoxClip ShadowClip(const TBitmap32& dst, const TPieceSprite& piece) {
    const int64_t sx = int64_t{piece.X} + kShadowOffset, sy = int64_t{piece.Y} + kShadowOffset;
    if (sx > INT32_MAX || sy > INT32_MAX) return {0, 0, 0, 0};
    return ClipBox(dst, static_cast<int32_t>(sx), static_cast<int32_t>(sy), piece.BoxWidth(piece.Rotation),
                   piece.BoxHeight(piece.Rotation));
}

// Blends row Dy of the shadow's clipped area from column Left to Right (within it).
void BlendShadowSpan(TBitmap32& dst, const TCombineOp& op, const TPieceSprite& piece, int64_t dy, int64_t left,
                     int64_t right) {
    const int64_t w = piece.BoxWidth(piece.Rotation);
    const int64_t sx = int64_t{piece.X} + kShadowOffset, sy = int64_t{piece.Y} + kShadowOffset;
    BlendSpan(op, piece.Shadow[piece.Rotation & 3].data() + (dy - sy) * w + (left - sx),
              dst.GetPixelPtr(static_cast<int32_t>(left), static_cast<int32_t>(dy)), static_cast<int>(right - left));
}

// Whether the shadow of the piece's current rotation can be blended straight from the piece's
// record with Mode's draw settings (plain blending onto a destination that has pixels).
bool ShadowRowsApply(const TBitmap32& dst, const TBitmap32& mode, const TPieceSprite& piece) {
    const int32_t w = piece.BoxWidth(piece.Rotation), h = piece.BoxHeight(piece.Rotation);
    const auto& shadow = piece.Shadow[piece.Rotation & 3];
    if (mode.DrawMode() != dmBlend || CombineOpOf(mode).CombineMode != cmBlend || dst.Empty() || w <= 0 || h <= 0)
        return false;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return shadow.size() >= n && piece.ShadowSize >= n && n <= static_cast<std::size_t>(INT_MAX);
}

// Blends the shadow of the piece's current rotation onto Dst below and to the right of the piece
// straight from the piece's record, as FillShadow and Dst.Draw with Mode's draw settings would;
// false (nothing drawn) when that does not apply.
bool BlendShadowRows(TBitmap32& dst, const TBitmap32& mode, const TPieceSprite& piece) {
    if (!ShadowRowsApply(dst, mode, piece)) return false;
    const TCombineOp op = CombineOpOf(mode);
    if (op.MasterAlpha == 0) return true;
    const TBoxClip area = ShadowClip(dst, piece);
    if (area.Empty()) return true;
    dst.Flush();
    for (int64_t dy = area.Top; dy < area.Bottom; ++dy) BlendShadowSpan(dst, op, piece, dy, area.Left, area.Right);
    EMMS();
    dst.Changed();
    return true;
}

void DrawBevelOf(TBitmap32& dst, const TBitmap32& scratch, const TPieceSprite& piece, bool flat, int32_t col,
                 int32_t row, const TBevelPoly* bevelPoly) {
    if (flat || bevelPoly == nullptr) return;
    bevelPoly->DrawBevel(dst, piece.X, piece.Y, scratch.Width(), scratch.Height(), col, row, piece.Rotation & 3);
}

}  // namespace

void DrawPieceSprite(TBitmap32& Dst, TBitmap32& Scratch, const TPieceSprite& Piece, bool Flat, int32_t Col,
                     int32_t Row, const TBevelPoly* BevelPoly) {
    if (!DecodePiece(Scratch, Piece)) return;
    Dst.Draw(Piece.X, Piece.Y, Scratch);
    DrawBevelOf(Dst, Scratch, Piece, Flat, Col, Row, BevelPoly);
}

void DrawPieceWithShadow(TBitmap32& Dst, TBitmap32& Scratch, TBitmap32& ShadowScratch, const TPieceSprite& Piece,
                         bool Flat, int32_t Col, int32_t Row, const TBevelPoly* BevelPoly) {
    if (!DecodePiece(Scratch, Piece)) return;
    if (FillShadow(ShadowScratch, Piece))
        Dst.Draw(Piece.X + kShadowOffset, Piece.Y + kShadowOffset, ShadowScratch);
    Dst.Draw(Piece.X, Piece.Y, Scratch);
    DrawBevelOf(Dst, Scratch, Piece, Flat, Col, Row, BevelPoly);
}

void DrawPieceShadow(TBitmap32& Dst, TBitmap32& ShadowScratch, const TPieceSprite& Piece) {
    if (FillShadow(ShadowScratch, Piece)) Dst.Draw(Piece.X + kShadowOffset, Piece.Y + kShadowOffset, ShadowScratch);
}

void BlendPieceSprite(TBitmap32& Dst, TBitmap32& Scratch, const TPieceSprite& Piece, bool Flat, int32_t Col,
                      int32_t Row, const TBevelPoly* BevelPoly) {
    if (!CanBlendRuns(Dst, Scratch, Piece)) {
        DrawPieceSprite(Dst, Scratch, Piece, Flat, Col, Row, BevelPoly);
        return;
    }
    BlendPieceRuns(Dst, Scratch, Piece);
    DrawBevelOf(Dst, Scratch, Piece, Flat, Col, Row, BevelPoly);
}

void BlendPieceWithShadow(TBitmap32& Dst, TBitmap32& Scratch, TBitmap32& ShadowScratch, const TPieceSprite& Piece,
                          bool Flat, int32_t Col, int32_t Row, const TBevelPoly* BevelPoly) {
    if (!CanBlendRuns(Dst, Scratch, Piece)) {
        DrawPieceWithShadow(Dst, Scratch, ShadowScratch, Piece, Flat, Col, Row, BevelPoly);
        return;
    }
    BlendPieceShadow(Dst, ShadowScratch, Piece);
    BlendPieceRuns(Dst, Scratch, Piece);
    DrawBevelOf(Dst, Scratch, Piece, Flat, Col, Row, BevelPoly);
}

void BlendPieceShadow(TBitmap32& Dst, TBitmap32& ShadowScratch, const TPieceSprite& Piece) {
    if (!BlendShadowRows(Dst, ShadowScratch, Piece)) DrawPieceShadow(Dst, ShadowScratch, Piece);
}

bool HasPieceShadow(const TPieceSprite& Piece) {
    const int32_t w = Piece.BoxWidth(Piece.Rotation), h = Piece.BoxHeight(Piece.Rotation);
    if (w <= 0 || h <= 0) return false;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return Piece.Shadow[Piece.Rotation & 3].size() >= n && Piece.ShadowSize >= n &&
           n <= static_cast<std::size_t>(INT_MAX);
}

bool CanBlendPieceShadow(const TBitmap32& Dst, const TBitmap32& ShadowScratch, const TPieceSprite& Piece) {
    return ShadowRowsApply(Dst, ShadowScratch, Piece);
}

void BlendPieceShadowSpan(TBitmap32& Dst, const TBitmap32& ShadowScratch, const TPieceSprite& Piece, int32_t Y,
                          int32_t Left, int32_t Right) {
    const TCombineOp op = CombineOpOf(ShadowScratch);
    if (op.MasterAlpha == 0) return;
    const TBoxClip area = ShadowClip(Dst, Piece);
    const int64_t left = std::max<int64_t>(area.Left, Left), right = std::min<int64_t>(area.Right, Right);
    if (Y < area.Top || Y >= area.Bottom || left >= right) return;
    Dst.Flush();
    BlendShadowSpan(Dst, op, Piece, Y, left, right);
    EMMS();
    Dst.Changed();
}

}  // namespace mosaro
