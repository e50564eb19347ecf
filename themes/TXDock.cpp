/*
 * A toolbar dock that paints itself through the current theme or through its parent's background,
 * and repaints itself and its windows after layout changes. Two flags guard nested layout calls:
 * one is set while the framework arranges toolbars, the other while bounds are set. Only the
 * outermost ArrangeToolbars or SetBounds repaints, and only when UsingBackground reports a
 * background in use. Painting, full redraws and extra window messages go through the
 * container-windows object, and the framework dock handles what it declines.
 */
#include "themes/TXDock.h"

#include "classlib/ScopeExit.h"
#include "themes/TXContainerWindows.h"
#include "themes/TXNexus.h"
#include "themes/TXContainerRules.h"
#include "themes/TXTheme.h"
#include "themes/TXToolWindow.h"
#include "themes/TXToolbar.h"
#include "toolbars/DockableWindow.h"

namespace mosaro {

// Color starts as clNone, which ThemedBackground requires, so a theme with its own dock background
// gets it by default.
TTXDock::TTXDock(TComponent* owner) : TTBDock(owner) {
    SetColor(clNone);
    AddThemeNotification(*this);
}

TTXDock::~TTXDock() { RemoveThemeNotification(*this); }

void TTXDock::SetUseParentBackground(bool value) {
    if (value == useParentBackground_) return;
    useParentBackground_ = value;
    RedrawAll();
}

bool TTXDock::ThemedBackground() const {
    TTXTheme* theme = ContainerTheme();
    return !Background() && Color() == clNone && theme && theme->GetBooleanMetrics(bmDockThemedBackground);
}

int TTXDock::ThemeDockType() const {
    switch (Position()) {
        case dpBottom: return dkBottom;
        case dpLeft: return dkLeft;
        case dpRight: return dkRight;
        default: return dkTop;
    }
}

// While toolbars are being arranged, a themed background counts as not in use; ArrangeToolbars
// repaints once the arrangement is done.
bool TTXDock::UsingBackground() const {
    if (useParentBackground_) return true;
    if (ThemedBackground()) return !arranging_;
    return TTBDock::UsingBackground();
}

TColor TTXDock::EffectiveColor() { return Color() == clNone ? GetEffectiveColor(Parent()) : Color(); }

// A nested call only runs the framework's arrangement. The outermost call sets the flag, clears it
// when the block ends, and only then asks UsingBackground, which is true again for a themed
// background. During SetBounds the repaint is left to SetBounds.
void TTXDock::ArrangeToolbars() {
    if (arranging_) {
        TTBDock::ArrangeToolbars();
        return;
    }
    arranging_ = true;
    {
        const ScopeExit done([this] { arranging_ = false; });
        TTBDock::ArrangeToolbars();
    }
    if (!resizing_ && UsingBackground()) RedrawAfterLayout();
}

void TTXDock::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool resized = AWidth != Width() || AHeight != Height();
    const bool outer = !resizing_;  // a resize inside another leaves the repaint to the outer one
    resizing_ = true;
    {
        // An outer call clears the flag on leaving; a nested call leaves it set for the outer one.
        const ScopeExit done([this, outer] { resizing_ = !outer; });
        TTBDock::SetBounds(ALeft, ATop, AWidth, AHeight);
    }
    if (outer && resized && UsingBackground()) RedrawAfterLayout();
}

void TTXDock::DrawBackground(void* dc, const TRect& drawRect) {
    if (!TXContainerWindows().DrawDockBackground(*this, dc, drawRect)) TTBDock::DrawBackground(dc, drawRect);
}

void TTXDock::RedrawAll() { TXContainerWindows().RedrawDock(*this); }

void TTXDock::RedrawAfterLayout() {
    ITXContainerWindows& windows = TXContainerWindows();
    windows.RedrawKeeping(*this, {});
    for (int i = 0; i < GetToolbarCount(); ++i) {
        TTBCustomDockableWindow* window = GetToolbars(i);
        // Item positions are validated first, so the kept item rectangles match the new layout.
        if (auto* toolbar = dynamic_cast<TTXToolbar*>(window)) {
            toolbar->View().ValidatePositions();
            windows.RedrawKeeping(*toolbar, KeptItemRects(toolbar->View()));
        } else if (dynamic_cast<TTXToolWindow*>(window)) {
            windows.RedrawKeeping(*window, {});
        }
    }
}

bool TTXDock::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TXContainerWindows().DockMessage(*this, Msg, WParam, LParam, Result) ||
           TTBDock::WndProc(Msg, WParam, LParam, Result);
}

bool TTXDock::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    if (AnswerContainerQuery(*this, Msg, Result)) return true;
    // Every phase of a theme change is answered with 0, but only the end phase repaints.
    if (Msg == kTXThemeChangeMessage) {
        if (WParam == tscEnd) RedrawAll();
        Result = 0;
        return true;
    }
    return WindowMessage(Msg, WParam, LParam, Result);
}

}  // namespace mosaro
