// Feeds the input to each of the four script-stream readers, and checks that whatever a reader
// accepts is written back in a form that reads to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "classlib/Streams.h"
#include "data/ScriptAction.h"

using namespace mosaro;

namespace {

template <typename T>
void Check(const uint8_t* data, size_t size) {
    T object;
    try {
        TMemoryStream in(std::vector<uint8_t>(data, data + size));
        object.LoadFromStream(in);
    } catch (const Exception&) {
        return;  // the specified errors (wrong magic, read error) are the expected outcome
    }
    TMemoryStream first;
    object.SaveToStream(first);
    first.SetPosition(0);
    T again;
    again.LoadFromStream(first);
    TMemoryStream second;
    again.SaveToStream(second);
    if (first.TakeData() != second.TakeData()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check<TScriptParameter>(data, size);
    Check<TScriptItem>(data, size);
    Check<TActionItem>(data, size);
    Check<TActionGroup>(data, size);
    return 0;
}
