// Enhanced metafiles assembled record by record, for the tests of the metafile picture.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/ByteReader.h"

namespace mosaro::testing {

// A header whose frame is FrameWidth x FrameHeight hundredths of a millimetre, then Records (each
// already a whole record), then the end record. The header's size field counts every byte.
inline std::vector<uint8_t> MakeMetafile(int32_t frameWidth, int32_t frameHeight,
                                         const std::vector<uint8_t>& records = {}) {
    constexpr uint32_t kHeaderSize = 88, kEndSize = 20;
    const uint32_t total = kHeaderSize + static_cast<uint32_t>(records.size()) + kEndSize;
    ByteWriter w;
    w.U32(1);  // the header record
    w.U32(kHeaderSize);
    for (int32_t v : {0, 0, frameWidth * 96 / 2540 - 1, frameHeight * 96 / 2540 - 1}) w.I32(v);  // bounds
    for (int32_t v : {0, 0, frameWidth, frameHeight}) w.I32(v);                                  // frame
    w.U32(0x464D4520);  // " EMF"
    w.U32(0x10000);
    w.U32(total);
    w.U32(2);  // records, counting header and end
    w.U16(1);
    w.U16(0);
    for (int i = 0; i < 3; ++i) w.U32(0);  // description, its offset, palette entries
    for (int32_t v : {1024, 768, 320, 240}) w.I32(v);  // the reference device in pixels and millimetres
    w.Bytes(records);
    w.U32(14);  // the end record
    w.U32(kEndSize);
    w.U32(0);
    w.U32(16);
    w.U32(kEndSize);
    return w.Take();
}

}  // namespace mosaro::testing
