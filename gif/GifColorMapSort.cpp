// Sorting a colour table by how often its entries are used.
#include <algorithm>
#include <numeric>

#include "gif/GifColorMap.h"

namespace mosaro {

// Reorders the colours most used first, ties keeping their old order, and renumbers the pixels to
// match. Example: counts {2, 5, 0} give order {1, 0, 2}, so map sends 1 to 0, 0 to 1 and 2 to 2,
// and the table becomes {colour 1, colour 0}.
void TGIFColorMap::SortByUse() {
    const int n = Count();
    if (n <= 1) return;
    sorted_ = true;
    std::array<uint32_t, kMaxColors> counts{};
    CountUse(counts);
    std::array<int, kMaxColors> order{};
    std::iota(order.begin(), order.begin() + n, 0);
    std::stable_sort(order.begin(), order.begin() + n,
                     [&counts](int a, int b) { return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)]; });
    // When the sorted order is already the identity, no pixels are renumbered and unused entries
    // stay in the table; Changed() runs in both cases.
    bool same = true;
    for (int i = 0; i < n; ++i) same = same && order[static_cast<std::size_t>(i)] == i;
    if (!same) {
        std::array<uint8_t, kMaxColors> map{};
        for (int i = 0; i < kMaxColors; ++i) map[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
        for (int i = 0; i < n; ++i) map[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = static_cast<uint8_t>(i);
        RenumberPixels(map);
        std::vector<TGIFColor> sortedColors;
        for (int i = 0; i < n; ++i) {
            const int old = order[static_cast<std::size_t>(i)];
            // Counts are in descending order, so the first zero ends the table, because every
            // later entry is unused too.
            if (counts[static_cast<std::size_t>(old)] == 0) break;
            sortedColors.push_back(colors_[static_cast<std::size_t>(old)]);
        }
        colors_ = std::move(sortedColors);
    }
    Changed();
}

}  // namespace mosaro
