// A menu's chain of open views (the root view, its open popup, that popup's open popup, ...) and
// where each view's window lies on the screen.
#pragma once

#include <vector>

#include "toolbars/TBPopup.h"
#include "toolbars/TBView.h"

namespace mosaro {

inline bool ScreenPointIn(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// The view's client area in screen coordinates.
inline TRect ViewScreenClient(TTBView& v) {
    ITBViewHost* w = v.Window();
    if (!w) return {};
    const TPoint o = w->ClientToScreen({0, 0});
    const TSize s = w->ClientSize();
    return {o.X, o.Y, o.X + s.cx, o.Y + s.cy};
}

// The view's whole window on the screen (a popup's frame included).
inline TRect ViewScreenWindow(TTBView& v) {
    if (auto* p = dynamic_cast<TTBPopupView*>(&v)) return p->PopupWindow().BoundsRect();
    return ViewScreenClient(v);
}

// The views from Root down its open popups (at most 64).
inline std::vector<TTBView*> OpenViewChain(TTBView* root) {
    std::vector<TTBView*> chain;
    for (TTBView* v = root; v && chain.size() < 64; v = v->OpenViewerView()) chain.push_back(v);
    return chain;
}

}  // namespace mosaro
