// A dockable window with content of a fixed size, for the dock and dockable-window tests.
#pragma once

#include "toolbars/DockableWindow.h"

namespace mosaro::testing {

class TTestBar : public TTBCustomDockableWindow {
public:
    // Content of Width by Height (along and across a horizontal row).
    TTestBar(TComponent* owner, int width, int height) : TTBCustomDockableWindow(owner), w_(width), h_(height) {}

    TTBShrinkMode shrinkMode = tbsmNone;
    int minShrink = 0;     // smallest length along the row, non-client part included
    int orderCalls = 0;

    void OrderControls(bool, TTBDockType type, TTBDock*, TSize& size) override {
        ++orderCalls;
        size = type == dtLeftRight ? TSize{h_, w_} : TSize{w_, h_};
    }
    void GetBaseSize(TSize& size) override {
        size = CurrentDockType() == dtLeftRight ? TSize{h_, w_} : TSize{w_, h_};
    }
    void GetMinShrinkSize(int& size) const override { size = minShrink; }
    TTBShrinkMode GetShrinkMode() const override { return shrinkMode; }

    void SetContent(int width, int height) {
        w_ = width, h_ = height;
        Arrange();
    }

private:
    int w_, h_;
};

}  // namespace mosaro::testing
