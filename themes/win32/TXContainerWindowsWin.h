// The themed containers' windows on Windows: their frames and backgrounds painted through the
// current theme, the floating frame's hit areas, close button and snapping, and their repaints
// (TXDockWin.cpp: the dock; TXToolbarWin.cpp: toolbars, tool windows and frame refreshes;
// TXFloatingWindowWin.cpp: the floating frame).
#pragma once

#include "themes/TXContainerWindows.h"

namespace mosaro {

class TWindowsTXContainerWindows final : public ITXContainerWindows {
public:
    bool DockMessage(TTXDock& dock, uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override;
    bool ToolbarMessage(TTXToolbar& toolbar, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                        intptr_t& result) override;
    bool ToolWindowMessage(TTXToolWindow& window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                           intptr_t& result) override;
    bool FloatingFrameMessage(TTXFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                              intptr_t& result) override;
    bool DrawDockBackground(TTXDock& dock, void* dc, const TRect& drawRect) override;
    void RedrawDock(TTXDock& dock) override;
    void RedrawKeeping(TWinControl& window, const std::vector<TRect>& keep) override;
    void RefreshFrame(TWinControl& window) override;
    void PaintCloseButton(TTXFloatingWindowParent& frame) override;
    bool FloatingFrameParams(const TTXFloatingWindowParent& frame, TWinControl::TCreateParams& params) override;

private:
    // The close button's press: pushed while the pointer stays on it; true when it was released
    // on it (Caption: the frame's caption height).
    bool TrackCloseButton(TTXFloatingWindowParent& frame, int caption);
};

}  // namespace mosaro
