// The BMP file format: reading and writing device-independent bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"

namespace mosaro {

inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";

struct TBmpImage {
    int32_t Width = 0;
    int32_t Height = 0;
    TPixelFormat Format = pf24bit;
    std::vector<uint32_t> Pixels;   // top-down rows of 0xAARRGGBB (alpha 0 unless the file has one)
    std::vector<uint32_t> Palette;  // indexed files: 0x00RRGGBB entries
};

// Reads a BMP file (file header, info header, palette or masks, pixels) from Reader's position.
// Raises EInvalidGraphic(kInvalidBitmap) on anything malformed, truncated or unsupported.
TBmpImage ReadBmp(ByteReader& reader);

// Writes a bottom-up BI_RGB file of Width x Height pixels (top-down rows) with 1, 4, 8, 24 or 32
// bits per pixel. Indexed formats use Palette when it holds every colour's nearest entry and
// fits; otherwise a palette is built from the colours (the nearest entry stands in for the rest).
std::vector<uint8_t> WriteBmp(int32_t width, int32_t height, const uint32_t* pixels, int bitsPerPixel,
                              const std::vector<uint32_t>& palette);
// The same file written to Stream row by row, without a copy of the whole file in memory.
void WriteBmp(TStream& stream, int32_t width, int32_t height, const uint32_t* pixels, int bitsPerPixel,
              const std::vector<uint32_t>& palette);

}  // namespace mosaro
