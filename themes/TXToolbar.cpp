/*
 * Builds the themed toolbar on the framework toolbar by passing factories for its themed view and
 * chevron to the base constructor. Through them, margins, the chevron's viewer, popup placement
 * and chevron painting come from the theme. Colour, toolbar info, floating border and floating
 * frame go through the same dockable helpers as the tool window, keyed by a view type that also
 * counts the menu-bar flag and item transparency. Theme-change messages arrive through WndProc and
 * are split by code in ThemeChanged, which keeps the view's update open between begin and end.
 * Other messages go to the container windows' seam and then to the framework toolbar.
 */
#include "themes/TXToolbar.h"

#include <memory>

#include "classlib/SystemColors.h"
#include "themes/TXContainer.h"
#include "themes/TXContainerWindows.h"
#include "themes/TXDock.h"
#include "themes/TXNexus.h"
#include "themes/TXPainter.h"
#include "themes/TXPopup.h"
#include "themes/TXTheme.h"
#include "toolbars/TBPopup.h"

namespace mosaro {

namespace {

// The class-library message that tells child controls their parent's colour changed.
constexpr uint32_t CM_PARENTCOLORCHANGED = 0xB009;

// Called from the base constructor, while only the framework toolbar part exists; the view keeps a
// reference and casts it only later.
TComponentPtr<TTBToolbarView> NewThemedView(TTBCustomToolbar& toolbar, ITBViewHost* host) {
    return MakeComponent<TTXToolbarView>(toolbar, host);
}
TComponentPtr<TTBChevronItem> NewThemedChevron(TTBCustomToolbar& toolbar) {
    return MakeComponent<TTXChevronItem>(toolbar);
}
std::unique_ptr<TTBItemViewer> NewChevronViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTXChevronItemViewer>(view, item, groupLevel);
}

// Tells Control its parent now shows Color.
void TellParentColor(TControl* control, TColor color) {
    // Only windowed controls get the notice. It is sent straight to their WndProc with WParam 1
    // and the colour as LParam, and its result is dropped.
    if (auto* child = dynamic_cast<TWinControl*>(control)) {
        intptr_t ignored = 0;
        child->WndProc(CM_PARENTCOLORCHANGED, 1, static_cast<intptr_t>(color), ignored);
    }
}

TTBMargins ToViewMargins(const TTXMargins& m) { return {m.LeftWidth, m.TopHeight, m.RightWidth, m.BottomHeight}; }

}  // namespace

// --- The view ------------------------------------------------------------------------------------

TTXToolbarView::TTXToolbarView(TTBCustomToolbar& toolbar, ITBViewHost* host)
    : TTBToolbarView(toolbar, host), toolbar_(toolbar) {}

// Null while the themed toolbar is still being constructed, because during the base constructor
// the dynamic type is not yet TTXToolbar.
TTXToolbar* TTXToolbarView::Toolbar() const { return dynamic_cast<TTXToolbar*>(&toolbar_); }

void TTXToolbarView::GetMargins(TTBViewOrientation orientation, TTBMargins& margins) {
    TTXTheme* theme = ContainerTheme();
    TTXToolbar* toolbar = Toolbar();
    // Without a theme, or before the themed toolbar exists, the framework's margins apply.
    if (!theme || !toolbar) {
        TTBToolbarView::GetMargins(orientation, margins);
        return;
    }
    // The floating bit comes from the orientation asked for, not from the current placement. For
    // example, a docked toolbar asked for voFloating margins gets them for its view type with
    // vtFloating set, while a floating toolbar asked for a docked orientation gets the bit
    // cleared.
    TTXViewType viewType = toolbar->ViewType() & ~vtFloating;
    if (orientation == voFloating) viewType |= vtFloating;
    TTXMargins m;
    theme->GetViewMargins(viewType, m);
    margins = ToViewMargins(m);
}

// --- The chevron -----------------------------------------------------------------------------------

const TTBItemViewerClass TTXChevronItemViewer::Class{"TTXChevronItemViewer", &NewChevronViewer};

const TTBItemViewerClass& TTXChevronItem::GetItemViewerClass(TTBView&) { return TTXChevronItemViewer::Class; }

void TTXChevronItem::GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) {
    PlaceThemedPopup(*this, parentView, popup, rec);
}

const TTBPopupWindowClass& TTXChevronItem::GetPopupWindowClass() { return TXChevronPopupWindowClass(); }

// --- The toolbar ---------------------------------------------------------------------------------------

TTXToolbar::TTXToolbar(TComponent* owner) : TTBCustomToolbar(owner, {&NewThemedView, &NewThemedChevron}) {
    // With clNone the toolbar shows its effective colour rather than a fixed one.
    SetColor(clNone);
    AddThemeNotification(*this);
}

