// New element IDs drawn at random: an ID is drawn, and drawn again while an element already has
// it. One draw per try, so the same seed gives the same IDs.
#pragma once

#include <cstdint>

#include "classlib/Random.h"

namespace mosaro {

// Element IDs are drawn by Random(kRandomIDRange): 0 .. 2^31 - 2.
inline constexpr int32_t kRandomIDRange = 2147483647;

// The first ID from Draw() for which Taken(id) is false.
template <typename Draw, typename Taken>
auto DrawUnusedID(Draw draw, Taken taken) {
    for (;;) {
        const auto id = draw();
        if (!taken(id)) return id;
    }
}

// The first ID from Random(kRandomIDRange) for which Taken(id) is false.
template <typename Taken>
uint32_t NewRandomID(Taken taken) {
    return DrawUnusedID([] { return static_cast<uint32_t>(Random(kRandomIDRange)); }, taken);
}

}  // namespace mosaro
