#include "themes/TXContainer.h"

#include "classlib/Controls.h"
#include "classlib/SystemColors.h"
#include "themes/TXNexus.h"
#include "themes/TXPopup.h"
#include "themes/TXToolbar.h"

namespace mosaro {

TColor GetEffectiveColor(TControl* control) {
    if (!control) return clBtnFace;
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
    return static_cast<TTXViewType>(TXMessenger().Send(*window, kTXGetViewTypeMessage, 0, 0));
}

TTXTheme* ContainerTheme() { return CurrentThemeOrNull(); }

bool AnswerContainerQuery(ITXThemedContainer& container, uint32_t msg, intptr_t& result) {
    if (msg == kTXGetViewTypeMessage) {
        result = static_cast<intptr_t>(container.ThemedViewType());
        return true;
    }
    if (msg == kTXGetEffectiveColorMessage) {
        result = static_cast<intptr_t>(container.EffectiveColor());
        return true;
    }
    return false;
}

}  // namespace mosaro
