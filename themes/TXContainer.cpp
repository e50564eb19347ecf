/*
 * Themed containers and the toolbar framework meet here. Their view type and effective colour are
 * read either through the ITXThemedContainer interface or by message, and AnswerContainerQuery is
 * the window-procedure side of those messages. A themed toolbar and a themed tool window share the
 * helpers for their colour, their frame record, their floating border and their snapping floating
 * frame. The choices themselves come from the rules in TXContainerRules. ContainerTheme can be
 * null; callers then fall back to clBtnFace, std::nullopt, or a border left at zero.
 */
#include "themes/TXContainer.h"

#include <algorithm>

#include "classlib/Controls.h"
#include "classlib/SystemColors.h"
#include "themes/TXNexus.h"
#include "themes/TXContainerRules.h"
#include "themes/TXFloatingWindow.h"
#include "themes/TXPopup.h"
#include "themes/TXTheme.h"
#include "toolbars/Dock.h"
#include "toolbars/DockableWindow.h"
#include "themes/TXToolbar.h"

namespace mosaro {

TColor GetEffectiveColor(TControl* control) {
    if (!control) return clBtnFace;
    // The cross-cast succeeds for any control that implements the interface, whatever its class.
    if (auto* themed = dynamic_cast<ITXThemedContainer*>(control)) return themed->EffectiveColor();
    return control->Color();
}

TTXViewType GetViewType(TTBView* view) {
    if (auto* toolbarView = dynamic_cast<TTXToolbarView*>(view))
        return toolbarView->Toolbar() ? toolbarView->Toolbar()->ViewType() : 0;
    if (auto* popupView = dynamic_cast<TTXPopupView*>(view)) return popupView->ThemedViewType();
    return 0;
}

TTXViewType GetWinViewType(TWinControl* window) {
    if (!window) return 0;
    // The answer comes from the window's own message handling, such as AnswerContainerQuery.
    return static_cast<TTXViewType>(TXMessenger().Send(*window, kTXGetViewTypeMessage, 0, 0));
}

TTXTheme* ContainerTheme() { return CurrentThemeOrNull(); }

TColor DockableEffectiveColor(TTBCustomDockableWindow& window, TTXViewType viewType) {
    TTXTheme* theme = ContainerTheme();
    const TColor themeColor = theme ? theme->GetViewColor(viewType) : clBtnFace;
    const TTXPlacement placement{window.Docked(), window.Floating()};
    // Only a window on a form asks its parent. When docked or floating, ContainerEffectiveColor
    // ignores the clBtnFace passed here.
    const bool onForm = !placement.Docked && !placement.Floating;
    return ContainerEffectiveColor(window.Color(), placement, onForm ? GetEffectiveColor(window.Parent()) : clBtnFace,
                                   themeColor);
}

void FillDockableToolbarInfo(TTBCustomDockableWindow& window, TTXViewType viewType, bool closePushed,
                             bool closeHot, TColor effectiveColor, TTXToolbarInfo& info) {
    // Resetting first leaves BorderSize at its zero value when no theme is current.
    info = {};
    info.WindowHandle = window.HandleAllocated() ? window.Handle() : nullptr;
    info.ViewType = viewType;
    TTBDock* dock = window.CurrentDock();
    // With no dock (floating or on a form), the toolbar is neither vertical nor draggable.
    info.IsVertical = dock && dock->Vertical();
    info.AllowDrag = dock && dock->AllowDrag();
    info.BorderStyle = static_cast<uint8_t>(window.BorderStyle());
    if (TTXTheme* theme = ContainerTheme()) theme->GetViewBorder(info.ViewType, info.BorderSize);
    info.ClientWidth = window.ClientWidth();
    info.ClientHeight = window.ClientHeight();
    info.DragHandleStyle = window.DragHandleStyle();
    info.CloseButtonState = ToolbarCloseButtonState(info.AllowDrag, window.CloseButtonWhenDocked(), closePushed, closeHot);
    info.EffectiveColor = effectiveColor;
}

std::optional<TSize> DockableFloatingBorderSize(TTXViewType viewType) {
    TTXTheme* theme = ContainerTheme();
    if (!theme) return std::nullopt;
    TPoint border;
    // The floating flag is OR'd in, so the theme returns the border for the floating form of this
    // view type.
    theme->GetViewBorder(viewType | vtFloating, border);
    return TSize{border.X, border.Y};
}

TComponentPtr<TTBFloatingWindowParent> NewDockableFloatingFrame(TTBCustomDockableWindow& window, TForm* parentForm,
                                                                  int snapDistance) {
    auto frame = MakeComponent<TTXFloatingWindowParent>(&window, parentForm);
    frame->SetSnapDistance(snapDistance);
    return frame;
}

int SetDockableSnapDistance(TTBCustomDockableWindow& window, int value) {
    // Negative values are stored as 0. Only a themed floating frame receives the value, but it is
    // returned for storing either way.
    const int snapDistance = std::max(value, 0);
    if (auto* frame = dynamic_cast<TTXFloatingWindowParent*>(window.FloatParent())) frame->SetSnapDistance(snapDistance);
    return snapDistance;
}

bool AnswerContainerQuery(ITXThemedContainer& container, uint32_t msg, intptr_t& result) {
    if (msg == kTXGetViewTypeMessage) {
        result = static_cast<intptr_t>(container.ThemedViewType());
        return true;
    }
    if (msg == kTXGetEffectiveColorMessage) {
        result = static_cast<intptr_t>(container.EffectiveColor());
        return true;
    }
    // False lets the caller pass the message on to its default handling.
    return false;
}

}  // namespace mosaro
