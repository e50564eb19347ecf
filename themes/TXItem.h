// The themed items the game's menus are built of: TTXItem (a command), TTXSubmenuItem (an item
// with a submenu) and TTXSeparatorItem. They add to the framework's items a font adjustment, a
// glyph layout, minimum sizes and events for the font and the image, and they are shown by the
// themed viewers (TXItemViewer.h), which measure and paint them through the current theme.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "classlib/Types.h"
#include "themes/TXFontSettings.h"
#include "themes/TXPopup.h"
#include "toolbars/TBItem.h"

namespace mosaro {

class TTBCanvas;
class TTXItemViewer;
class TTXCustomItem;

// Where an item's image sits against its caption; txlAuto puts it on top for items with
// tboImageAboveCaption or in vertical views, else on the left.
enum TTXItemLayout : uint8_t { txlAuto, txlGlyphLeft, txlGlyphTop };

// State flags handed to the font and image events.
inline constexpr uint32_t isfDisabled = 1;
inline constexpr uint32_t isfHot = 2;
inline constexpr uint32_t isfPushed = 4;
inline constexpr uint32_t isfChecked = 8;

// Lets the owner change the font an item is painted and measured with.
using TAdjustFontEvent =
    std::function<void(TTXCustomItem* item, TTXItemViewer* viewer, TTXFont& font, uint32_t stateFlags)>;
// Lets the owner draw over (or instead of) an item's image: the image rectangle, the offset the
// theme shifts the image by, and the state flags.
using TDrawImageEvent = std::function<void(TTXCustomItem* item, TTXItemViewer* viewer, TTBCanvas& canvas,
                                           const TRect& imageRect, TPoint imageOffset, uint32_t stateFlags)>;

class TTXCustomItem : public TTBCustomItem, public ITXPopupParent {
public:
    explicit TTXCustomItem(TComponent* owner = nullptr);
    ~TTXCustomItem() override;
    std::string ClassName() const override { return "TTXCustomItem"; }

    // Applied to the view's font when the item is measured and painted; a change re-measures.
    TFontSettings& FontSettings() const { return *fontSettings_; }
    void SetFontSettings(const TFontSettings& value) { fontSettings_->Assign(value); }
    TTXItemLayout Layout() const { return layout_; }
    void SetLayout(TTXItemLayout v);
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int v);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int v);
    // The popup selects its first item when it opens, however it was opened.
    bool AlwaysSelectFirst() const { return alwaysSelectFirst_; }
    void SetAlwaysSelectFirst(bool v) { alwaysSelectFirst_ = v; }
    // The submenu opens as a tool-box popup (items laid out like a toolbar).
    bool ToolBoxPopup() const override { return toolBoxPopup_; }
    void SetToolBoxPopup(bool v) { toolBoxPopup_ = v; }
    // Stretched across its toolbar line (an item-style bit).
    bool Stretch() const { return (ItemStyle() & tbisStretch) != 0; }
    void SetStretch(bool v);

    TAdjustFontEvent OnAdjustFont;
    TDrawImageEvent OnDrawImage;

    // The popup selects its first item when AlwaysSelectFirst is set.
    std::unique_ptr<TTBPopupWindow> CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, TPoint popupPoint,
                                                TTBPopupAlignment alignment, bool selectFirstItem,
                                                bool positionAsSubmenu) override;
    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;
    // With the theme's popups-touch-their-parent metric, the popup and this item share the edge
    // line where they meet (TXItemRules.h).
    void GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) override;
    // Themed popups (TXPopup.h).
    const TTBPopupWindowClass& GetPopupWindowClass() override { return TXPopupWindowClass(); }

private:
    std::unique_ptr<TFontSettings> fontSettings_;
    TTXItemLayout layout_ = txlAuto;
    int minHeight_ = 0;
    int minWidth_ = 0;
    bool alwaysSelectFirst_ = false;
    bool toolBoxPopup_ = false;
};

// A command item.
class TTXItem : public TTXCustomItem {
public:
    using TTXCustomItem::TTXCustomItem;
    std::string ClassName() const override { return "TTXItem"; }
};

// An item with a submenu; with DropdownCombo a split button (a button part that runs the item and
// an arrow part that opens the submenu).
class TTXSubmenuItem : public TTXCustomItem {
public:
    explicit TTXSubmenuItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTXSubmenuItem"; }
    bool DropdownCombo() const { return (ItemStyle() & tbisCombo) != 0; }
    void SetDropdownCombo(bool v);
};

// A separator whose size the theme gives (Size -1) or the item fixes.
class TTXSeparatorItem : public TTBSeparatorItem {
public:
    explicit TTXSeparatorItem(TComponent* owner = nullptr) : TTBSeparatorItem(owner) {}
    std::string ClassName() const override { return "TTXSeparatorItem"; }
    // -1: the theme's separator size; values below -1 are stored as -1; 0 draws nothing.
    int Size() const { return size_; }
    void SetSize(int v);
    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;

private:
    int size_ = -1;
};

}  // namespace mosaro
