#include "engine/PieceDraw.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <span>

#include "engine/Rle.h"
#include "engine/Shadow.h"
#include "imaging/LowLevel.h"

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

}  // namespace mosaro
