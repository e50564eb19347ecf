/*
 * Connects themed items to themed popup windows. The two window classes route creation through the
 * installed ITXPopupFactory, which by default builds headless windows whose view type comes from
 * PopupOriginOf; TTXPopupView reads that view type back through ThemedPopup. TTXRootItem holds an
 * exclusion rectangle only while CreatePopupEx runs, so that GetPopupPosition, called during
 * creation, can place the popup beside it; the finished popup then keeps its own copy. Every
 * themed popup's placement then passes through PlaceThemedPopup.
 */
#include "themes/TXPopup.h"

#include "themes/TXItemRules.h"
#include "themes/TXItemViewer.h"
#include "themes/TXTheme.h"

namespace mosaro {

namespace {

// The pointer is not owned.
ITXPopupFactory* installedFactory = nullptr;

class HeadlessFactory final : public ITXPopupFactory {
public:
    std::unique_ptr<TTBPopupWindow> CreatePopup(TTBView* parentView, TTBCustomItem& item, bool customizing,
                                                bool chevron) override {
        return TTXHeadlessPopupWindow::Make(parentView, item, customizing, chevron);
    }
};

std::unique_ptr<TTBPopupWindow> NewMenuPopup(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    // The factory is looked up at each creation, so a factory installed later affects every popup
    // made after it.
    return TXPopupFactory().CreatePopup(parentView, item, customizing, false);
}
std::unique_ptr<TTBPopupWindow> NewChevronPopup(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    return TXPopupFactory().CreatePopup(parentView, item, customizing, true);
}

const TTBPopupWindowClass menuPopupClass{"TTXPopupWindow", &NewMenuPopup};
const TTBPopupWindowClass chevronPopupClass{"TTXChevronPopupWindow", &NewChevronPopup};

}  // namespace

TTXPopupOrigin PopupOriginOf(TTBCustomItem& item, bool chevron) {
    TTXPopupOrigin origin;
    origin.Chevron = chevron;
    // Items that do not implement ITXPopupParent leave ToolBoxPopup and EditItemParent as they
    // were.
    if (const auto* parent = dynamic_cast<const ITXPopupParent*>(&item)) {
        origin.ToolBoxPopup = parent->ToolBoxPopup();
        origin.EditItemParent = parent->IsEditItem();
    }
    // Only an item with exactly one child can make a list popup; with two children, LoneListChild
    // is left as it was.
    if (item.Count() == 1) {
        const auto* child = dynamic_cast<const ITXPopupParent*>(item.Items(0));
        origin.LoneListChild = child && child->IsListItem();
    }
    return origin;
}

// Gives nullptr for popup windows that do not implement ITXPopupWindow.
ITXPopupWindow* ThemedPopup(TTBPopupWindow& window) { return dynamic_cast<ITXPopupWindow*>(&window); }

// --- The view --------------------------------------------------------------------------------------

TTXPopupView::TTXPopupView(TTBPopupWindow& window, TTBView* parentView, TTBCustomItem* parentItem, bool customizing)
    : TTBPopupView(window, parentView, parentItem, customizing) {}

TTXViewType TTXPopupView::ThemedViewType() {
    ITXPopupWindow* themed = ThemedPopup(PopupWindow());
    // Windows that are not themed fall back to vtPopupMenu.
    return themed ? themed->PopupViewType() : vtPopupMenu;
}

// --- The window classes ----------------------------------------------------------------------------

const TTBPopupWindowClass& TXPopupWindowClass() { return menuPopupClass; }
const TTBPopupWindowClass& TXChevronPopupWindowClass() { return chevronPopupClass; }

ITXPopupFactory& HeadlessTXPopupFactory() {
    static HeadlessFactory factory;
    return factory;
}
ITXPopupFactory& TXPopupFactory() { return installedFactory ? *installedFactory : HeadlessTXPopupFactory(); }
ITXPopupFactory* SetTXPopupFactory(ITXPopupFactory* factory) {
    ITXPopupFactory* old = installedFactory;
    installedFactory = factory;
    return old;
}

std::unique_ptr<TTBPopupWindow> TTXHeadlessPopupWindow::Make(TTBView* parentView, TTBCustomItem& item,
                                                             bool customizing, bool chevron) {
    // The view type is fixed when the window is constructed, before its view is made.
    std::unique_ptr<TTXHeadlessPopupWindow> w(new TTXHeadlessPopupWindow(mosaro::PopupViewType(PopupOriginOf(item, chevron))));
    w->CreateView(parentView, item, customizing);
    return w;
}

TComponentPtr<TTBPopupView> TTXHeadlessPopupWindow::NewView(TTBView* parentView, TTBCustomItem& item,
                                                              bool customizing) {
    // The view refers back to this window.
    return MakeComponent<TTXPopupView>(*this, parentView, &item, customizing);
}

// --- Placement ---------------------------------------------------------------------------------------

void PlaceThemedPopup(TTBCustomItem& item, TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) {
    TTXTheme* theme = ContainerTheme();
    // Without a container theme, the popup is not made to touch its parent.
    const bool touch = theme && theme->GetBooleanMetrics(bmPopupParentFrame);
    // A null parent view passes view type 0. The lambda calls TTBCustomItem::GetPopupPosition by
    // qualified name, which bypasses virtual dispatch, so TTXRootItem::GetPopupPosition (which
    // calls back here) is not entered again.
    PlacePopupTouchingParent(rec, touch, parentView ? ItemViewType(*parentView) : 0,
                             [&](TTBPopupPositionRec& r) { item.TTBCustomItem::GetPopupPosition(parentView, popup, r); });
}

// --- The root item and the popup menu -------------------------------------------------------------

std::unique_ptr<TTBPopupWindow> TTXRootItem::CreatePopupEx(const TRect& rect, TTBView* parentView,
                                                           TTBItemViewer* parentViewer, TPoint popupPoint,
                                                           TTBPopupAlignment alignment, bool selectFirstItem,
                                                           bool positionAsSubmenu) {
    // The previous rectangle is saved so that nested calls restore it.
    const TRect previous = exclusion_;
    exclusion_ = rect;
    std::unique_ptr<TTBPopupWindow> popup;
    try {
        popup = CreatePopup(parentView, parentViewer, popupPoint, alignment, selectFirstItem, positionAsSubmenu);
    } catch (...) {
        exclusion_ = previous;
        throw;
    }
    if (popup)
        if (ITXPopupWindow* themed = ThemedPopup(*popup)) themed->SetExclusionRect(rect);
    exclusion_ = previous;
    return popup;
}

void TTXRootItem::GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) {
    // A rectangle with zero or negative width or height skips the exclusion placement; outside
    // CreatePopupEx, the member holds whatever was there before the call.
    if (exclusion_.Right > exclusion_.Left && exclusion_.Bottom > exclusion_.Top) PlaceAgainstExclusion(rec, exclusion_);
    PlaceThemedPopup(*this, parentView, popup, rec);
}

// CreateRoot runs in this constructor's body, where virtual calls dispatch to TTXPopupMenu's
// overrides such as NewRootItem.
TTXPopupMenu::TTXPopupMenu(TComponent* owner) : TTBPopupMenu(owner) { CreateRoot(); }

TComponentPtr<TTBRootItem> TTXPopupMenu::NewRootItem() { return MakeComponent<TTXRootItem>(); }

}  // namespace mosaro
