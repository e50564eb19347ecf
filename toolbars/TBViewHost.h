// What a view needs of the window that shows it (a toolbar or a popup window): a window
// implements ITBViewHost for its view. The view measures its text with TBTextMeasure.h.
#pragma once

#include <string>

#include "classlib/Hints.h"
#include "classlib/Types.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBTextMeasure.h"

namespace mosaro {

class TWinControl;

class ITBViewHost {
public:
    virtual ~ITBViewHost() = default;
    virtual bool HandleAllocated() = 0;
    virtual bool IsVisible() = 0;
    virtual TSize ClientSize() = 0;
    // Invalidates R (nil: the whole client area), erasing the background when Erase.
    virtual void InvalidateRect(const TRect* r, bool erase) = 0;
    virtual void Validate() = 0;
    // Paints what is invalid now, without waiting for the queue (a toolbar's title lit as its
    // popup opens); nothing for windows that never wait.
    virtual void Update() {}
    // Repaints the client area at once without flicker (after a layout that moved items).
    virtual void PaintNow() = 0;
    virtual TTBFontSpec Font() = 0;
    virtual TPoint ClientToScreen(TPoint p) = 0;
    virtual TPoint ScreenToClient(TPoint p) = 0;
    // Window timers of the view (only popup windows have them; others ignore the calls).
    virtual void StartTimer(int id, int interval) = 0;
    virtual void StopTimer(int id) = 0;
    // The window's native handle (0 when it has none); a popup window's identity for the loop.
    virtual uintptr_t Handle() = 0;
    // The window as the parent of controls that control items host (none for popups).
    virtual TWinControl* ParentForControls() { return nullptr; }
    // What gives the hints over the window while a menu loop runs (none: no hints).
    virtual IHintSource* HintSource() { return nullptr; }
    // Whether the window is being designed in the form designer (its layouts repaint it from the
    // queue).
    virtual bool Designing() { return false; }
};

}  // namespace mosaro
