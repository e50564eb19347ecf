// The project readers on arbitrary bytes. The input is taken as an inflated body (so the fuzzer
// reaches the records without getting through zlib) and, when it starts like a project stream, as
// a whole stream too. Reading must succeed or raise one of the program's exceptions; a body that
// loaded must write a body that loads again and writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "classlib/ByteReader.h"
#include "classlib/Exceptions.h"
#include "data/Project.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (size >= 2 && data[0] == 0xAD && data[1] == 0xDE) {
        TMosaroProject2 whole;
        try {
            whole.LoadFromBytes(bytes);
        } catch (const Exception&) {
        }
        return 0;
    }
    TMosaroProject2 project;
    project.ClearProject();
    try {
        ByteReader in(bytes);
        project.ReadBody(in);
    } catch (const Exception&) {
        return 0;
    }
    // Extra areas and scripts are written in their normal form, so compare from the first re-save on.
    const std::vector<uint8_t> first = project.WriteBody();
    TMosaroProject2 again;
    again.ClearProject();
    ByteReader in(first);
    again.ReadBody(in);
    if (again.WriteBody() != first) std::abort();
    return 0;
}
