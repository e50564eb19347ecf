// Fuzzes the reader of a bitmap's stored "Data" form, read directly and as a filer's property
// list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Exceptions.h"
#include "classlib/Filer.h"
#include "classlib/Streams.h"
#include "imaging/Bitmap32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    {
        mosaro::TMemoryStream properties(std::vector<uint8_t>(data, data + size));
        mosaro::TBitmap32 filed;
        try {
            mosaro::TReader(properties).ReadProperties(filed);
        } catch (const mosaro::Exception&) {
        }
    }
    mosaro::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    mosaro::TBitmap32 bitmap;
    try {
        bitmap.ReadData(stream);
    } catch (const mosaro::Exception&) {
        return 0;
    }
    // What was read is whole: the bitmap holds exactly the pixels the stream declared.
    const uint64_t pixels = static_cast<uint64_t>(bitmap.Width()) * static_cast<uint64_t>(bitmap.Height());
    if (stream.Position() != static_cast<int64_t>(8 + (bitmap.Empty() ? 0 : pixels * 4))) __builtin_trap();
    mosaro::TMemoryStream out;
    bitmap.WriteData(out);
    return 0;
}
