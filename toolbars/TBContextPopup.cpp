/*
 * Offers a context-menu request to the handler first. Only a request the handler leaves unhandled
 * falls to the popup menu, which is shown at the screen position.
 */
#include "toolbars/TBContextPopup.h"

#include "toolbars/TBPopupMenu.h"

namespace mosaro {

bool RunContextPopup(TObject* sender, TTBPopupMenu* menu, const TTBContextPopupEvent& handler, TPoint mousePos,
                     TPoint screenPos) {
    bool handled = false;
    if (handler) handler(sender, mousePos, handled);
    if (handled) return true;
    if (!menu) return false;
    menu->Popup(screenPos.X, screenPos.Y);
    return true;
}

}  // namespace mosaro
