/*
 * Makes the framework tool window themed by passing each theme question (snap distance, colour,
 * toolbar info, floating border and floating frame) to the shared dockable helpers, keyed by a
 * view type worked out from Resizable and Placement. The constructor sets Color to clNone and
 * joins the theme notify list; the destructor leaves it. A message first goes to the container
 * query. The theme-change message is answered here. Any other message goes to the container
 * windows' seam and then to the framework tool window.
 */
#include "themes/TXToolWindow.h"

#include "classlib/SystemColors.h"
#include "themes/TXContainer.h"
#include "themes/TXContainerWindows.h"
#include "themes/TXNexus.h"

namespace mosaro {

TTXToolWindow::TTXToolWindow(TComponent* owner) : TTBToolWindow(owner) {
    SetColor(clNone);
    AddThemeNotification(*this);
}

TTXToolWindow::~TTXToolWindow() { RemoveThemeNotification(*this); }

void TTXToolWindow::SetSnapDistance(int value) { snapDistance_ = SetDockableSnapDistance(*this, value); }

TTXViewType TTXToolWindow::ViewType() const { return ToolWindowViewType(Resizable(), Placement()); }

TColor TTXToolWindow::EffectiveColor() { return DockableEffectiveColor(*this, ViewType()); }

void TTXToolWindow::GetToolbarInfo(TTXToolbarInfo& info) {
    FillDockableToolbarInfo(*this, ViewType(), CloseButtonPushed(), CloseButtonHot(), EffectiveColor(), info);
}

TSize TTXToolWindow::GetFloatingBorderSize() const {
    // When the helper gives no border for this view type, the framework's own floating border is
    // used.
    if (const auto border = DockableFloatingBorderSize(ViewType())) return *border;
    return TTBToolWindow::GetFloatingBorderSize();
}

TComponentPtr<TTBFloatingWindowParent> TTXToolWindow::NewFloatingWindowParent(TForm* parentForm) {
    return NewDockableFloatingFrame(*this, parentForm, snapDistance_);
}

void TTXToolWindow::RefreshThemedFrame() {
    // The floating parent is refreshed before the window itself; either pointer may be null and is
    // then skipped.
    for (TWinControl* c : {static_cast<TWinControl*>(FloatParent()), static_cast<TWinControl*>(this)})
        if (c) TXContainerWindows().RefreshFrame(*c);
}

bool TTXToolWindow::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TXContainerWindows().ToolWindowMessage(*this, Msg, WParam, LParam, Result) ||
           TTBToolWindow::WndProc(Msg, WParam, LParam, Result);
}

bool TTXToolWindow::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    if (AnswerContainerQuery(*this, Msg, Result)) return true;
    if (Msg == kTXThemeChangeMessage) {
        // Only the end code refreshes and repaints; every other theme-change code is still
        // answered with 0 and is not passed on.
        if (WParam == tscEnd) {
            RefreshThemedFrame();
            Invalidate();
        }
        Result = 0;
        return true;
    }
    return WindowMessage(Msg, WParam, LParam, Result);
}

}  // namespace mosaro
