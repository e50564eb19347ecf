// Loads the input as a GIF picture and, when that works, saves it again with both encoders.
// Only the codec's own errors may come out; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Streams.h"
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
    return 0;
}
