// The item tree: the model of every toolbar, menu bar and popup menu. A TTBCustomItem holds a
// caption, image index, option set and an ordered list of child items that it owns. Items never
// draw themselves: a view (TBView.h) makes one viewer per shown child, asks the item which viewer
// class and popup-window class to use, and listens to the item's change notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Actions.h"
#include "classlib/Delegate.h"
#include "classlib/Events.h"
#include "classlib/Exceptions.h"
#include "classlib/Persistent.h"
#include "classlib/Types.h"
#include "toolbars/TBClickQueue.h"

namespace mosaro {

MOSARO_EXCEPTION(ETBItemError, Exception);
inline constexpr const char* kTBItemIndexError = "Toolbar item index out of range";
inline constexpr const char* kTBItemInsertedError = "Toolbar item already inserted";

class TTBCustomItem;
class TTBCustomItemActionLink;
class TTBView;
class TTBItemViewer;
class TTBPopupWindow;
struct TTBPopupPositionRec;
enum TTBPopupAlignment : uint8_t;

// Item options (a 16-bit set).
enum TTBItemOption : uint16_t {
    tboDefault = 0x001,
    tboDropdownArrow = 0x002,
    tboImageAboveCaption = 0x004,
    tboLongHintInMenuOnly = 0x008,
    tboNoAutoHint = 0x010,
    tboNoRotation = 0x020,
    tboSameWidth = 0x040,
    tboShowHint = 0x080,
    tboToolbarStyle = 0x100,
    tboToolbarSize = 0x200,
};
using TTBItemOptions = uint16_t;

enum TTBItemDisplayMode : uint8_t { nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText };

// Internal kind bits of an item (ItemStyle).
enum TTBItemStyleBit : uint16_t {
    tbisSubmenu = 0x0001,            // has a submenu
    tbisSelectable = 0x0002,         // can be selected and executed
    tbisSeparator = 0x0004,
    tbisEmbeddedGroup = 0x0008,      // children shown inline in the parent's views
    tbisNotButton = 0x0010,          // not a clickable button (separators, control items)
    tbisCombo = 0x0020,              // a button part and a separate drop-down arrow part
    tbisNoAutoOpen = 0x0040,         // submenu stays closed when selected by keyboard
    tbisNoLineBreak = 0x0100,        // a separator after a wrap stays an ordinary separator
    tbisRightAlign = 0x0200,         // pushed to the line's far end with what follows
    tbisDontSelectFirst = 0x0400,    // skipped when a popup selects its first item
    tbisRedrawOnSelChange = 0x0800,  // repainted when it becomes or stops being selected
    tbisRedrawOnMouseOverChange = 0x1000,
    tbisStretch = 0x2000,            // stretched across its toolbar line
};
inline constexpr uint16_t kTBDefaultItemStyle = tbisSelectable | tbisRedrawOnSelChange | tbisRedrawOnMouseOverChange;

enum TTBItemChangeKind : uint8_t {
    ickInserted,
    ickDeleted,
    ickSubitemsChanged,
    ickBeginUpdate,
    ickEndUpdate,
    ickInvalidate,
    ickInvalidateAndResize,
    ickRecreateViewers,
    ickNameChanged,
    ickSubMenuImagesChanged,
};

// A notification handler: (Sender, Relayed, Action, Index, Item).
using TTBItemChangedProc = TDelegate<void(TTBCustomItem*, bool, TTBItemChangeKind, int, TTBCustomItem*)>;
// Told that an item is being freed (the item still whole).
using TTBItemRemovedProc = TDelegate<void(TTBCustomItem*)>;
using TTBPopupEvent = std::function<void(TTBCustomItem* Sender, bool FromLink)>;
using TTBSelectEvent = std::function<void(TTBCustomItem* Sender, TTBItemViewer* Viewer, bool Selecting)>;

class ITBImageList;
class TTBImageChangeLink;

// The list an image is drawn from in a state, and whether it is drawn as enabled.
struct TTBImageSource {
    const ITBImageList* List;
    bool Enabled;
};

// What the framework needs of an image list: its image size, the pixels the Windows side draws,
// change links, and which list serves a state (TBImageList.h has the framework's own lists).
class ITBImageList {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int Count() const = 0;
    // Width x Height ARGB pixels of an image (alpha 0 transparent); nullptr when there is none.
    virtual const uint32_t* Pixels(int) const { return nullptr; }
    virtual void RegisterChanges(TTBImageChangeLink&) {}
    virtual void UnRegisterChanges(TTBImageChangeLink&) {}
    virtual TTBImageSource DrawSource(bool enabled, bool /*hot*/, bool /*checked*/) const { return {this, enabled}; }

protected:
    ~ITBImageList() = default;
};

// The class of a viewer, compared by address: a view asks an item which one to make.
struct TTBItemViewerClass {
    const char* Name;
    std::unique_ptr<TTBItemViewer> (*Create)(TTBView& view, TTBCustomItem& item, int groupLevel);
};

// The class of a popup window.
struct TTBPopupWindowClass {
    const char* Name;
    std::unique_ptr<TTBPopupWindow> (*Create)(TTBView* parentView, TTBCustomItem& item, bool customizing);
};

class TTBCustomItem : public TComponent, public ITBClickTarget {
public:
    explicit TTBCustomItem(TComponent* owner = nullptr);
    ~TTBCustomItem() override;

