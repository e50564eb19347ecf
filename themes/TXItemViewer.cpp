// TTXItemViewer and TTXSeparatorItemViewer: item records, sizes, roles and the mouse.
#include "themes/TXItemViewer.h"

#include <algorithm>
#include <vector>

#include "themes/TXContainer.h"
#include "themes/TXExtItems.h"
#include "themes/TXNexus.h"
#include "themes/TXPainter.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// Handed to the Class records below as the way to create a viewer of this kind for a view, an item
// and its group level.
std::unique_ptr<TTBItemViewer> NewItemViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTXItemViewer>(view, item, groupLevel);
}
std::unique_ptr<TTBItemViewer> NewSeparatorViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTXSeparatorItemViewer>(view, item, groupLevel);
}

// Toolbar-style sizing constants used by CalcSize; the caption space is added along the caption's
// length, so it goes to the height when the caption is rotated.
constexpr int kToolbarBase = 6;          // an empty toolbar-style item is 6 x 6
constexpr int kCaptionSpace = 4;         // more along a caption's length
constexpr int kGlyphTopExtra = 7;        // an image on top is this much narrower than the item
constexpr int kGlyphLeftExtra = 6;       // an image on the left is this much lower than the item
constexpr int kArrowBesideImageGap = 2;  // between an image and a drop-down arrow beside it
constexpr int kMenuMinImageSide = 16;    // a menu item is at least this high without images
constexpr int kShortCutGapLess = 6;      // the shortcut text's gap is the item height less this
constexpr int kAccRoleDropDownGrid = 58;

// The lines of a caption that is not drawn on one line.
std::vector<std::string> CaptionLines(const std::string& text) {
    // Carriage returns are dropped, so "a\r\nb" and "a\nb" both give {"a", "b"}. The last line is
    // pushed after the loop, so an empty text gives one empty line and a trailing line feed gives
    // a final empty line.
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// Goes through ItemViewType, so a themed window's own answer decides before the view's kind is
// looked at.
bool IsToolboxPopup(TTBView& view) { return IsViewType(ItemViewType(view), vtToolboxPopup); }

}  // namespace

TTXViewType ItemViewType(TTBView& view) {
    // The checks run in this order: a nonzero answer from the themed window wins, and a view with
    // a chevron parent reports vtChevronPopup even if it is also a popup.
    if (const TTXViewType answered = GetViewType(&view)) return answered;
    if (view.ChevronParentView()) return vtChevronPopup;
    if (view.IsPopup()) return vtPopupMenu;
    return (view.Style & vsMenuBar) ? vtMenuBar : vtToolbar;
}

int GetPopupMargin(const TTBItemViewer& viewer) {
    TSize image;
    // Without an image list, image stays default-constructed and PopupMarginWidth applies its rule
    // for sides below 1; without a current theme the margins stay default too.
    if (const ITBImageList* images = viewer.GetImageList()) image = {images->Width(), images->Height()};
    const TTBTextMetrics tm = TBTextMeasure().Metrics(viewer.View().GetFont());
    TTXMargins margins;
    if (TTXTheme* theme = CurrentThemeOrNull()) theme->GetMargins(midMenuItem, margins);
    return PopupMarginWidth(image, tm.Height + tm.ExternalLeading, margins);
}

// --- TTXItemViewer -------------------------------------------------------------------------------

const TTBItemViewerClass TTXItemViewer::Class{"TTXItemViewer", &NewItemViewer};
const TTBItemViewerClass TTXSeparatorItemViewer::Class{"TTXSeparatorItemViewer", &NewSeparatorViewer};

TTXItemViewer::TTXItemViewer(TTBView& view, TTBCustomItem& item, int groupLevel)
    : TTBItemViewer(view, item, groupLevel) {}

bool TTXItemViewer::IsToolbarStyle() const { return TTBItemViewer::IsToolbarStyle() || IsToolboxPopup(*view_); }

bool TTXItemViewer::IsToolbarSize() const { return TTBItemViewer::IsToolbarSize() || IsToolboxPopup(*view_); }

