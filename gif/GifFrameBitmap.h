// A frame as a bitmap: rendering its pixel indices through its colour table (or dithered to the
// web-safe palette) with a transparency mask, drawing it onto a bitmap, and filling a frame from
// a bitmap or any other graphic.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Bitmap.h"
#include "gif/GifBlocks.h"
#include "gif/GifColorReduction.h"

namespace mosaro {

// The rendered frame: an 8-bit bitmap with the palette it was rendered through, and a
// monochrome mask (rows of ((width + 15) / 16) * 2 bytes, most significant bit first, a bit set
// for every transparent pixel) when at least one pixel is transparent.
class TGIFFrameBitmap final : public TGIFFrameRender {
public:
    TBitmap Bitmap;
    std::vector<uint8_t> Mask;
    int MaskStride = 0;
    bool Dithered = false;

    bool HasMask() const { return !Mask.empty(); }
    bool Masked(int x, int y) const {
        return HasMask() && (Mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(MaskStride) + static_cast<std::size_t>(x >> 3)] & (0x80 >> (x & 7))) != 0;
    }
};

// Renders the frame (plainly, or through the web-safe palette with Floyd-Steinberg error
// diffusion when Dither is set). A frame with a side beyond TBitmap::kMaxSide raises the
// bitmap's EOutOfResources.
std::unique_ptr<TGIFFrameBitmap> RenderGIFFrame(TGIFSubImage& frame, bool dither);
// The same into Bitmap, with the mask only when MaskOut is given (no pixel is masked otherwise).
void RenderGIFFrameInto(TGIFSubImage& frame, bool dither, TBitmap& bitmap, std::vector<uint8_t>* maskOut = nullptr,
                        int* maskStride = nullptr);
// The frame's rendered bitmap, made on first use and kept by the frame until it changes. Dither
// defaults to what the frame's picture asks for.
const TGIFFrameBitmap& GIFFrameBitmap(TGIFSubImage& frame);
const TGIFFrameBitmap& GIFFrameBitmap(TGIFSubImage& frame, bool dither);

// The frame's palette: the one its rendered bitmap was rendered through, else the picture's.
TGIFPalette GIFFramePalette(TGIFSubImage& frame);

// Draws the frame unscaled with its top-left corner at (X, Y) of Target, clipped to it;
// transparent pixels leave Target as it was when Transparent is set.
void DrawGIFFrame(TGIFSubImage& frame, TBitmap& target, int x, int y, bool transparent);

// Fills the frame from a bitmap: 1, 4 and 8 bits per pixel keep their palette and pixels; any
// other format is reduced with the picture's ColorReduction, DitherMode and ReductionBits, and
// crNone takes each distinct colour into the colour table ("Color table overflow" past 256).
void AssignGIFFrameFromBitmap(TGIFSubImage& frame, const TBitmap& bitmap);
// Any other graphic: drawn onto a 24-bit bitmap of its size and converted as a bitmap; an icon's
// transparent pixels become the frame's transparent colour.
void AssignGIFFrameFromGraphic(TGIFSubImage& frame, const TGraphic& graphic);

}  // namespace mosaro
