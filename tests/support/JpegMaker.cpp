/*
 * Builds JPEG bytes in memory: it paints a 24-bit bitmap pixel by pixel, converts it to a JPEG
 * image, saves that to a memory stream and takes the stream's data out.
 */
#include "tests/support/JpegMaker.h"

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"

namespace mosaro::testing {

std::vector<uint8_t> JpegOf(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.ScanLine(y)[x] = pixel(x, y);
    TJPEGImage jpeg;
    jpeg.Assign(bmp);
    TMemoryStream out;
    jpeg.SaveToStream(out);
    return out.TakeData();
}

std::vector<uint8_t> JpegOf(int w, int h) {
    // The lambda gives 0 for every pixel, which in 0x00RRGGBB is black.
    return JpegOf(w, h, [](int, int) { return 0u; });
}

}  // namespace mosaro::testing
