/*
 * Copies 32-bit words with memmove, so the source and destination may overlap.
 */
#include "engine/Misc.h"

#include <cstring>

namespace mosaro {

void CopyLongwords(const void* Source, void* Dest, std::size_t Count) {
    // A null pointer is also skipped, as well as a zero count.
    if (Count == 0 || Source == nullptr || Dest == nullptr) return;
    std::memmove(Dest, Source, Count * sizeof(uint32_t));
}

}  // namespace mosaro