    std::string ClassName() const override { return "TTBCustomItem"; }

    // --- Children ------------------------------------------------------------------------------
    int Count() const { return static_cast<int>(items_.size()); }
    TTBCustomItem* Items(int index) const;
    int IndexOf(const TTBCustomItem* item) const;
    // Insert takes ownership of Item (freed by Clear or by this item's destructor).
    void Add(TTBCustomItem* item) { Insert(Count(), item); }
    void Insert(int index, TTBCustomItem* item);
    // Removes a child without freeing it; the caller owns it again.
    void Delete(int index);
    void Remove(TTBCustomItem* item);
    // Frees every child, last to first.
    void Clear();
    void Move(int curIndex, int newIndex);
    TTBCustomItem* Parent() const { return parent_; }
    // The toolbar, popup menu or other component that owns a root item.
    TComponent* ParentComponent() const { return parentComponent_; }
    void SetParentComponent(TComponent* value) { parentComponent_ = value; }

    // --- Properties ----------------------------------------------------------------------------
    // The action the item follows (caption, state, hint, image, shortcut and command); nil for none.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    TTBCustomItemActionLink* ActionLink() const { return actionLink_.get(); }
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool v) { autoCheck_ = v; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    TTBItemDisplayMode DisplayMode() const { return displayMode_; }
    void SetDisplayMode(TTBItemDisplayMode v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v) { helpContext_ = v; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    ITBImageList* Images() const;
    void SetImages(ITBImageList* v);
    bool InheritOptions() const { return inheritOptions_; }
    void SetInheritOptions(bool v);
    TTBItemOptions MaskOptions() const { return maskOptions_; }
    void SetMaskOptions(TTBItemOptions v);
    TTBItemOptions Options() const { return options_; }
    void SetOptions(TTBItemOptions v);
    TTBItemOptions EffectiveOptions() const { return effectiveOptions_; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool v);
    uint16_t ShortCut() const { return shortCut_; }
    void SetShortCut(uint16_t v) { shortCut_ = v; }
    ITBImageList* SubMenuImages() const;
    void SetSubMenuImages(ITBImageList* v);
    TTBCustomItem* LinkSubitems() const { return linkSubitems_; }
    void SetLinkSubitems(TTBCustomItem* v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    uint16_t ItemStyle() const { return itemStyle_; }
    void SetItemStyle(uint16_t v) { itemStyle_ = v; }
    // The item whose children are shown for this one: the LinkSubitems target or the item.
    TTBCustomItem* EffectiveItem() { return linkSubitems_ ? linkSubitems_ : this; }
    void SetName(const std::string& name);

    TNotifyEvent OnClick;
    TTBPopupEvent OnPopup;
    TTBSelectEvent OnSelect;

    // --- Notifications -------------------------------------------------------------------------
    void RegisterNotification(TTBItemChangedProc handler);
    void UnregisterNotification(TTBItemChangedProc handler);
    void Notify(TTBItemChangeKind action, int index, TTBCustomItem* item);
    // Those that keep the item without owning it (the views of its children) hear when it is freed,
    // before anything of it goes.
    void RegisterRemoval(TTBItemRemovedProc handler);
    void UnregisterRemoval(TTBItemRemovedProc handler);

    // --- Commands ------------------------------------------------------------------------------
    // The caption's text after its first tab (when the tab is not last).
    std::string GetShortCutText() const;
    void TurnSiblingsOff();
    // Hands the item to the thread's deferred-click queue: Click runs after the menu loop.
    void PostClick() { QueueClick(this, false); }
    // The first item (depth first, following LinkSubitems at most 25 links deep) with the
    // shortcut, and its parent.
    TTBCustomItem* FindItemByShortCut(uint16_t shortCut, TTBCustomItem*& parent);
    // Runs the item bound to the key (virtual-key code and shift state); true when one ran.
    bool IsShortCut(uint16_t key, TShiftState shift);

    // Shows the children as a popup menu at (X, Y) (screen) and runs the menu loop. Returns the
    // clicked item; its Click runs later from the deferred-click queue unless ReturnClickedItemOnly.
    // Alignment: 0 left, 1 right, 2 centre.
    TTBCustomItem* Popup(int x, int y, bool trackRightButton, uint8_t alignment = 0,
                         bool returnClickedItemOnly = false);

    // --- Overridable operations ----------------------------------------------------------------
    virtual void Change(bool needResize);
    virtual void DoPopup(TTBCustomItem* sender, bool fromLink);
    virtual void EnabledChanged() { Change(false); }
    virtual TTBView* GetChevronParentView() { return nullptr; }
    // Builds, places and shows the popup of the submenu (CreateItemPopup, TBPopup.h); the parent
    // view holds the window.
    virtual std::unique_ptr<TTBPopupWindow> CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer,
                                                        TPoint popupPoint, TTBPopupAlignment alignment,
                                                        bool selectFirstItem, bool positionAsSubmenu);
    virtual const TTBItemViewerClass& GetItemViewerClass(TTBView& view);
    virtual void GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec);
    virtual const TTBPopupWindowClass& GetPopupWindowClass();
    virtual bool NeedToRecreateViewer(TTBItemViewer& viewer) { return false; }
    virtual void Click();
    // Asks the action (when one is linked) to bring its state up to date.
    virtual void InitiateAction();

    void DeferredClick(bool argument) override { Click(); }

protected:
    // Called by the destructor's first line in subclasses that need it; true while destroying.
    bool Destroying() const { return destroying_; }

    // Copies the action's properties; with CheckDefaults only into those still at their default.
    virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
    // Makes the item's link to an action (items with properties of their own link them too).
    virtual std::unique_ptr<TTBCustomItemActionLink> CreateActionLink();

private:
    void RecalcEffectiveOptions();
    void DoNotify(TTBItemChangeKind action, int index, TTBCustomItem* item, TTBCustomItem* relayer, int depth,
                  bool relayed);
    void RelayUp(TTBItemChangeKind action, int index, TTBCustomItem* item, TTBCustomItem* relayer, int depth,
                 bool relayed);

    struct NotifyEntry {
        TTBItemChangedProc Handler;
        int RefCount;
    };

    TTBCustomItem* parent_ = nullptr;
    TComponent* parentComponent_ = nullptr;
    std::vector<TTBCustomItem*> items_;  // owned
    std::vector<NotifyEntry> notify_;
    std::vector<TTBItemRemovedProc> removal_;
    std::vector<TTBCustomItem*> linkParents_;
    TTBCustomItem* linkSubitems_ = nullptr;

    bool autoCheck_ = false;
    std::string caption_;
    bool checked_ = false;
    TTBItemDisplayMode displayMode_ = nbdmDefault;
    bool enabled_ = true;
    int groupIndex_ = 0;
    int helpContext_ = 0;
    std::string hint_;
    int imageIndex_ = -1;
    std::unique_ptr<TTBCustomItemActionLink> actionLink_;
    std::unique_ptr<TTBImageChangeLink> imagesLink_;
    std::unique_ptr<TTBImageChangeLink> subMenuImagesLink_;
    bool inheritOptions_ = true;
    TTBItemOptions maskOptions_ = 0;
    TTBItemOptions options_ = 0;
    TTBItemOptions effectiveOptions_ = 0;
    bool radioItem_ = false;
    uint16_t shortCut_ = 0;
    bool visible_ = true;
    uint16_t itemStyle_ = kTBDefaultItemStyle;
    bool destroying_ = false;
};

// An item's link to its action: a property of the action reaches the item only while the item's
// value still equals the action's.
class TTBCustomItemActionLink : public TActionLink {
public:
    explicit TTBCustomItemActionLink(TTBCustomItem& client) : client_(client) {}

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHelpContextLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;

