// A view host with no window: views laid out and painted into a bitmap by the Windows tests.
#pragma once

#include "toolbars/TBViewHost.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro::testing {

class OffscreenViewHost : public ITBViewHost {
public:
    explicit OffscreenViewHost(TSize client) : client_(client) {}
    bool HandleAllocated() override { return false; }
    bool IsVisible() override { return false; }
    TSize ClientSize() override { return client_; }
    void InvalidateRect(const TRect*, bool) override {}
    void Validate() override {}
    void PaintNow() override {}
    TTBFontSpec Font() override { return TBMenuFont(); }
    TPoint ClientToScreen(TPoint p) override { return p; }
    TPoint ScreenToClient(TPoint p) override { return p; }
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    uintptr_t Handle() override { return 0; }

private:
    TSize client_;
};

}  // namespace mosaro::testing
