// The painting of the themed item viewers: everything is asked of the current theme, in a fixed order.
// Toolbar style: the button (a split item in two parts), its drop-down arrow, the image, the
// caption. Menu style: the menu item, the image or the check glyph, the caption and shortcut.
#include "themes/win32/TXItemPaint.h"

#include "themes/TXItemViewer.h"
#include "themes/TXNexus.h"
#include "themes/win32/TXPainterWin.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// Keeps an '&' in shortcut text from being taken as an accelerator prefix.
constexpr uint32_t kFormatNoPrefix = DT_NOPREFIX;

// Sets the text colour, then lets DoPaintCaption draw the caption itself. The theme draws only
// when PaintDefault is still true afterwards.
void PaintText(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
               const TTXFont& font, const std::string& text, uint32_t format, bool rotated) {
    TTXTheme& theme = CurrentTheme();
    canvas.SetTextColor(TXColorRef(TTXItemViewer::TextColor(theme, info, font)));
    bool paintDefault = true;
    viewer.DoPaintCaption(canvas, rect, paintDefault);
    if (paintDefault) theme.PaintCaption(canvas, rect, info, text, format, rotated);
}

void PaintToolbarStyle(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& rect, TTXItemInfo& info,
                       const TTXFont& font) {
    TTXTheme& theme = CurrentTheme();
    TTBCustomItem& item = viewer.Item();
    const uint16_t style = item.ItemStyle();
    // A combo is a submenu with tbisCombo. A separate arrow needs a non-combo submenu and the
    // tboDropdownArrow option.
    const bool submenu = (style & tbisSubmenu) != 0;
    const bool combo = submenu && (style & tbisCombo);
    const bool arrow = submenu && !combo && (item.EffectiveOptions() & tboDropdownArrow);
    const TTXCaptionSize caption = viewer.MeasureCaption(font.Spec);

    TTXToolbarItemGeometry g;
    g.Rect = rect;
    theme.GetMargins(viewer.GetItemType(), g.Margins);
    g.Layout = viewer.ResolvedLayout();
    g.Vertical = viewer.View().Orientation() == voVertical;
    g.Rotated = viewer.CaptionRotated();
    g.ImageShown = info.ImageShown;
    g.Image = {info.ImageWidth, info.ImageHeight};
    g.ImageExtraPixel = viewer.ImageExtraPixel;
    g.CaptionShown = viewer.CaptionShown();
    g.Caption = caption.Size;
    g.Combo = combo;
    g.Arrow = arrow;
    // Metrics are read only for the parts that exist; ToolbarItemParts then splits the rect into
    // button, arrow, image and caption.
    if (combo) g.SplitWidth = theme.GetIntegerMetrics(tmSplitDropDownWidth);
    if (arrow) {
        g.ArrowWidth = theme.GetIntegerMetrics(tmDropDownArrowWidth);
        g.ArrowMargin = theme.GetIntegerMetrics(tmDropDownArrowMargin);
    }
    const TTXToolbarItemParts parts = ToolbarItemParts(g);

    if (combo) {
        // the button part is pushed by the mouse; the arrow part while the submenu is open
        const TTXItemInfo saved = info;
        info.ComboPart = 2;
        info.Pushed = saved.Pushed && !saved.IsPopupParent;
        theme.PaintButton(canvas, parts.Button, info);
        info.ComboPart = 3;
        info.Pushed = saved.IsPopupParent;
        info.Checked = false;
        theme.PaintButton(canvas, parts.SplitArrow, info);
        info = saved;
    } else {
        info.ComboPart = arrow ? 1 : 0;
        // A non-combo button covers the whole rect, and its arrow is drawn over it.
        theme.PaintButton(canvas, rect, info);
        if (arrow) theme.PaintDropDownArrow(canvas, parts.Arrow, info);
    }
    if (info.ImageShown) viewer.DrawItemImage(canvas, parts.Image, info);
    if (g.CaptionShown)
        PaintText(viewer, canvas, parts.Caption, info, font, viewer.GetCaptionText(),
                  viewer.CaptionFormat(caption.Format), g.Rotated);
}

void PaintMenuStyle(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& rect, TTXItemInfo& info,
                    const TTXFont& font) {
    TTXTheme& theme = CurrentTheme();
    // The menu item is painted first, and the image, caption and shortcut go on top.
    theme.PaintMenuItem(canvas, rect, info);

    TTBCustomItem& item = viewer.Item();
    const std::string shortCut = item.GetShortCutText();
    TTXMenuItemGeometry g;
    g.Rect = rect;
    theme.GetMargins(viewer.GetItemType(), g.Margins);
    g.PopupMargin = info.PopupMargin;
    g.ImageTextSpace = theme.GetIntegerMetrics(tmMenuImageTextSpace);
    g.LeftCaptionMargin = theme.GetIntegerMetrics(tmMenuLeftCaptionMargin);
    g.RightCaptionMargin = theme.GetIntegerMetrics(tmMenuRightCaptionMargin);
    if (info.ImageShown) g.Image = {info.ImageWidth, info.ImageHeight};
    // The shortcut is measured in the item's font so MenuItemParts reserves its column.
    if (!shortCut.empty()) g.ShortCutWidth = TBTextMeasure().TextWidth(font.Spec, shortCut);
    const TTXMenuItemParts parts = MenuItemParts(g);

    if (info.ImageShown) {
        viewer.DrawItemImage(canvas, parts.Image, info);
    } else if (info.Checked) {
        if (item.RadioItem()) info.ItemOptions |= ioRadioItem;
        theme.PaintCheckGlyph(canvas, parts.ImageColumn, info);
    }
    const TTXCaptionSize caption = viewer.MeasureCaption(font.Spec);
    PaintText(viewer, canvas, parts.Caption, info, font, viewer.GetCaptionText(), viewer.CaptionFormat(caption.Format),
              false);
    if (!shortCut.empty())
        PaintText(viewer, canvas, parts.ShortCut, info, font, shortCut,
                  viewer.CaptionFormat(caption.Format) | kFormatNoPrefix, false);
}

}  // namespace

