// The LZW decoder of a frame's pixel indices (row order or four-pass interlace).
#pragma once

#include "classlib/Streams.h"

namespace mosaro {

class TGIFSubImage;

// Reads the minimum code size byte and the frame's data sub-blocks at the stream's position and
// fills the frame's pixels. Problems a file can hold are warnings: decoding stops, the pixels not
// reached keep their cleared value. A corrupt code table raises GIFException.
void GIFDecompress(TGIFSubImage& frame, TStream& stream);

}  // namespace mosaro
