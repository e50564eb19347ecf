// TTBPopupMenu: a popup menu component holding a root item; Popup shows the root's children at
// a screen point and runs the menu loop.
#pragma once

#include <memory>

#include "toolbars/TBControlItem.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBPopup.h"

namespace mosaro {

// Options of EnterToolbarLoop.
enum TTBEnterToolbarLoopOption : unsigned {
    tbetMouseDown = 1,          // start with the mouse press being handled
    tbetExecuteSelected = 2,    // execute the selected item at once (open its menu)
    tbetFromMSAA = 4,           // do not give the executed item priority
};

// Runs the menu loop on a toolbar's view (a menu bar entered by mouse or keyboard): its window
// keeps the capture; the result is carried out after the loop.
void EnterToolbarLoop(TTBView& view, unsigned options);

class TTBPopupMenu : public TComponent, public ITBItemContainer {
public:
    explicit TTBPopupMenu(TComponent* owner = nullptr);
    ~TTBPopupMenu() override;
    std::string ClassName() const override { return "TTBPopupMenu"; }

    TTBRootItem& Items() const { return *items_; }
    TTBCustomItem* GetItems() override { return items_.get(); }
    ITBImageList* Images() const { return items_->SubMenuImages(); }
    void SetImages(ITBImageList* v) { items_->SetSubMenuImages(v); }
    TTBCustomItem* LinkSubitems() const { return items_->LinkSubitems(); }
    void SetLinkSubitems(TTBCustomItem* v) { items_->SetLinkSubitems(v); }
    TTBItemOptions Options() const { return items_->Options(); }
    void SetOptions(TTBItemOptions v) { items_->SetOptions(v); }
    TTBPopupAlignment Alignment = tbpaLeft;
    // Whether the right button also picks items.
    bool TrackRightButton = true;
    TPoint PopupPoint() const { return popupPoint_; }

    // Raised when the menu opens, with the menu as the sender.
    TNotifyEvent OnPopup;

    void Popup(int x, int y) { PopupEx(x, y, false); }
    TTBCustomItem* PopupEx(int x, int y, bool returnClickedItemOnly);
    bool IsShortCut(uint16_t key, TShiftState shift) { return items_->IsShortCut(key, shift); }

protected:
    // The class of the root item (a themed menu makes its own).
    virtual TComponentPtr<TTBRootItem> NewRootItem();
    void CreateRoot();

private:
    TComponentPtr<TTBRootItem> items_;
    TPoint popupPoint_;
};

}  // namespace mosaro
