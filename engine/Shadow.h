// Colour key and the blurred drop shadow of piece images.
//
// Pixel buffers here are TColor32 words, row-major, Width words per row; the all-zero word is the
// transparent pixel.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/Bitmap32.h"

namespace mosaro {

// Entry i is i div 25: the average of a sum of 25 alphas.
using TDiv25Table = std::array<uint8_t, 6400>;
void FillDiv25Table(TDiv25Table& Table);

// The shadow of a piece: this colour, drawn this many pixels right of and below the piece.
inline constexpr uint8_t kShadowRed = 30;
inline constexpr uint8_t kShadowGreen = 30;
inline constexpr uint8_t kShadowBlue = 30;
inline constexpr int32_t kShadowOffset = 4;

// Pixels equal to Key (all 32 bits) keep their colour with alpha 0; every other pixel gets alpha
// 255.
void ColorKeyToAlpha(TBitmap32& Bitmap, TColor32 Key);

// Dst := (Src and 0xFF000000) or Color for Width x Height pixels. Src and Dst may be the same.
void FillRGBKeepAlpha(const TColor32* Src, TColor32* Dst, int32_t Width, TColor32 Color, int32_t Height);

// Dst := (alpha shl 24) or (Src's colour bits), where alpha is Table[sum of the alphas of the 5 x 5
// window around the pixel], positions outside the buffer counting 0. The alphas are read before
// anything is written, so Src and Dst may be the same buffer.
void BlurAlpha5x5(const TColor32* Src, TColor32* Dst, int32_t Width, int32_t Height, const TDiv25Table& Table);

// The shadow of a piece image: Dst gets the colour (R, G, B) with the blurred alpha of Src. Src is
// only read (it stays the piece's pixels); Dst may be Src itself. Nothing when Dst is null.
void MakeShadow(const TColor32* Src, TColor32* Dst, int32_t Width, int32_t Height, uint8_t R, uint8_t G, uint8_t B,
                const TDiv25Table& Table);

}  // namespace mosaro
