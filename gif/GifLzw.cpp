/*
 * Builds the row indices in storage order, which GIF decoding and both encoders walk to map stored
 * pixels onto frame rows.
 */
#include "gif/GifLzw.h"

#include <algorithm>

namespace mosaro {

std::vector<int> GIFRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(height, 0)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    // For example, height 5 gives rows 0, 4, 2, 1, 3.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    return rows;
}

}  // namespace mosaro
