// The decisions of the themed items and viewers that need neither a window nor a theme: the state
// flags of the item events, the resolved glyph layout, the width of a popup's image column, where
// the parts of an item lie inside its rectangle, the item record of the image routine, and the
// adjustment that makes a popup share its edge line with the item that opened it.
#pragma once

#include <cstdint>
#include <functional>

#include "classlib/Types.h"
#include "themes/TXItem.h"
#include "themes/TXThemeTypes.h"
#include "toolbars/TBPopup.h"

namespace mosaro {

// DrawText format flags the viewers hand to the theme's PaintCaption.
inline constexpr uint32_t kTXFormatCenter = 0x01;
inline constexpr uint32_t kTXFormatVCenter = 0x04;
inline constexpr uint32_t kTXFormatSingleLine = 0x20;
inline constexpr uint32_t kTXFormatHidePrefix = 0x100000;

// ItemOptions bit of a checked radio item, set before its dot is painted.
inline constexpr uint32_t ioRadioItem = 0x40;

// isfDisabled when not Enabled, isfHot for a mouse hover, isfPushed, isfChecked.
uint32_t GetItemStateFlags(const TTXItemInfo& info);

// txlAuto becomes txlGlyphTop with tboImageAboveCaption or in a vertical view, else txlGlyphLeft.
TTXItemLayout ResolveLayout(TTXItemLayout layout, bool imageAboveCaption, bool verticalView);

// The width of a popup's image column: Image (16 x 16 when either side is below 1) grown in
// proportion when the text (its height plus external leading) is taller than the image. M is the
// left plus right menu-item margin, added to both sides of the proportion.
int PopupMarginWidth(TSize image, int textHeight, const TTXMargins& menuMargins);

// A caption's measured size and the DrawText format it was measured with.
struct TTXCaptionSize {
    TSize Size;
    uint32_t Format = 0;
};

// Where the parts of a toolbar-style item lie. Every rectangle is in the item's coordinates;
// empty ones are absent.
struct TTXToolbarItemGeometry {
    TRect Rect;            // the item's client rectangle
    TTXMargins Margins;    // the theme's toolbar-button margins
    TTXItemLayout Layout = txlGlyphLeft;  // resolved
    bool Vertical = false;
    bool Rotated = false;
    bool ImageShown = false;
    TSize Image;
    bool ImageExtraPixel = false;  // an image left of the caption gets one more pixel
    bool CaptionShown = false;
    TSize Caption;  // as measured (a rotated caption is font height wide, text long)
    bool Combo = false;   // a split item
    bool Arrow = false;   // a drop-down arrow (not split)
    int SplitWidth = 0;   // metric 10
    int ArrowWidth = 0;   // metric 20
    int ArrowMargin = 0;  // metric 21
};
struct TTXToolbarItemParts {
    TRect Button;      // the face: the whole item, or the button part of a split item
    TRect SplitArrow;  // the arrow part of a split item
    TRect Arrow;       // the drop-down arrow strip
    TRect Image;
    TRect Caption;
};
TTXToolbarItemParts ToolbarItemParts(const TTXToolbarItemGeometry& g);

// Where the parts of a menu item lie.
struct TTXMenuItemGeometry {
    TRect Rect;          // the item's client rectangle
    TTXMargins Margins;  // the theme's menu-item margins
    int PopupMargin = 0;
    int ImageTextSpace = 0;      // metric 32
    int LeftCaptionMargin = 0;   // metric 33
    int RightCaptionMargin = 0;  // metric 34
    TSize Image;                 // 0 x 0 without an image
    int ShortCutWidth = 0;       // 0 without shortcut text
};
struct TTXMenuItemParts {
    TRect ImageColumn;  // PopupMargin wide; the check glyph's place
    TRect Image;        // centred in the column
    TRect Caption;
    TRect ShortCut;
};
TTXMenuItemParts MenuItemParts(const TTXMenuItemGeometry& g);

// The item record the image routine hands to the theme's PaintImage. Flags: isfDisabled,
// isfHot, isfPushed, isfChecked, and the view in bits 0x0F00: 0 a toolbar, 0x100 a view of type
// 0x4000, 0x200 the status bar (0x10000).
TTXItemInfo ImageRoutineItemInfo(uint32_t flags, TSize image);

// The popup-position adjustment of an item whose theme has popups touch their parent item, on
// the framework's position record. Before the framework's placement: a submenu moves by the
// non-client size (which is cleared) and so abuts its item; any other popup clears the
// non-client size, takes the item rectangle's right and bottom edges one pixel in, moves one
// pixel onto the item where it starts right after it or ends before it, and counts one pixel less
// wide and high. After the placement that pixel is given back.
void AdjustPopupPositionBefore(TTBPopupPositionRec& rec);
void AdjustPopupPositionAfter(TTBPopupPositionRec& rec);
// Popups of a popup list (view type with both 0x2000 and 0x0002) play no sound.
bool PopupPlaysSound(TTXViewType parentViewType);
// The whole placement: with TouchParent, the adjustment around Place (the framework's
// placement) and the sound decided by the parent view's type; without it, Place alone.
void PlacePopupTouchingParent(TTBPopupPositionRec& rec, bool touchParent, TTXViewType parentViewType,
                              const std::function<void(TTBPopupPositionRec&)>& place);

}  // namespace mosaro
