// Context menus of docks and dockable windows: a right click on a dock, on a docked window (its
// handle included) or on a floating frame's caption asks first the OnContextPopup handler, then
// shows the control's popup menu at the pointer.
#pragma once

#include <functional>

#include "classlib/Events.h"
#include "classlib/Types.h"

namespace mosaro {

class TTBPopupMenu;

// MousePos is in the control's client coordinates ((-1, -1) when the keyboard asked); a handler
// that sets Handled keeps the popup menu from showing.
using TTBContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// Runs a context-menu request of Sender; true when the handler or the menu took it.
bool RunContextPopup(TObject* sender, TTBPopupMenu* menu, const TTBContextPopupEvent& handler, TPoint mousePos,
                     TPoint screenPos);

}  // namespace mosaro
