// Reads the input as a splash stream; an accepted stream must write back and read alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "classlib/Streams.h"
#include "data/Splash.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSplash splash;
    try {
        TMemoryStream in(std::vector<uint8_t>(data, data + size));
        splash.LoadFromStream(in);
    } catch (const EReadError&) {
        return 0;
    }
    TMemoryStream out;
    splash.SaveToStream(out);
    TSplash again;
    again.LoadFromStream(out);
    if (again.Data().Bytes().size() != splash.Data().Bytes().size() || again.Empty() != splash.Empty()) std::abort();
    return 0;
}