// Sets the font and text colour once before the style-specific painting. Info is passed on mutable
// because the helpers change it.
void TWindowsTXPainter::PaintItem(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                                  bool isSelected, bool isPushed, bool useDisabledShadow) {
    TTXTheme* current = CurrentThemeOrNull();
    if (!current) {
        // before the themes start (or after they stop) the framework paints
        viewer.TTBItemViewer::Paint(canvas, clientAreaRect, isSelected, isPushed, useDisabledShadow);
        return;
    }
    TTXTheme& theme = *current;
    TTXItemInfo info = viewer.ItemInfo(isSelected, isPushed);
    const TTXFont font = viewer.ItemFont(viewer.View().GetFont(), GetItemStateFlags(info));
    canvas.SetFont(font.Spec);
    canvas.SetTextColor(TXColorRef(TTXItemViewer::TextColor(theme, info, font)));
    if (viewer.IsToolbarStyle()) {
        PaintToolbarStyle(viewer, canvas, clientAreaRect, info, font);
    } else {
        PaintMenuStyle(viewer, canvas, clientAreaRect, info, font);
    }
}

void TWindowsTXPainter::DrawItemImage(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& imageRect,
                                      const TTXItemInfo& itemInfo) {
    TTXTheme& theme = CurrentTheme();
    const ITBImageList* images = viewer.GetImageList();
    const int index = viewer.Item().ImageIndex();
    // The theme paints only a valid index. The OnDrawImage handler runs afterwards even without
    // images, given the theme's image offset.
    if (images && index >= 0 && index < images->Count()) theme.PaintImage(canvas, imageRect, itemInfo, images, index);
    auto* themed = dynamic_cast<TTXCustomItem*>(&viewer.Item());
    if (!themed || !themed->OnDrawImage) return;
    TPoint offset;
    theme.GetImageOffset(canvas, itemInfo, images, offset);
    const TDrawImageEvent handler = themed->OnDrawImage;
    handler(themed, &viewer, canvas, imageRect, offset, GetItemStateFlags(itemInfo));
}

void TWindowsTXPainter::PaintSeparator(TTXSeparatorItemViewer& viewer, TTBCanvas& canvas,
                                       const TRect& clientAreaRect, bool isSelected, bool isPushed,
                                       bool useDisabledShadow) {
    TTXTheme* theme = CurrentThemeOrNull();
    if (!theme) {
        viewer.TTBSeparatorItemViewer::Paint(canvas, clientAreaRect, isSelected, isPushed, useDisabledShadow);
        return;
    }
    theme->PaintSeparator(canvas, clientAreaRect, viewer.ItemInfo(isSelected), viewer.IsHorizontal(),
                          viewer.IsIndented());
}

// Does nothing without a theme. The item info is built from the flags and the image size, which is
// zero without a list.
void TXDrawItemImage(TTBCanvas& canvas, const TRect& rect, const ITBImageList* images, int index, uint32_t flags) {
    TTXTheme* theme = CurrentThemeOrNull();
    if (!theme) return;
    const TSize size = images ? TSize{images->Width(), images->Height()} : TSize{};
    theme->PaintImage(canvas, rect, ImageRoutineItemInfo(flags, size), images, index);
}

// Copies the font's fields, lets Settings change them, and creates a new font that the caller owns
// through TGdiFont. Color gets the settings' colour. A null or unreadable font returns an empty
// font and leaves Color unchanged.
TGdiFont TXAdjustedFont(HFONT font, const TFontSettings& settings, TColor& color) {
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return TGdiFont();
    TTXLogFontFields fields;
    fields.Height = lf.lfHeight;
    fields.Weight = lf.lfWeight;
    fields.Italic = lf.lfItalic != 0;
    fields.Underline = lf.lfUnderline != 0;
    fields.StrikeOut = lf.lfStrikeOut != 0;
    // strnlen bounded by LF_FACESIZE stops at the buffer's end even without a terminator.
    fields.FaceName.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    color = settings.Apply(fields);
    lf.lfHeight = fields.Height;
    lf.lfWeight = fields.Weight;
    lf.lfItalic = fields.Italic ? 1 : 0;
    lf.lfUnderline = fields.Underline ? 1 : 0;
    lf.lfStrikeOut = fields.StrikeOut ? 1 : 0;
    // Keeps at most LF_FACESIZE - 1 characters so the terminator fits; with LF_FACESIZE 32, that
    // is 31.
    const std::size_t n = std::min<std::size_t>(fields.FaceName.size(), LF_FACESIZE - 1);
    fields.FaceName.copy(lf.lfFaceName, n);
    lf.lfFaceName[n] = '\0';
    return TGdiFont(CreateFontIndirectA(&lf));
}

}  // namespace mosaro
