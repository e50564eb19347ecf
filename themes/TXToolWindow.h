// TTXToolWindow: a tool window painted by the current theme: its effective colour, its docked
// border and its floating frame, like a themed toolbar's.
#pragma once

#include "themes/TXContainer.h"
#include "themes/TXContainerRules.h"
#include "toolbars/ToolWindow.h"

namespace mosaro {

class TTXToolWindow : public TTBToolWindow, public ITXThemedContainer {
public:
    explicit TTXToolWindow(TComponent* owner = nullptr);
    ~TTXToolWindow() override;
    std::string ClassName() const override { return "TTXToolWindow"; }

    int SnapDistance() const { return snapDistance_; }
    void SetSnapDistance(int value);

    // 0x1004 with the floating and resizable bits.
    TTXViewType ThemedViewType() override { return ViewType(); }
    TTXViewType ViewType() const;
    TColor EffectiveColor() override;
    TTXPlacement Placement() const { return {Docked(), Floating()}; }
    virtual void GetToolbarInfo(TTXToolbarInfo& info);

    TSize GetFloatingBorderSize() const override;
    TComponentPtr<TTBFloatingWindowParent> NewFloatingWindowParent(TForm* parentForm) override;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;

private:
    // The window messages beyond the theme's (the container windows' seam, TXContainerWindows.h),
    // then the framework tool window's.
    bool WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result);
    // Makes the floating frame (when there is one) and the window work their frames out again and
    // repaints them.
    void RefreshThemedFrame();

    int snapDistance_ = 0;
};

}  // namespace mosaro