    void SetCaption(const std::string& v) override;
    void SetChecked(bool v) override;
    void SetEnabled(bool v) override;
    void SetHelpContext(int v) override;
    void SetHint(const std::string& v) override;
    void SetImageIndex(int v) override;
    void SetShortCut(uint16_t v) override;
    void SetVisible(bool v) override;

private:
    TTBCustomItem& client_;
};

// What an item's OnClick holds when it was taken from an action's OnExecute: the handler, and the
// action only to recognise it (never called through).
struct TTBActionExecute {
    const TBasicAction* Action;
    TNotifyEvent Handler;
    void operator()(TObject* sender) const {
        if (Handler) Handler(sender);
    }
};

// The top of a tree owned by a toolbar or popup menu.
class TTBRootItem : public TTBCustomItem {
public:
    using TTBCustomItem::TTBCustomItem;
    std::string ClassName() const override { return "TTBRootItem"; }
};

// A plain command item (the class library's published item).
class TTBItem : public TTBCustomItem {
public:
    using TTBCustomItem::TTBCustomItem;
    std::string ClassName() const override { return "TTBItem"; }
};

// An item with a submenu.
class TTBSubmenuItem : public TTBCustomItem {
public:
    explicit TTBSubmenuItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTBSubmenuItem"; }
};

class TTBSeparatorItem : public TTBCustomItem {
public:
    explicit TTBSeparatorItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTBSeparatorItem"; }
    bool Blank() const { return blank_; }
    void SetBlank(bool v);
    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;

private:
    bool blank_ = false;
};

// An embedded group: its children are shown inline in the parent's views.
class TTBGroupItem : public TTBCustomItem {
public:
    explicit TTBGroupItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTBGroupItem"; }
};

}  // namespace mosaro
