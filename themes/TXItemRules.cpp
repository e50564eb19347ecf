/*
 * Geometry and state rules the themed items are measured and painted by. They cover state flags to
 * and from item info, layout choice, the popup image column's width, and where a toolbar or menu
 * item's image, caption, arrows and shortcut go. They also cover the one-pixel adjustments that
 * let a popup share an edge with its parent item. They take plain records and return rectangles or
 * flags, touching no windows. PlacePopupTouchingParent wraps a placement between
 * AdjustPopupPositionBefore and AdjustPopupPositionAfter, which work as a pair.
 */
#include "themes/TXItemRules.h"

#include <algorithm>

namespace mosaro {

namespace {

constexpr int kDefaultImageSide = 16;
constexpr int kArrowGap = 2;  // between an image and the drop-down arrow beside it

TRect Deflate(const TRect& r, const TTXMargins& m) {
    return {r.Left + m.LeftWidth, r.Top + m.TopHeight, r.Right - m.RightWidth, r.Bottom - m.BottomHeight};
}

// A W x H rectangle centred in R.
TRect CentreIn(const TRect& r, int w, int h) {
    // Integer division leaves an odd pixel on the right or bottom: 16 centred in 19 starts one
    // pixel in.
    const int left = r.Left + (r.Width() - w) / 2, top = r.Top + (r.Height() - h) / 2;
    return {left, top, left + w, top + h};
}

}  // namespace

uint32_t GetItemStateFlags(const TTXItemInfo& info) {
    uint32_t flags = 0;
    if (!info.Enabled) flags |= isfDisabled;
    // Only mouse hover counts as hot; any other HoverKind leaves isfHot clear.
    if (info.HoverKind == hkMouse) flags |= isfHot;
    if (info.Pushed) flags |= isfPushed;
    if (info.Checked) flags |= isfChecked;
    return flags;
}

TTXItemLayout ResolveLayout(TTXItemLayout layout, bool imageAboveCaption, bool verticalView) {
    if (layout != txlAuto) return layout;
    return imageAboveCaption || verticalView ? txlGlyphTop : txlGlyphLeft;
}

int PopupMarginWidth(TSize image, int textHeight, const TTXMargins& menuMargins) {
    // An image with a zero or negative side is measured as 16 by 16.
    if (image.cx < 1 || image.cy < 1) image = {kDefaultImageSide, kDefaultImageSide};
    const int m = menuMargins.LeftWidth + menuMargins.RightWidth;
    // the divisor stays positive even with margins that eat the image
    const int divisor = std::max(1, image.cy + m);
    // Scales the margined image width by the taller of text and image. Example: a 16x16 image,
    // text height 20 and margins 2 + 2 give (16 + 4) x max(24, 20) / 20 = 24.
    return (image.cx + m) * std::max(textHeight + m, image.cy + m) / divisor;
}

TTXToolbarItemParts ToolbarItemParts(const TTXToolbarItemGeometry& g) {
    TTXToolbarItemParts parts;
    const TRect& r = g.Rect;
    parts.Button = r;
    // A split button loses SplitWidth on the right to its arrow part, and all later layout works
    // in the button part only.
    if (g.Combo) {
        parts.Button.Right = r.Right - g.SplitWidth;
        parts.SplitArrow = {parts.Button.Right, r.Top, r.Right, r.Bottom};
    }
    TRect content = Deflate(parts.Button, g.Margins);

    const bool image = g.ImageShown && g.Image.cx > 0 && g.Image.cy > 0;
    const bool glyphTop = g.Layout == txlGlyphTop;
    // a drop-down arrow beside the image (glyph on top, text not rotated) or at the item's end
    const bool arrowBesideImage = g.Arrow && glyphTop && image && !g.Rotated;
    if (g.Arrow && !arrowBesideImage) {
        if (g.Vertical) {
            // The arrow spans the full width at the bottom, ArrowMargin above the edge; content is
            // cut back so nothing overlaps it.
            parts.Arrow = {r.Left, r.Bottom - g.ArrowMargin - g.ArrowWidth, r.Right, r.Bottom - g.ArrowMargin};
            content.Bottom = std::min(content.Bottom, parts.Arrow.Top);
        } else {
            parts.Arrow = {r.Right - g.ArrowMargin - g.ArrowWidth, r.Top, r.Right - g.ArrowMargin, r.Bottom};
            content.Right = std::min(content.Right, parts.Arrow.Left);
        }
    }

    const TSize caption = g.CaptionShown ? g.Caption : TSize{};
    if (glyphTop) {
        // the image (with an arrow beside it) above the caption, the pair centred
        int blockHeight = image ? g.Image.cy : 0;
        int rowWidth = image ? g.Image.cx : 0;
        if (arrowBesideImage) {
            if (g.Vertical) {
                // In a vertical view the arrow sits under the image and adds height, otherwise
                // beside it and adds width.
                blockHeight += kArrowGap + g.ArrowWidth;
            } else {
                rowWidth += kArrowGap + g.ArrowWidth;
            }
        }
        const int total = blockHeight + caption.cy;
        // Example: content 40 high, image 16, caption 13: top = Top + (40 - 29) / 2 = Top + 5.
        int top = content.Top + (content.Height() - total) / 2;
        if (image) {
            const int left = content.Left + (content.Width() - rowWidth) / 2;
            parts.Image = {left, top, left + g.Image.cx, top + g.Image.cy};
            if (arrowBesideImage) {
                parts.Arrow = g.Vertical ? TRect{left, parts.Image.Bottom + kArrowGap, left + g.Image.cx,
                                                 parts.Image.Bottom + kArrowGap + g.ArrowWidth}
                                         : TRect{parts.Image.Right + kArrowGap, top,
                                                 parts.Image.Right + kArrowGap + g.ArrowWidth, parts.Image.Bottom};
            }
            top += blockHeight;
        }
        if (g.CaptionShown) {
            const int left = content.Left + (content.Width() - caption.cx) / 2;
            parts.Caption = {left, top, left + caption.cx, top + caption.cy};
        }
        return parts;
    }
    // the image left of the caption, the pair centred
    const int imageWidth = image ? g.Image.cx + (g.ImageExtraPixel ? 1 : 0) : 0;
    // Example: content 100 wide, image 16, caption 50: the image starts at Left + 17 and the
    // caption at Left + 33.
    const int left = content.Left + (content.Width() - imageWidth - caption.cx) / 2;
    if (image) {
        const int top = content.Top + (content.Height() - g.Image.cy) / 2;
        parts.Image = {left, top, left + g.Image.cx, top + g.Image.cy};
    }
    if (g.CaptionShown) {
        const int top = content.Top + (content.Height() - caption.cy) / 2;
        parts.Caption = {left + imageWidth, top, left + imageWidth + caption.cx, top + caption.cy};
    }
    return parts;
}

TTXMenuItemParts MenuItemParts(const TTXMenuItemGeometry& g) {
    TTXMenuItemParts parts;
    const TRect inner = Deflate(g.Rect, g.Margins);
    // the submenu arrow's room at the right end is as wide as the item is high
    const int arrowRoom = g.Rect.Height();
    parts.ImageColumn = {inner.Left, inner.Top, inner.Left + g.PopupMargin, inner.Bottom};
    if (g.Image.cx > 0 && g.Image.cy > 0) parts.Image = CentreIn(parts.ImageColumn, g.Image.cx, g.Image.cy);
    int captionRight = inner.Right - arrowRoom;
    if (g.ShortCutWidth > 0) {
        parts.ShortCut = {captionRight - g.ShortCutWidth, inner.Top, captionRight, inner.Bottom};
        captionRight = parts.ShortCut.Left;
    }
    const int captionLeft = inner.Left + g.ImageTextSpace + g.PopupMargin + g.LeftCaptionMargin;
    // The max keeps the caption from inverting when shortcut, arrow room and margins leave no
    // width.
    parts.Caption = {captionLeft, inner.Top, std::max(captionLeft, captionRight - g.RightCaptionMargin), inner.Bottom};
    return parts;
}

TTXItemInfo ImageRoutineItemInfo(uint32_t flags, TSize image) {
    TTXItemInfo info{};
    // Bits 0x0F00 pick the view type: 0x100 panel, 0x200 status bar, anything else a toolbar with
    // toolbar style.
    switch (flags & 0x0F00) {
        case 0x100:
            info.ViewType = vtPanelClass;
            break;
        case 0x200:
            info.ViewType = vtStatusBarClass;
            break;
        default:
            info.ViewType = vtToolbarClass;
            info.ItemOptions = ioToolbarStyle;
            break;
    }
    // The low bits read back the isf flags that GetItemStateFlags writes, with hot becoming mouse
    // hover.
    info.Enabled = !(flags & isfDisabled);
    info.HoverKind = (flags & isfHot) ? hkMouse : hkNone;
    info.Pushed = (flags & isfPushed) != 0;
    info.Checked = (flags & isfChecked) != 0;
    info.ImageShown = image.cx > 0 && image.cy > 0;
    if (info.ImageShown) {
        info.ImageWidth = image.cx;
        info.ImageHeight = image.cy;
    }
    return info;
}

void AdjustPopupPositionBefore(TTBPopupPositionRec& rec) {
    // A submenu absorbs its non-client offset into the position and keeps its size.
    if (rec.PositionAsSubmenu) {
        rec.X += rec.NCSizeX;
        rec.Y += rec.NCSizeY;
        rec.NCSizeX = rec.NCSizeY = 0;
        return;
    }
    rec.NCSizeX = rec.NCSizeY = 0;
    TRect& item = rec.ParentItemRect;
    // The parent rectangle becomes inclusive, and a popup starting just past its edge moves back
    // one pixel so the two share that line.
    --item.Right;
    --item.Bottom;
    if (rec.X == item.Right + 1) --rec.X;
    // Example: item Left 100, popup X 20 and Width 80: 20 + 80 <= 100, so X becomes 21.
    if (rec.X + rec.Width <= item.Left) ++rec.X;
    if (rec.Y == item.Bottom + 1) --rec.Y;
    if (rec.Y + rec.Height <= item.Top) ++rec.Y;
    // Placement runs on the size one pixel smaller; AdjustPopupPositionAfter restores it.
    --rec.Width;
    --rec.Height;
}

void AdjustPopupPositionAfter(TTBPopupPositionRec& rec) {
    if (rec.PositionAsSubmenu) return;
    ++rec.Width;
    ++rec.Height;
}

// Popups opened from list popups play no sound.
bool PopupPlaysSound(TTXViewType parentViewType) { return !IsViewType(parentViewType, vtListPopup); }

void PlacePopupTouchingParent(TTBPopupPositionRec& rec, bool touchParent, TTXViewType parentViewType,
                              const std::function<void(TTBPopupPositionRec&)>& place) {
    // Without the touching metric the placement runs unchanged and PlaySound keeps its value.
    if (!touchParent) {
        place(rec);
        return;
    }
    AdjustPopupPositionBefore(rec);
    place(rec);
    AdjustPopupPositionAfter(rec);
    rec.PlaySound = PopupPlaysSound(parentViewType);
}

}  // namespace mosaro
