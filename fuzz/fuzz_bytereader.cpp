// Drives the byte reader with a little program taken from the input itself: each opcode byte
// picks a read, and the reads that follow consume the rest of the input.
#include <cstddef>
#include <cstdint>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"

using namespace mosaro;

namespace {

void Run(ByteReader& r, int depth) {
    while (!r.AtEnd()) {
        switch (r.U8() % 10) {
            case 0: r.U16(); break;
            case 1: r.U32(); break;
            case 2: r.String(1 << 20); break;
            case 3: r.Skip(r.U32()); break;
            case 4: r.Bytes(r.Length()); break;
            case 5: r.Count(40); break;
            case 6: r.F32(); break;
            case 7:
                if (depth < 8) {
                    ByteReader sub = r.Sub(r.U8());
                    try {
                        Run(sub, depth + 1);
                    } catch (const EReadError&) {
                    }
                }
                break;
            case 8: r.Skip(r.U64()); break;
            default: r.I32(); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        ByteReader r({data, size});
        Run(r, 0);
    } catch (const EReadError&) {
    }
    try {
        TMemoryStream stream(std::vector<uint8_t>(data, data + size));
        ByteReader r(stream);
        Run(r, 0);
    } catch (const EReadError&) {
    }
    return 0;
}
