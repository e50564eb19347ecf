/*
 * Gives a dockable window a client size it keeps apart from its frame. Resizes record the
 * requested client size, and base-size queries return it, except that docked full-size windows
 * take the dock's length and stretched ones take the minimum client length along the row. Setting
 * one client dimension adds the current non-client size and arranges again.
 */
#include "toolbars/ToolWindow.h"

namespace mosaro {

TTBToolWindow::TTBToolWindow(TComponent* owner) : TTBCustomDockableWindow(owner) { SetBounds(0, 0, 32, 32); }

int TTBToolWindow::ClientAreaWidth() const { return Parent() ? ClientWidth() : Width(); }
int TTBToolWindow::ClientAreaHeight() const { return Parent() ? ClientHeight() : Height(); }

void TTBToolWindow::SetClientAreaWidth(int value) {
    // The frame is added back, so a client width of 100 with an 8-pixel frame gives a window 108
    // wide.
    SetBounds(Left(), Top(), value + NonClient().cx, Height());
    Arrange();
}

void TTBToolWindow::SetClientAreaHeight(int value) {
    SetBounds(Left(), Top(), Width(), value + NonClient().cy);
    Arrange();
}

void TTBToolWindow::SizeChanging(int NewWidth, int NewHeight) {
    // Without a parent, the whole new size counts as client size.
    const TSize nc = Parent() ? NonClient() : TSize{};
    barWidth_ = NewWidth - nc.cx;
    barHeight_ = NewHeight - nc.cy;
}

TSize TTBToolWindow::BaseSizeFor(TTBDock* dock) const {
    TSize size{barWidth_, barHeight_};
    if (!dock) return size;
    const bool vertical = dock->Vertical();
    // Full size wins over stretch. A null dock returns the requested size unchanged.
    if (FullSize()) {
        // The dock's length along the row, less the window's own border and handle.
        const TSize nc = DockedNCSize(vertical, dock->IsDragAllowed(), DragHandleSize());
        if (vertical) size.cy = dock->ClientHeight() - nc.cy;
        else size.cx = dock->ClientWidth() - nc.cx;
    } else if (Stretch()) {
        if (vertical) size.cy = minClientHeight_;
        else size.cx = minClientWidth_;
    }
    return size;
}

void TTBToolWindow::OrderControls(bool, TTBDockType DockType, TTBDock* Dock, TSize& NewClientSize) {
    // Only top/bottom and left/right docks shape the size; any other dock type gets the requested
    // size.
    NewClientSize = BaseSizeFor(DockType == dtTopBottom || DockType == dtLeftRight ? Dock : nullptr);
}

void TTBToolWindow::GetBaseSize(TSize& size) { size = BaseSizeFor(Docked() ? CurrentDock() : nullptr); }

void TTBToolWindow::GetMinMaxSize(TSize& Min, TSize& Max) const {
    Min = {minClientWidth_, minClientHeight_};
    Max = {maxClientWidth_, maxClientHeight_};
}

}  // namespace mosaro