bool TTXItemViewer::IsImageShown() const {
    // A negative image index hides the image in every display mode; nbdmTextOnlyInMenus shows it
    // only in toolbar style, and any mode not listed counts as hidden.
    if (item_->ImageIndex() < 0) return false;
    switch (item_->DisplayMode()) {
        case nbdmDefault:
        case nbdmImageAndText:
            return true;
        case nbdmTextOnlyInMenus:
            return IsToolbarStyle();
        case nbdmTextOnly:
            return false;
    }
    return false;
}

TSize TTXItemViewer::ImageSize() const {
    const ITBImageList* images = GetImageList();
    if (!images || images->Width() < 1 || images->Height() < 1) return {};
    return {images->Width(), images->Height()};
}

int TTXItemViewer::PopupMargin() const { return GetPopupMargin(*this); }

TTXItemLayout TTXItemViewer::ResolvedLayout() const {
    const auto* themed = dynamic_cast<const TTXCustomItem*>(item_);
    // An item that is not themed resolves as txlAuto, so only the image-above-caption option and
    // the view's orientation decide its layout.
    return ResolveLayout(themed ? themed->Layout() : txlAuto,
                         (item_->EffectiveOptions() & tboImageAboveCaption) != 0,
                         view_->Orientation() == voVertical);
}

bool TTXItemViewer::CaptionRotated() const {
    const auto* themed = dynamic_cast<const TTXCustomItem*>(item_);
    // Only automatic layout rotates; a themed item with an explicit layout keeps its caption
    // horizontal even in a vertical view.
    return IsToolbarStyle() && IsRotated() && (!themed || themed->Layout() == txlAuto);
}

TTXItemInfo TTXItemViewer::ItemInfo(bool isSelected, bool isPushed) const {
    TTXItemInfo info{};
    info.ViewType = ItemViewType(*view_);
    const uint16_t style = item_->ItemStyle();
    const bool toolbarStyle = IsToolbarStyle();
    if (toolbarStyle) info.ItemOptions |= ioToolbarStyle;
    if (style & tbisSubmenu) info.ItemOptions |= ioSubmenuItems;
    if (style & tbisCombo) info.ItemOptions |= ioCombo;
    if (ApplicationIsActive()) info.ItemOptions |= ioAppActive;
    // While the view is customizing, a disabled item is reported as enabled.
    info.Enabled = item_->Enabled() || view_->Customizing();
    // Selected and enabled gives a mouse hover; selected, disabled and not under the mouse gives a
    // keyboard hover; selected, disabled and under the mouse gives no hover at all.
    if (isSelected) {
        if (info.Enabled) {
            info.HoverKind = hkMouse;
        } else if (!view_->MouseOverSelected()) {
            info.HoverKind = hkKeyboard;
        }
    }
    info.Pushed = isPushed;
    info.Checked = item_->Checked();
    const TSize image = ImageSize();
    // An image counts as shown only when its list has a positive width, so ImageWidth and
    // ImageHeight stay zero otherwise.
    info.ImageShown = IsImageShown() && image.cx > 0;
    if (info.ImageShown) {
        info.ImageWidth = image.cx;
        info.ImageHeight = image.cy;
    }
    info.IsVertical = view_->Orientation() == voVertical;
    // True when the popup currently open from this view belongs to this viewer.
    info.IsPopupParent = view_->OpenViewer() == this;
    // Only menu-style records carry a popup margin; toolbar-style records leave it zero.
    if (!toolbarStyle) info.PopupMargin = PopupMargin();
    return info;
}

TColor TTXItemViewer::TextColor(TTXTheme& theme, const TTXItemInfo& info, const TTXFont& font) {
    // The font colour is used only for an enabled item whose font settings set one (ItemFont
    // starts at clNone); otherwise the theme picks the colour from the record.
    return info.Enabled && font.Color != clNone ? font.Color : theme.GetItemTextColor(info);
}

