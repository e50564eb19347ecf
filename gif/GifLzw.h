// LZW coding of a frame's pixel indices: the row order the decoder and the encoders share, and
// (through the headers included here) the decoder and the encoders.
#pragma once

#include <vector>

#include "gif/GifLzwDecoder.h"
#include "gif/GifLzwEncoders.h"

namespace mosaro {

// The order in which rows are stored: 0..h-1, or the interlace passes (every 8th row from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1). Every row appears exactly once.
std::vector<int> GIFRowOrder(int height, bool interlaced);

}  // namespace mosaro
