// Colour reduction for GIF frames: the reduction routine that maps a picture to a palette through a
// ditherer. The palettes (gif/GifReductionPalettes.h), the octree quantizer
// (gif/GifOctreeQuantizer.h) and the lookups and ditherers (gif/GifDitherers.h) have files of their
// own, included here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "gif/GifDitherers.h"
#include "gif/GifOctreeQuantizer.h"
#include "gif/GifReductionPalettes.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TBitmap;

inline constexpr const char* kMsgInvalidDimensions = "Invalid image dimensions";
inline constexpr const char* kMsgRendering = "Rendering...";
inline constexpr const char* kMsgConverting = "Converting...";

// An 8-bit picture: one palette index per pixel, rows top-down.
struct TGIFIndexedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    TGIFPalette Palette;
};

// Reduces Width x Height pixels (0x??RRGGBB, rows top-down) with a method other than crNone.
// An empty result (no palette) for a method or dither mode out of range. ReductionBits is
// clamped to 1..8. OnRow, when set, is called before each row is mapped.
TGIFIndexedPicture ReduceColorsIndexed(std::span<const uint32_t> pixels, int width, int height, int method,
                                       int ditherMode, int reductionBits, const TGIFPalette* givenPalette,
                                       const std::function<void(int row)>& onRow = {});

// Reduces a bitmap to a new one: crNone copies it as 24 bits per pixel; otherwise an 8-bit
// bitmap holding the reduced colours and the palette.
std::unique_ptr<TBitmap> ReduceColors(const TBitmap& bitmap, int method, int ditherMode, int reductionBits,
                                      const TGIFPalette* givenPalette);

}  // namespace mosaro
