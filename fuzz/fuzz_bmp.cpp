// The picture readers of the class library: BMP (the first byte 0), JPEG (1), icons (2),
// run-length BMP pixels behind a fixed header (3) and enhanced metafiles (4) read from arbitrary
// bytes must either load or raise EInvalidGraphic, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Metafile.h"
#include "classlib/Streams.h"

namespace {

// A run-length BMP whose pixels are Data: 4 or 8 bits and a small size picked by the first two
// bytes, so that the fuzzer spends its time on the run-length codes rather than on the headers.
std::vector<uint8_t> RunLengthFile(const uint8_t* data, size_t size) {
    mosaro::ByteWriter w;
    if (size < 2) return {};
    const int bpp = (data[0] & 1) ? 4 : 8;
    const int32_t width = 1 + (data[0] >> 1) % 64;
    const int32_t height = 1 + data[1] % 64;
    const uint32_t colours = 1u << bpp;
    w.U8('B');
    w.U8('M');
    w.U32(0);
    w.U32(0);
    w.U32(14 + 40 + colours * 4);
    w.U32(40);
    w.I32(width);
    w.I32(height);
    w.U16(1);
    w.U16(static_cast<uint16_t>(bpp));
    w.U32(bpp == 8 ? 1 : 2);
    w.Zeros(12);
    w.U32(colours);
    w.U32(0);
    for (uint32_t i = 0; i < colours; ++i) w.U32(i * 0x010101u);
    w.Bytes(data + 2, size - 2);
    return w.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mosaro;
    if (size < 1) return 0;
    const uint8_t kind = data[0] % 5;
    TMemoryStream stream(kind == 3 ? RunLengthFile(data + 1, size - 1) : std::vector<uint8_t>(data + 1, data + size));
    try {
        if (kind == 0 || kind == 3) {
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
        } else if (kind == 2) {
            TIcon icon;
            icon.LoadFromStream(stream);
        } else {
            TMetafile metafile;
            metafile.LoadFromStream(stream);
            // What was kept is whole: it reads back as the same metafile.
            TMemoryStream out;
            metafile.SaveToStream(out);
            out.SetPosition(0);
            TMetafile again;
            again.LoadFromStream(out);
            if (again.Bytes() != metafile.Bytes()) __builtin_trap();
        }
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
