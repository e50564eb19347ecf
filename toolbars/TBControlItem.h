// An item that hosts an ordinary control on a toolbar: the view shows the control in the item's
// place (it takes the control's size) and moves it out of sight when the item is clipped. The
// item owns the control (it becomes one of the item's components), so the control goes with the
// item unless DontFreeControl is set; a control freed first leaves the item without one.
#pragma once

#include "classlib/Controls.h"
#include "toolbars/TBItem.h"

namespace mosaro {

class TTBControlItem : public TTBCustomItem {
public:
    explicit TTBControlItem(TComponent* owner = nullptr);
    // Hosts Control from the start (and owns it).
    TTBControlItem(TComponent* owner, TControl* control);
    ~TTBControlItem() override;
    std::string ClassName() const override { return "TTBControlItem"; }

    TControl* Control() const;
    void SetControl(TControl* control);
    // The control is freed with the item unless this is set (it is then left without owner).
    bool DontFreeControl() const { return dontFreeControl_; }
    void SetDontFreeControl(bool v) { dontFreeControl_ = v; }

private:
    void Take(TControl* control);

    TControl* control_ = nullptr;
    bool dontFreeControl_ = false;
};

// The component that offers a root item to which items can be added (a toolbar, a popup menu).
class ITBItemContainer {
public:
    virtual TTBCustomItem* GetItems() = 0;

protected:
    ~ITBItemContainer() = default;
};

}  // namespace mosaro
