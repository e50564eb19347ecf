// Icon replacement on arbitrary bytes. The input is split at its first byte: the executable, then
// the icon file. Replacing must succeed or raise the class library's exception, never write
// outside the executable, and change nothing when it fails.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "classlib/Exceptions.h"
#include "data/ExeIcon.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The icon takes the last (first byte * 64) bytes, capped at what there is.
    const std::size_t iconSize = std::min<std::size_t>(size - 1, std::size_t{data[0]} * 64);
    const std::span<const uint8_t> exe(data + 1, size - 1 - iconSize);
    const std::span<const uint8_t> icon(data + size - iconSize, iconSize);
    std::vector<uint8_t> file(exe.begin(), exe.end());
    for (uint32_t id : {0u, 1u}) {
        const std::vector<uint8_t> before = file;
        try {
            ReplaceIconInImage(file, icon, id, "fuzz.exe");
        } catch (const Exception&) {
            if (file != before) std::abort();
        }
        if (file.size() != exe.size()) std::abort();
    }
    return 0;
}