void TTXItemViewer::DoAdjustFont(TTXFont& font, uint32_t stateFlags) {
    // Bold is set first, so the font settings and the handler applied afterwards see it and may
    // change it.
    if (item_->EffectiveOptions() & tboDefault) font.Spec.Bold = true;
    // An edit item returns after its font settings, so OnAdjustFont is not raised for it.
    if (auto* edit = dynamic_cast<TTXEditItem*>(item_)) {
        // an edit item shown as a button (a vertical view) still wears its caption font
        edit->FontSettings().Apply(font);
        return;
    }
    auto* themed = dynamic_cast<TTXCustomItem*>(item_);
    if (!themed) return;
    themed->FontSettings().Apply(font);
    if (themed->OnAdjustFont) {
        const TAdjustFontEvent handler = themed->OnAdjustFont;
        handler(themed, this, font, stateFlags);
    }
}

TTXFont TTXItemViewer::ItemFont(const TTBFontSpec& viewFont, uint32_t stateFlags) {
    TTXFont font{viewFont, clNone};
    DoAdjustFont(font, stateFlags);
    return font;
}

TTXCaptionSize TTXItemViewer::MeasureCaption(const TTBFontSpec& font) const {
    const std::string text = StripAccelChars(GetCaptionText());
    const TTBTextMetrics tm = TBTextMeasure().Metrics(font);
    const bool rotated = CaptionRotated();
    if (rotated || !IsToolbarStyle()) {
        // a vertical caption is measured with the turned font it is drawn with
        const int length = rotated ? TBTextMeasure().RotatedTextWidth(font, text) : TBTextMeasure().TextWidth(font, text);
        // Rotated: e.g. font height 13 and text length 60 give 13 x 60, centred on one line; a
        // menu caption gives 60 x 13, vertically centred on one line.
        if (rotated) return {{tm.Height, length}, kTXFormatSingleLine | kTXFormatCenter};
        return {{length, tm.Height}, kTXFormatSingleLine | kTXFormatVCenter};
    }
    // a toolbar caption may break at its line feeds
    int width = 0, lines = 0;
    // Each line is measured on its own: "Save\nAll" with widths 30 and 20 and font height 13 gives
    // 30 x 26. The format then has no single-line flag, so the line feeds break.
    for (const std::string& line : CaptionLines(text)) {
        width = std::max(width, TBTextMeasure().TextWidth(font, line));
        ++lines;
    }
    return {{width, lines * tm.Height}, kTXFormatCenter};
}

uint32_t TTXItemViewer::CaptionFormat(uint32_t measured) const {
    if (view_->HidesAccelerators()) measured |= kTXFormatHidePrefix;
    return measured;
}

void TTXItemViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    TTXTheme* current = CurrentThemeOrNull();
    // No current theme means the framework's own measuring.
    if (!current) {
        // before the themes start (or after they stop) the framework measures
        TTBItemViewer::CalcSize(measure, width, height);
        return;
    }
    TTXTheme& theme = *current;
    // The font is chosen with the state flags of an unselected, unpushed record.
    const TTXFont font = ItemFont(measure.Font(), GetItemStateFlags(ItemInfo(false, false)));
    const TTXCaptionSize caption = MeasureCaption(font.Spec);
    const TSize image = ImageSize();
    const bool imageShown = IsImageShown() && image.cx > 0;
    const uint16_t style = item_->ItemStyle();
    const bool vertical = view_->Orientation() == voVertical;

    if (IsToolbarStyle()) {
        const TTXItemLayout layout = ResolvedLayout();
        const bool rotated = CaptionRotated();
        // Example: caption 40 x 13 not rotated and a 16 x 16 image on the left with the extra
        // pixel: 6+40+4 = 50 by 6+13 = 19, then 50+16+1 = 67 by max(19, 16+6) = 22.
        width = height = kToolbarBase;
        if (CaptionShown()) {
            width += caption.Size.cx;
            height += caption.Size.cy;
            (rotated ? height : width) += kCaptionSpace;
        }
        if (imageShown) {
            if (layout == txlGlyphTop) {
                height += image.cy;
                width = std::max(width, image.cx + kGlyphTopExtra);
            } else {
                width += image.cx + (ImageExtraPixel ? 1 : 0);
                height = std::max(height, image.cy + kGlyphLeftExtra);
            }
        }
        if (style & tbisSubmenu) {
            if (style & tbisCombo) {
                // A split item adds the split width across the item whatever the view's
                // orientation.
                width += theme.GetIntegerMetrics(tmSplitDropDownWidth);
            } else if (item_->EffectiveOptions() & tboDropdownArrow) {
                const int arrow = theme.GetIntegerMetrics(tmDropDownArrowWidth);
                // With the image on top, the arrow sits beside the image and only raises the
                // minimum: arrow 8 and image 16 in a horizontal view make the width at least
                // 8+16+2+7 = 33.
                if (layout == txlGlyphTop && imageShown && !rotated) {
                    if (vertical) {
                        height = std::max(height, arrow + image.cy + kArrowBesideImageGap + kGlyphTopExtra);
                    } else {
                        width = std::max(width, arrow + image.cx + kArrowBesideImageGap + kGlyphTopExtra);
                    }
                } else {
                    (vertical ? height : width) += arrow;
                }
            }
        }
    } else {
        const TTBTextMetrics tm = TBTextMeasure().Metrics(font.Spec);
        width = caption.Size.cx;
        // The image height, or 16 without an image, is a floor: caption 13 plus leading 2 gives
        // 15, raised to 16.
        height = std::max(caption.Size.cy + tm.ExternalLeading, image.cy > 0 ? image.cy : kMenuMinImageSide);
        TTXMargins margins;
        theme.GetMargins(midMenuItem, margins);
        width += margins.LeftWidth + margins.RightWidth;
        height += margins.TopHeight + margins.BottomHeight;
        width += theme.GetIntegerMetrics(tmMenuImageTextSpace) + theme.GetIntegerMetrics(tmMenuLeftCaptionMargin) +
                 theme.GetIntegerMetrics(tmMenuRightCaptionMargin) + PopupMargin();
        const std::string shortCut = item_->GetShortCutText();
        // The shortcut's gap comes from the height that already includes the margins: height 20
        // gives the text width plus 14.
        if (!shortCut.empty()) width += TBTextMeasure().TextWidth(font.Spec, shortCut) + height - kShortCutGapLess;
        // The room for the submenu arrow is added for every menu item, whether it has a submenu or
        // not.
        width += height;  // the submenu arrow's room
    }
    // A themed item's minimum size applies in both styles, after everything else.
    if (const auto* themed = dynamic_cast<const TTXCustomItem*>(item_)) {
        width = std::max(width, themed->MinWidth());
        height = std::max(height, themed->MinHeight());
    }
}

int TTXItemViewer::GetAccRole() const {
    const auto* themed = dynamic_cast<const TTXCustomItem*>(item_);
    if (themed && themed->ToolBoxPopup() && (themed->ItemStyle() & tbisSubmenu)) return kAccRoleDropDownGrid;
    return TTBItemViewer::GetAccRole();
}

bool TTXItemViewer::IsPtInButtonPart(int x, int y) const {
    const uint16_t style = item_->ItemStyle();
    // Without the split style, a plain submenu item has no button part and any other item is all
    // button part.
    if (!(style & tbisCombo)) return !(style & tbisSubmenu);
    TTXTheme* theme = CurrentThemeOrNull();
    if (!theme) return TTBItemViewer::IsPtInButtonPart(x, y);
    const int arrow =
        IsToolbarStyle() ? theme->GetIntegerMetrics(tmSplitDropDownWidth) : TBSysSettings().MenuCheckWidth();
    // Example: a split item 40 wide with a split width of 12 has its button part where x < 28.
    return x < BoundsRect.Width() - arrow;
}

void TTXItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    TTBView& view = *view_;
    // The framework reacts first; the checks below then decide whether the item is executed here
    // as well.
    TTBItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
    if (!item_->Enabled()) return;
    if ((item_->ItemStyle() & tbisSubmenu) && !IsPtInButtonPart(x, y)) return;
    if (!view.MouseOverSelected()) return;
    // the framework's reaction may have executed the item already; a command runs once
    TTBView* root = view.RootView();
    // A click that ended the root view's modal state on this same item has already been handled,
    // so the item is not executed a second time.
    if (root->EndModalState() == emsClick && root->EndModalItem() == item_) return;
    Execute(true);
}

// --- TTXSeparatorItemViewer -----------------------------------------------------------------------

int TTXSeparatorItemViewer::Size() const {
    const auto* separator = dynamic_cast<const TTXSeparatorItem*>(item_);
    // -1 makes CalcSize ask the theme, as for a themed separator whose Size is -1.
    return separator ? separator->Size() : -1;
}

bool TTXSeparatorItemViewer::IsToolbarStyle() const {
    return TTBItemViewer::IsToolbarStyle() || IsToolboxPopup(*view_);
}

bool TTXSeparatorItemViewer::IsToolbarSize() const {
    return TTBItemViewer::IsToolbarSize() || IsToolboxPopup(*view_);
}

void TTXSeparatorItemViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    const bool toolbarStyle = IsToolbarStyle();
    const int size = Size();
    if (size < 0) {
        TTXTheme* theme = CurrentThemeOrNull();
        // Without a theme the answer is -1, so the framework's size is used.
        const int answer =
            theme ? theme->GetIntegerMetrics(toolbarStyle ? tmToolbarSeparatorSize : tmMenuSeparatorSize) : -1;
        if (answer < 0) {
            TTBSeparatorItemViewer::CalcSize(measure, width, height);
        } else {
            width = height = answer;
        }
        return;
    }
    // A fixed Size of 5 gives 5 x 5 in toolbar style and 0 x 5 in menus.
    width = toolbarStyle ? size : 0;
    height = size;
}

TTXItemInfo TTXSeparatorItemViewer::ItemInfo(bool isSelected) const {
    TTXItemInfo info{};
    info.ViewType = ItemViewType(*view_);
    const bool toolbarStyle = IsToolbarStyle();
    if (toolbarStyle) info.ItemOptions |= ioToolbarStyle;
    if (view_->Customizing()) info.ItemOptions |= ioDesigning;
    const auto* separator = dynamic_cast<const TTBSeparatorItem*>(item_);
    // A blank separator is reported as disabled; any other separator counts as enabled.
    info.Enabled = !(separator && separator->Blank());
    info.Pushed = isSelected;
    info.IsVertical = view_->Orientation() == voVertical;
    if (!toolbarStyle) info.PopupMargin = GetPopupMargin(*this);
    return info;
}

bool TTXSeparatorItemViewer::IsHorizontal() const {
    if (!IsToolbarStyle()) return true;
    // In a horizontal toolbar only a line separator lies horizontally; in a vertical toolbar only
    // a plain separator does.
    return (view_->Orientation() == voVertical) != IsLineSeparator;
}

bool TTXSeparatorItemViewer::IsIndented() const {
    return !(IsLineSeparator && IsViewType(ItemViewType(*view_), vtChevronPopup));
}

void TTXItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                          bool useDisabledShadow) {
    TXPainter().PaintItem(*this, canvas, clientAreaRect, isSelected, isPushed, useDisabledShadow);
}

void TTXItemViewer::DrawItemImage(TTBCanvas& canvas, const TRect& imageRect, const TTXItemInfo& itemInfo) {
    TXPainter().DrawItemImage(*this, canvas, imageRect, itemInfo);
}

void TTXSeparatorItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                                   bool useDisabledShadow) {
    // Only Size 0 suppresses painting; -1 and positive sizes reach the painter.
    if (Size() == 0) return;
    TXPainter().PaintSeparator(*this, canvas, clientAreaRect, isSelected, isPushed, useDisabledShadow);
}

}  // namespace mosaro
