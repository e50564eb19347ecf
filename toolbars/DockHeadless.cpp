// Docks and dockable windows without a window system: no non-client area to repaint, no frame
// styles, and no mouse loops (tests drive the drag steps directly).
#ifndef _WIN32

#include "toolbars/Dock.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/Toolbar.h"

namespace mosaro {

void TTBDock::RefreshFrame() {}
void TTBCustomDockableWindow::RefreshFrame() {}
void TTBFloatingWindowParent::ApplyFrameStyle() {}
void TTBFloatingWindowParent::OwnerGoing(TTBFloatingWindowParent&) {}
void TTBFloatingWindowParent::ApplyFloatingMode() {}
bool TTBFloatingWindowParent::OwnerActive() { return parentForm_ != nullptr; }
void TTBFloatingWindowParent::RefreshCaption() {}
void TTBFloatingWindowParent::ShowFrame(bool show) { SetVisible(show); }
bool TTBCustomDockableWindow::BeginMoving(TPoint) { return false; }
bool TTBCustomDockableWindow::BeginSizing(uint8_t, TPoint) { return false; }
void ToolbarShortCutHook(THookEventKind, uintptr_t, uintptr_t, intptr_t) {}

}  // namespace mosaro

#endif
