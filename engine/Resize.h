// Conversion of class-library bitmaps to 32-bit bitmaps and resizing of pictures.
#pragma once

#include <cstdint>
#include <functional>

#include "classlib/Bitmap.h"
#include "imaging/Bitmap32.h"

namespace mosaro {

// Dst := Src's size and colours. Without UseKey every pixel is opaque; with it Dst is put in blend
// mode and a pixel whose colour is Key (a class-library colour, 0x00BBGGRR) becomes 0, every other
// pixel its opaque colour. The fourth byte of Src's pixels is ignored.
void BitmapToBitmap32Keyed(const TBitmap& Src, TBitmap32& Dst, bool UseKey, TColor Key);

// Dst := Src stretched to NewWidth x NewHeight. Quality picks the filter: 0 nearest neighbour, 1
// and 2 linear, 3 spline (other values nearest). A transparent Src is keyed by its transparent
// colour first; Dst takes Src's Transparent and TransparentColor. An empty Src or size gives an
// empty Dst.
void ResizeBitmap(const TBitmap& Src, TBitmap& Dst, int32_t NewWidth, int32_t NewHeight, int32_t Quality);

// ResizeBitmap with quality 0 (nearest neighbour) of a Src that is not transparent, straight from
// Src's rows, in bands of rows on Threads threads (0 takes the machine's cores: the program's
// shared pool, TThreadPool::Shared). Each finished row of Dst is handed to Finish (when set) on
// the thread that made it. Dst's pixels are those ResizeBitmap gives whatever the number of
// threads.
void ResizeOpaqueNearest(const TBitmap& Src, TBitmap& Dst, int32_t NewWidth, int32_t NewHeight, unsigned Threads,
                         const std::function<void(uint32_t* row, int32_t width)>& Finish);

}  // namespace mosaro
