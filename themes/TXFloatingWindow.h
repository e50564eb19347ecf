// TTXFloatingWindowParent: the frame a themed toolbar or tool window floats in. Its border,
// caption and close button are painted by the current theme (PaintFloatingBorder), the close
// button follows the pointer, and a moved frame snaps to the edges of its monitor's work area
// when it comes within the window's snap distance.
#pragma once

#include "themes/TXThemeTypes.h"
#include "toolbars/DockableWindow.h"

namespace mosaro {

class TTXFloatingWindowParent : public TTBFloatingWindowParent {
public:
    TTXFloatingWindowParent(TTBCustomDockableWindow* window, TForm* parentForm);
    std::string ClassName() const override { return "TTXFloatingWindowParent"; }

    int SnapDistance() const { return snapDistance_; }
    void SetSnapDistance(int value) { snapDistance_ = value < 0 ? 0 : value; }
    bool CloseButtonHot() const { return closeHot_; }

    // Fills Info for the theme's PaintFloatingBorder (cleared first); RedrawPart says what to paint.
    void GetWindowInfo(TTXWindowInfo& info, uint32_t redrawPart);
    // The frame's position after a move to Pos, snapped to the work area (WorkArea, screen).
    TPoint SnappedPosition(TPoint pos, const TRect& workArea) const;

    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;
    // The container windows' style for a frame the theme draws, else the framework's.
    void CreateParams(TCreateParams& Params) const override;

private:
    friend class TWindowsTXContainerWindows;  // runs the close button's press with closePushed_

    // The window messages beyond the theme's (the container windows' seam, TXContainerWindows.h),
    // then the framework frame's.
    bool WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result);
    // A change repaints the close button.
    void SetCloseHot(bool hot);

    int snapDistance_ = 0;
    bool closeHot_ = false;
    bool closePushed_ = false;
};

}  // namespace mosaro
