/*
 * Implements the themed items' setters and the hooks through which the framework asks for viewers,
 * popups and popup placement. Each setter returns early on an unchanged value and otherwise calls
 * Change(true), so only real changes re-measure. Font-settings changes reach the same path through
 * the OnChange callback set in the constructor. Stretch, submenu and combo live as bits in the
 * framework's ItemStyle, not in fields here.
 */
#include "themes/TXItem.h"

#include "themes/TXItemViewer.h"
#include "themes/TXPopup.h"
#include "toolbars/TBPopup.h"

namespace mosaro {

// --- TTXCustomItem -------------------------------------------------------------------------------

TTXCustomItem::TTXCustomItem(TComponent* owner)
    : TTBCustomItem(owner), fontSettings_(std::make_unique<TFontSettings>()) {
    fontSettings_->OnChange = [this] { Change(true); };
}

// The callback captures this; clearing it stops a later change to the settings from calling Change
// on an item being destroyed.
TTXCustomItem::~TTXCustomItem() { fontSettings_->OnChange = nullptr; }

void TTXCustomItem::SetLayout(TTXItemLayout v) {
    if (layout_ == v) return;
    layout_ = v;
    Change(true);
}

void TTXCustomItem::SetMinHeight(int v) {
    if (minHeight_ == v) return;
    minHeight_ = v;
    Change(true);
}

void TTXCustomItem::SetMinWidth(int v) {
    if (minWidth_ == v) return;
    minWidth_ = v;
    Change(true);
}

void TTXCustomItem::SetStretch(bool v) {
    if (Stretch() == v) return;
    // The cast back to uint16_t is needed because the bitwise operators promote to int.
    SetItemStyle(static_cast<uint16_t>(v ? ItemStyle() | tbisStretch : ItemStyle() & ~tbisStretch));
    Change(true);
}

std::unique_ptr<TTBPopupWindow> TTXCustomItem::CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer,
                                                           TPoint popupPoint, TTBPopupAlignment alignment,
                                                           bool selectFirstItem, bool positionAsSubmenu) {
    // AlwaysSelectFirst can only add to the caller's request, never turn selection off.
    return TTBCustomItem::CreatePopup(parentView, parentViewer, popupPoint, alignment,
                                      selectFirstItem || alwaysSelectFirst_, positionAsSubmenu);
}

const TTBItemViewerClass& TTXCustomItem::GetItemViewerClass(TTBView&) { return TTXItemViewer::Class; }

void TTXCustomItem::GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) {
    PlaceThemedPopup(*this, parentView, popup, rec);
}

// --- TTXSubmenuItem ------------------------------------------------------------------------------

TTXSubmenuItem::TTXSubmenuItem(TComponent* owner) : TTXCustomItem(owner) {
    // Every submenu item carries tbisSubmenu from construction on.
    SetItemStyle(ItemStyle() | tbisSubmenu);
}

void TTXSubmenuItem::SetDropdownCombo(bool v) {
    if (DropdownCombo() == v) return;
    SetItemStyle(static_cast<uint16_t>(v ? ItemStyle() | tbisCombo : ItemStyle() & ~tbisCombo));
    Change(true);
}

// --- TTXSeparatorItem ----------------------------------------------------------------------------

void TTXSeparatorItem::SetSize(int v) {
    // Clamping happens before the comparison, so setting -5 while Size is already -1 changes
    // nothing and notifies no one.
    if (v < -1) v = -1;
    if (size_ == v) return;
    size_ = v;
    Change(true);
}

const TTBItemViewerClass& TTXSeparatorItem::GetItemViewerClass(TTBView&) { return TTXSeparatorItemViewer::Class; }

}  // namespace mosaro
