// The menus the menu benchmarks lay out and paint, and a window that only answers the layout's
// questions.
#pragma once

#include <string>

#include "toolbars/TBItem.h"
#include "toolbars/TBViewHost.h"

namespace mosaro::bench {

// A view host without a window: an 800 by 24 client area and the given font.
class TBenchViewHost : public ITBViewHost {
public:
    TBenchViewHost(TTBFontSpec font, bool handleAllocated) : font_(std::move(font)), handle_(handleAllocated) {}
    bool HandleAllocated() override { return handle_; }
    bool IsVisible() override { return false; }
    TSize ClientSize() override { return {800, 24}; }
    void InvalidateRect(const TRect*, bool) override {}
    void Validate() override {}
    void PaintNow() override {}
    TTBFontSpec Font() override { return font_; }
    TPoint ClientToScreen(TPoint p) override { return p; }
    TPoint ScreenToClient(TPoint p) override { return p; }
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    uintptr_t Handle() override { return 0; }

private:
    TTBFontSpec font_;
    bool handle_;
};

// Adds Count items captioned Prefix and their number to Root, every seventh a separator.
inline void FillMenu(TTBCustomItem& root, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
        TTBCustomItem* item = (i % 7 == 6) ? static_cast<TTBCustomItem*>(new TTBSeparatorItem())
                                           : static_cast<TTBCustomItem*>(new TTBItem());
        item->SetCaption(std::string(prefix).append(std::to_string(i)));
        root.Add(item);
    }
}

// The 10-item menu bar of the full-screen clock: nine titles and the clock, which is returned.
inline TTBItem* FillClockBar(TTBCustomItem& root) {
    FillMenu(root, 9, "&Title ");
    auto* clock = new TTBItem();
    clock->SetCaption("00:00:00");
    root.Add(clock);
    return clock;
}

}  // namespace mosaro::bench
