// Drawing one piece sprite, with or without its drop shadow, onto a 32-bit bitmap.
//
// Scratch is the caller's bitmap that the piece is decoded into (in blend mode); ShadowScratch the
// one its shadow is copied into (in blend mode with master alpha 220). Both are resized here to
// the piece's box at its rotation.
#pragma once

#include "engine/Bevel.h"
#include "engine/PieceSprite.h"
#include "imaging/Bitmap32.h"

namespace mosaro {

// Decodes the piece's image at its rotation into Scratch and draws it at the piece's (X, Y);
// unless Flat, and when BevelPoly is set, its bevel over it. Nothing is drawn for a rotation whose
// image was not made or does not decode to the box.
void DrawPieceSprite(TBitmap32& Dst, TBitmap32& Scratch, const TPieceSprite& Piece, bool Flat, int32_t Col,
                     int32_t Row, const TBevelPoly* BevelPoly);

// The shadow (when the rotation has one) 4 pixels right of and below the piece, then the piece as
// DrawPieceSprite does.
void DrawPieceWithShadow(TBitmap32& Dst, TBitmap32& Scratch, TBitmap32& ShadowScratch, const TPieceSprite& Piece,
                         bool Flat, int32_t Col, int32_t Row, const TBevelPoly* BevelPoly);

// The same pixels on Dst as DrawPieceSprite and DrawPieceWithShadow, drawn where possible (Scratch
// in blend mode) straight from the piece's compressed runs, its transparent runs skipped, and its
// shadow buffer, without decoding or copying into Scratch and ShadowScratch, which then keep what
// they held.
void BlendPieceSprite(TBitmap32& Dst, TBitmap32& Scratch, const TPieceSprite& Piece, bool Flat, int32_t Col,
                      int32_t Row, const TBevelPoly* BevelPoly);
void BlendPieceWithShadow(TBitmap32& Dst, TBitmap32& Scratch, TBitmap32& ShadowScratch, const TPieceSprite& Piece,
                          bool Flat, int32_t Col, int32_t Row, const TBevelPoly* BevelPoly);
// The same pixels as DrawPieceShadow, blended straight from the piece's shadow buffer where
// possible (ShadowScratch in blend mode).
void BlendPieceShadow(TBitmap32& Dst, TBitmap32& ShadowScratch, const TPieceSprite& Piece);

// Whether the piece's current rotation has a shadow to draw (one of its box's size).
bool HasPieceShadow(const TPieceSprite& Piece);
// Whether BlendPieceShadow blends the piece's shadow straight from its shadow buffer onto Dst (the
// buffer holds the box at the piece's rotation, ShadowScratch plain blending); where it does,
// BlendPieceShadowSpan gives its pixels on row Y of Dst from column Left up to Right (exclusive),
// clipped to the shadow and to Dst, so that the shadow can be drawn in parts.
bool CanBlendPieceShadow(const TBitmap32& Dst, const TBitmap32& ShadowScratch, const TPieceSprite& Piece);
void BlendPieceShadowSpan(TBitmap32& Dst, const TBitmap32& ShadowScratch, const TPieceSprite& Piece, int32_t Y,
                          int32_t Left, int32_t Right);

// Only the shadow, when the rotation has one.
void DrawPieceShadow(TBitmap32& Dst, TBitmap32& ShadowScratch, const TPieceSprite& Piece);

}  // namespace mosaro
