// Themed popups: the popup window classes of themed items (a menu's popup and a toolbar chevron's
// popup), their view, the root item of themed popup menus (which can open its popup against an
// exclusion rectangle) and the themed popup menu.
//
// A themed popup knows its view type from where it was opened (menu, chevron, list or tool-box
// popup), answers it to its viewers, is framed, filled and shadowed by the current theme (the
// Windows side, themes/win32/TXPopupWindow.h), and is placed against its parent item's frame when
// the theme asks for it. The popup window classes are made through ITXPopupFactory: real themed
// windows once the Windows platform is installed, headless ones natively.
#pragma once

#include <memory>

#include "themes/TXContainer.h"
#include "themes/TXContainerRules.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBPopupMenu.h"

namespace mosaro {

// What an item tells themed popups about itself; themed items answer, others are plain items.
class ITXPopupParent {
public:
    // The item wants its submenu as a tool-box popup.
    virtual bool ToolBoxPopup() const { return false; }
    // The item is an edit item (its popup is a tool-box popup).
    virtual bool IsEditItem() const { return false; }
    // The item is a list item (a submenu holding only one is a list popup).
    virtual bool IsListItem() const { return false; }

protected:
    ~ITXPopupParent() = default;
};

// What the popup of Item (the item whose children it shows) is; Chevron for a chevron's popup.
TTXPopupOrigin PopupOriginOf(TTBCustomItem& item, bool chevron);

// The themed state every themed popup window keeps, whatever its platform.
class ITXPopupWindow {
public:
    virtual TTXViewType PopupViewType() const = 0;
    // The rectangle (screen) a root item opened the popup for; empty when none.
    virtual const TRect& ExclusionRect() const = 0;
    virtual void SetExclusionRect(const TRect& rect) = 0;

protected:
    ~ITXPopupWindow() = default;
};

// The themed popup of a window (nil for a popup window that is not themed).
ITXPopupWindow* ThemedPopup(TTBPopupWindow& window);

class TTXPopupView : public TTBPopupView {
public:
    TTXPopupView(TTBPopupWindow& window, TTBView* parentView, TTBCustomItem* parentItem, bool customizing);
    std::string ClassName() const override { return "TTXPopupView"; }
    TTXViewType ThemedViewType();
};

// The two themed popup window classes.
const TTBPopupWindowClass& TXPopupWindowClass();
const TTBPopupWindowClass& TXChevronPopupWindowClass();

// Makes the themed popup windows: the Windows platform installs real ones.
class ITXPopupFactory {
public:
    virtual ~ITXPopupFactory() = default;
    virtual std::unique_ptr<TTBPopupWindow> CreatePopup(TTBView* parentView, TTBCustomItem& item, bool customizing,
                                                        bool chevron) = 0;
};
ITXPopupFactory& TXPopupFactory();
// Installs Factory (nullptr: the headless one) and returns the one it replaces.
ITXPopupFactory* SetTXPopupFactory(ITXPopupFactory* factory);
ITXPopupFactory& HeadlessTXPopupFactory();

// A themed popup without a window (native programs and tests).
class TTXHeadlessPopupWindow : public TTBHeadlessPopupWindow, public ITXPopupWindow {
public:
    // Makes the window and its view.
    static std::unique_ptr<TTBPopupWindow> Make(TTBView* parentView, TTBCustomItem& item, bool customizing, bool chevron);
    TTXViewType PopupViewType() const override { return viewType_; }
    const TRect& ExclusionRect() const override { return exclusion_; }
    void SetExclusionRect(const TRect& rect) override { exclusion_ = rect; }

protected:
    TComponentPtr<TTBPopupView> NewView(TTBView* parentView, TTBCustomItem& item, bool customizing) override;

private:
    explicit TTXHeadlessPopupWindow(TTXViewType viewType) : viewType_(viewType) {}
    TTXViewType viewType_;
    TRect exclusion_;
};

// The placement of a themed item's popup: the framework's, adjusted (when the theme's Boolean
// metric 1 asks for it) so that the popup and its parent item share their touching edge, with the
// popup sound for every popup but a list.
void PlaceThemedPopup(TTBCustomItem& item, TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec);

// The root item of a themed popup menu: its popups are themed, and CreatePopupEx opens one
// against an exclusion rectangle (placed beside it, and left out of its frame and shadow).
class TTXRootItem : public TTBRootItem {
public:
    using TTBRootItem::TTBRootItem;
    std::string ClassName() const override { return "TTXRootItem"; }

    const TRect& ExclusionRect() const { return exclusion_; }
    // CreatePopup with Rect (screen) as the exclusion rectangle while the popup is made; the
    // popup keeps it.
    virtual std::unique_ptr<TTBPopupWindow> CreatePopupEx(const TRect& rect, TTBView* parentView,
                                                          TTBItemViewer* parentViewer, TPoint popupPoint,
                                                          TTBPopupAlignment alignment, bool selectFirstItem,
                                                          bool positionAsSubmenu);
    void GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) override;
    const TTBPopupWindowClass& GetPopupWindowClass() override { return TXPopupWindowClass(); }

private:
    TRect exclusion_;
};

// The themed popup menu: a TTBPopupMenu whose root is a TTXRootItem.
class TTXPopupMenu : public TTBPopupMenu {
public:
    explicit TTXPopupMenu(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTXPopupMenu"; }
    TTXRootItem& ThemedItems() const { return static_cast<TTXRootItem&>(Items()); }

protected:
    TComponentPtr<TTBRootItem> NewRootItem() override;
};

}  // namespace mosaro
