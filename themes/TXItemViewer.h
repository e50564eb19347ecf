// The themed item viewers: TTXItemViewer shows a themed item, TTXSeparatorItemViewer a themed
// separator. They measure an item from the current theme's
// metrics and margins and paint it by asking the theme, in a fixed order, for its button or menu
// item face, its drop-down arrow, image, check glyph and caption; they draw nothing themselves.
//
// The painting (Paint, DrawItemImage) is handed to the painter seam (TXPainter.h); headless
// nothing is painted. While no theme is current (before the themes start), the framework's own
// sizes and painting serve.
#pragma once

#include <cstdint>
#include <string>

#include "themes/TXFontSettings.h"
#include "themes/TXItem.h"
#include "themes/TXItemRules.h"
#include "themes/TXTheme.h"
#include "toolbars/TBView.h"

namespace mosaro {

// The view type of View as the theme should see it: what its themed window answers; for a window
// that is not themed, what the view is (chevron popup, popup menu, menu bar or toolbar).
TTXViewType ItemViewType(TTBView& view);
// The width of the image column of the popup Viewer is in: its image size (16 x 16 without
// images) grown with the view's font, plus the theme's menu-item margins.
int GetPopupMargin(const TTBItemViewer& viewer);

class TTXItemViewer : public TTBItemViewer {
public:
    TTXItemViewer(TTBView& view, TTBCustomItem& item, int groupLevel);

    static const TTBItemViewerClass Class;

    // An image left of the caption gets one more pixel of width (set by the constructor).
    bool ImageExtraPixel = true;

    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    // 58 (drop-down grid button) for a tool-box submenu item; otherwise the framework's role.
    int GetAccRole() const override;
    bool IsToolbarSize() const override;
    // A split item's button part ends metric 10 (toolbar style) or a menu tick's width before its
    // right edge; a plain submenu item has none.
    bool IsPtInButtonPart(int x, int y) const override;
    // The framework's reaction; an enabled item released over its button part while the mouse is
    // over it is then executed, once (unless the framework's reaction already executed it).
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    // In tool-box popups items are laid out and painted like toolbar buttons.
    bool IsToolbarStyle() const override;

    // --- New operations ----------------------------------------------------------------------
    // Called before each caption (and shortcut text) is painted; clearing PaintDefault keeps the
    // theme from painting it. Nothing here.
    virtual void DoPaintCaption(TTBCanvas& canvas, const TRect& rect, bool& paintDefault) {}
    // 1 in toolbar style, 2 in menus: the theme's margin kind of the item.
    virtual int GetItemType() const { return IsToolbarStyle() ? midToolbarButton : midMenuItem; }
    // Paints the image in ImageRect through the theme, then raises the item's OnDrawImage.
    virtual void DrawItemImage(TTBCanvas& canvas, const TRect& imageRect, const TTXItemInfo& itemInfo);
    // Bold for a default item, then the item's font settings, then its OnAdjustFont.
    virtual void DoAdjustFont(TTXFont& font, uint32_t stateFlags);
    // Whether the item's image is shown at all (an image index and the display mode).
    virtual bool IsImageShown() const;

    // --- What measuring and painting share -----------------------------------------------------
    // The item record of the item in its current state (cleared, then filled).
    TTXItemInfo ItemInfo(bool isSelected, bool isPushed) const;
    // The size of the viewer's images, 0 x 0 when there is no list or a side is below 1.
    TSize ImageSize() const;
    // The width of the image column of the popup the item is in.
    int PopupMargin() const;
    // The glyph layout, txlAuto resolved.
    TTXItemLayout ResolvedLayout() const;
    // The caption is drawn top to bottom (a toolbar-style item in a vertical view, automatic layout).
    bool CaptionRotated() const;
    // The font the item is measured and painted with.
    TTXFont ItemFont(const TTBFontSpec& viewFont, uint32_t stateFlags);
    // The caption's measured size (rotated: font height wide) and its DrawText format.
    TTXCaptionSize MeasureCaption(const TTBFontSpec& font) const;
    // The format flags with the hide-prefix flag when accelerators are hidden.
    uint32_t CaptionFormat(uint32_t measured) const;

    // The caption colour: the theme's, or, for an enabled item, the colour its font settings set.
    static TColor TextColor(TTXTheme& theme, const TTXItemInfo& info, const TTXFont& font);
};

class TTXSeparatorItemViewer : public TTBSeparatorItemViewer {
public:
    using TTBSeparatorItemViewer::TTBSeparatorItemViewer;

    static const TTBItemViewerClass Class;

    // Size -1 asks the theme (metric 50 in toolbar style, 35 in menus; a negative answer leaves
    // the framework's size); a fixed Size is the height in menus, the width and height otherwise.
    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    bool IsToolbarSize() const override;
    // Nothing for Size 0; otherwise the theme's separator.
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool IsToolbarStyle() const override;

    // The item record of the separator; Selected is handed as Pushed.
    TTXItemInfo ItemInfo(bool isSelected) const;
    // The line lies across the view: in menus, across a vertical toolbar, or (turned) as a line
    // separator of a horizontal one.
    bool IsHorizontal() const;
    // Shortened at both ends, except for a line separator in a chevron popup.
    bool IsIndented() const;

private:
    // The item's Size (-1 for a separator item that is not themed).
    int Size() const;
};

}  // namespace mosaro