TTXToolbar::~TTXToolbar() { RemoveThemeNotification(*this); }

void TTXToolbar::SetItemTransparency(TTXItemTransparency value) {
    // An equal value returns early, so no repaint happens.
    if (value == itemTransparency_) return;
    itemTransparency_ = value;
    Invalidate();
}

void TTXToolbar::SetSnapDistance(int value) { snapDistance_ = SetDockableSnapDistance(*this, value); }

TTXViewType TTXToolbar::ViewType() const {
    return ToolbarViewType(MenuBar(), Resizable(), itemTransparency_, Placement());
}

TColor TTXToolbar::EffectiveColor() { return DockableEffectiveColor(*this, ViewType()); }

void TTXToolbar::GetToolbarInfo(TTXToolbarInfo& info) {
    FillDockableToolbarInfo(*this, ViewType(), CloseButtonPushed(), CloseButtonHot(), EffectiveColor(), info);
}

TSize TTXToolbar::GetFloatingBorderSize() const {
    if (const auto border = DockableFloatingBorderSize(ViewType())) return *border;
    return TTBCustomToolbar::GetFloatingBorderSize();
}

TComponentPtr<TTBFloatingWindowParent> TTXToolbar::NewFloatingWindowParent(TForm* parentForm) {
    return NewDockableFloatingFrame(*this, parentForm, snapDistance_);
}

void TTXToolbar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Compared before the base call changes Width and Height; a pure move does not count as a
    // resize.
    const bool resized = AWidth != Width() || AHeight != Height();
    TTBCustomToolbar::SetBounds(ALeft, ATop, AWidth, AHeight);
    auto* dock = dynamic_cast<TTXDock*>(CurrentDock());
    // Repaints only for a real resize while docked on a themed dock whose background shows on
    // windows, and not while that dock is itself resizing.
    if (!resized || !Docked() || !dock || !dock->BackgroundOnWindows() || dock->Resizing()) return;
    // items not laid out yet for the new size keep nothing: all repaints
    TXContainerWindows().RedrawKeeping(*this, View().ValidPositions() ? KeptItemRects(View()) : std::vector<TRect>{});
}

void TTXToolbar::ControlChange(TControl* control, bool inserting) {
    TTBCustomToolbar::ControlChange(control, inserting);
    // Only on insertion, and only while Color is clNone; a toolbar with its own Color tells
    // nothing.
    if (inserting && Color() == clNone) TellParentColor(control, EffectiveColor());
}

void TTXToolbar::ThemeChanged(uintptr_t code) {
    switch (code) {
        case tscBegin:
            // The counter pairs each begin with one EndUpdate, so an end with no matching begin
            // never calls EndUpdate.
            ++themeUpdates_;
            View().BeginUpdate();
            break;
        case tscEnd: {
            // A 3 without its 1 (a window that joined the list meanwhile) still repaints.
            if (themeUpdates_ > 0) {
                --themeUpdates_;
                View().EndUpdate();
            }
            // Sizes are invalidated before Arrange so the layout measures the items with the new
            // theme's metrics. The controls are told the colour last.
            View().InvalidateSizes();
            RefreshThemedFrame();
            Arrange();
            Invalidate();
            const TColor color = EffectiveColor();
            for (int i = 0; i < ControlCount(); ++i) TellParentColor(Controls(i), color);
            break;
        }
        case tscAppActivated:
        case tscAppDeactivated:
            // Only a menu bar repaints when the application's activity changes.
            if (MenuBar()) Invalidate();
            break;
        default: break;
    }
}

void TTXToolbar::RefreshThemedFrame() {
    // The floating parent's frame is refreshed only while the toolbar floats and has a parent; the
    // toolbar's own frame is always refreshed.
    if (Floating() && FloatParent()) TXContainerWindows().RefreshFrame(*FloatParent());
    TXContainerWindows().RefreshFrame(*this);
}

bool TTXToolbar::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TXContainerWindows().ToolbarMessage(*this, Msg, WParam, LParam, Result) ||
           TTBCustomToolbar::WndProc(Msg, WParam, LParam, Result);
}

bool TTXToolbar::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    // Container queries are answered first. Theme changes are handled here with Result 0 and are
    // never passed on.
    if (AnswerContainerQuery(*this, Msg, Result)) return true;
    if (Msg == kTXThemeChangeMessage) {
        ThemeChanged(WParam);
        Result = 0;
        return true;
    }
    return WindowMessage(Msg, WParam, LParam, Result);
}

void TTXChevronItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                                 bool) {
    // The disabled-shadow flag is not passed on to the painter.
    TXPainter().PaintChevron(*this, canvas, clientAreaRect, isSelected, isPushed);
}

}  // namespace mosaro
