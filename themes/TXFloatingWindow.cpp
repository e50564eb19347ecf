/*
 * Builds the themed floating frame on top of the framework frame. GetWindowInfo gathers the
 * frame's and its dockable window's state for the theme's painter. SnappedPosition hands the
 * frame's size and snap distance to SnapToWorkArea. Messages pass through layers: WndProc lets a
 * themed window answer container queries first, then WindowMessage tries the container windows and
 * falls back to the framework. closeHot_ and closePushed_ hold the close button's state, which the
 * container windows also use.
 */
#include "themes/TXFloatingWindow.h"

#include "themes/TXContainer.h"
#include "themes/TXContainerRules.h"
#include "themes/TXContainerWindows.h"
#include "themes/TXTheme.h"

namespace mosaro {

TTXFloatingWindowParent::TTXFloatingWindowParent(TTBCustomDockableWindow* window, TForm* parentForm)
    : TTBFloatingWindowParent(window, parentForm) {
    // The frame was made before this class existed: its style becomes this class's.
    ApplyFrameStyle();
}

void TTXFloatingWindowParent::GetWindowInfo(TTXWindowInfo& info, uint32_t redrawPart) {
    // Clearing first means that without a dockable window, or with one that isn't themed, the
    // fields filled only in those branches stay zero.
    info = {};
    TTBCustomDockableWindow* w = DockableWindow();
    info.ParentHandle = HandleAllocated() ? Handle() : nullptr;
    info.ClientWidth = ClientWidth();
    info.ClientHeight = ClientHeight();
    info.RedrawPart = redrawPart;
    if (w) {
        info.WindowHandle = w->HandleAllocated() ? w->Handle() : nullptr;
        if (auto* themed = dynamic_cast<ITXThemedContainer*>(w)) {
            info.ViewType = themed->ThemedViewType();
            info.EffectiveColor = themed->EffectiveColor();
        }
        info.ShowCaption = w->ShowCaption() ? 1 : 0;
        const TSize border = w->GetFloatingBorderSize();
        info.FloatingBorderSize = {border.cx, border.cy};
        info.CloseButtonState = FloatingCloseButtonState(w->CloseButton(), w->ShowCaption(), closePushed_, closeHot_);
        info.Caption = w->Caption();
        info.Active = !w->InactiveCaption();
    }
}

TPoint TTXFloatingWindowParent::SnappedPosition(TPoint pos, const TRect& workArea) const {
    return SnapToWorkArea(pos, {Width(), Height()}, workArea, snapDistance_);
}

void TTXFloatingWindowParent::SetCloseHot(bool hot) {
    // An unchanged state returns early, so pointer moves within the same state cause no repaint.
    if (hot == closeHot_) return;
    closeHot_ = hot;
    TXContainerWindows().PaintCloseButton(*this);
}

bool TTXFloatingWindowParent::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    // The || stops at the container windows' handler, so a message it handles never reaches the
    // framework frame.
    return TXContainerWindows().FloatingFrameMessage(*this, Msg, WParam, LParam, Result) ||
           TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
}

void TTXFloatingWindowParent::CreateParams(TCreateParams& Params) const {
    if (!TXContainerWindows().FloatingFrameParams(*this, Params)) TTBFloatingWindowParent::CreateParams(Params);
}

bool TTXFloatingWindowParent::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    if (auto* themed = dynamic_cast<ITXThemedContainer*>(DockableWindow()))
        if (AnswerContainerQuery(*themed, Msg, Result)) return true;
    return WindowMessage(Msg, WParam, LParam, Result);
}

}  // namespace mosaro
