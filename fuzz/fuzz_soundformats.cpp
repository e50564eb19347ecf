// Reads the input as a sound-format table; an accepted table must write back and read alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "classlib/Streams.h"
#include "data/SoundFormats.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSoundIDFormatAssoc table;
    try {
        TMemoryStream in(std::vector<uint8_t>(data, data + size));
        table.LoadFromStream(in);
    } catch (const EReadError&) {
        return 0;
    }
    TMemoryStream out;
    table.SaveToStream(out);
    TSoundIDFormatAssoc again;
    again.LoadFromStream(out);
    if (again.Count() != table.Count()) std::abort();
    for (int i = 0; i < table.Count(); ++i)
        if (again.GetItem(i)->SoundID != table.GetItem(i)->SoundID || again.GetItem(i)->Format != table.GetItem(i)->Format)
            std::abort();
    return 0;
}
