// An item that hosts an ordinary control on a toolbar: the view shows the control in the item's
// place (it takes the control's size) and moves it out of sight when the item is clipped. A
// control placed on a toolbar gets a control item of its own (TTBCustomToolbar wraps it), and the
// item goes when the control leaves the toolbar. The item frees its control when it goes, unless
// DontFreeControl is set; a control nobody owns becomes the item's (one of its components). The
// item asks to be told when its control is freed, whoever owns it and wherever it is placed: a
// control freed first leaves the item without one.
#pragma once

#include <vector>

#include "classlib/Controls.h"
#include "toolbars/TBItem.h"

namespace mosaro {

class TTBControlItem : public TTBCustomItem {
public:
    explicit TTBControlItem(TComponent* owner = nullptr);
    // Hosts Control from the start.
    TTBControlItem(TComponent* owner, TControl* control);
    ~TTBControlItem() override;
    std::string ClassName() const override { return "TTBControlItem"; }

    TControl* Control() const;
    void SetControl(TControl* control);
    // The control is freed with the item unless this is set.
    bool DontFreeControl() const { return dontFreeControl_; }
    void SetDontFreeControl(bool v) { dontFreeControl_ = v; }
    // The control left the toolbar (or is being freed): the item forgets it without freeing it.
    void ReleaseControl();

protected:
    void Notification(TComponent* component, bool inserted) override;

private:
    void Take(TControl* control);
    // Lets go of the control without freeing it (its removal no longer reported).
    void Forget();

    TControl* control_ = nullptr;
    // The control had no owner and became one of the item's components.
    bool owned_ = false;
    bool dontFreeControl_ = false;
};

// The control items of Root's tree (Root included) that host Control.
std::vector<TTBControlItem*> ControlItemsOf(TTBCustomItem& root, const TControl* control);

// The component that offers a root item to which items can be added (a toolbar, a popup menu).
class ITBItemContainer {
public:
    virtual TTBCustomItem* GetItems() = 0;

protected:
    ~ITBItemContainer() = default;
};

}  // namespace mosaro
