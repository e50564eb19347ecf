// The picture readers of the class library: BMP (the first byte 0), JPEG (1) and icons (2) read
// from arbitrary bytes must either load or raise EInvalidGraphic, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mosaro;
    if (size < 1) return 0;
    const uint8_t kind = data[0] % 3;
    TMemoryStream stream(std::vector<uint8_t>(data + 1, data + size));
    try {
        if (kind == 0) {
            TBitmap bitmap;
            bitmap.LoadFromStream(stream);
            // What was read saves and reads back.
            TMemoryStream out;
            bitmap.SaveToStream(out);
            out.SetPosition(0);
            TBitmap again;
            again.LoadFromStream(out);
        } else if (kind == 1) {
            TJPEGImage jpeg;
            jpeg.LoadFromStream(stream);
        } else {
            TIcon icon;
            icon.LoadFromStream(stream);
        }
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
