// Loads the input as a GIF picture and, when that works, saves it again with both encoders,
// renders its screen bitmap plainly and dithered, turns small ones back into a picture and sorts
// the global colour table by use. Only the codec's own errors may come out; anything else is a
// fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Streams.h"
#include "classlib/Bitmap.h"
#include "gif/GifImage.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TGIFImage image;
    image.OnWarning = [](const void*, TGIFSeverity, const std::string&) {};
    TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
        image.LoadFromStream(stream);
    } catch (const GIFException&) {
        return 0;
    }
    // Re-encoding pictures of millions of pixels would only slow the search down.
    if (image.PixelsInUse() > (uint64_t{1} << 20)) return 0;
    for (TGIFCompression compression : {ecLZW, ecRLE}) {
        image.SetCompression(compression);
        TMemoryStream out;
        try {
            image.SaveToStream(out);
        } catch (const GIFException&) {
            continue;
        }
        TGIFImage again;
        again.OnWarning = image.OnWarning;
        out.SetPosition(0);
        again.LoadFromStream(out);  // what we wrote must load
    }
    if (uint64_t(image.Width()) * uint64_t(image.Height()) > (uint64_t{1} << 20)) return 0;
    try {
        for (uint16_t options : {uint16_t{doTransparent}, uint16_t{doDither}}) {
            image.SetDrawOptions(options);
            image.StopCurrentPainter();
            const TBitmap* screen = image.ScreenBitmap();
            if (screen && uint64_t(screen->Width()) * uint64_t(screen->Height()) <= (uint64_t{1} << 16)) {
                TGIFImage copy;
                copy.Assign(*screen);
            }
        }
        image.Header().ColorMap().SortByUse();
        image.StopCurrentPainter();
        image.ScreenBitmap();
    } catch (const GIFException&) {
    } catch (const EOutOfResources&) {
        // A frame or screen wider or taller than a bitmap can be.
    }
    return 0;
}
