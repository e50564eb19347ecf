// A picture of a theme's menus painted straight through its operations, as the themed views would:
// a menu bar with a hot item, its open popup (a plain item, a hot item with an open submenu, a
// checked item, a separator and a disabled item) and the submenu beside it. 300 x 170 pixels;
// the tests write it to MOSARO_SHOTS.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/SystemColors.h"
#include "themes/TXTheme.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro::testing {

inline constexpr int kMenuPictureWidth = 300, kMenuPictureHeight = 170;

// Paints the background, then the bar, then the popup, then the submenu. The order matters because
// the submenu starts at x 131, inside the popup's right edge at 134, so it must be painted last to
// lie on top.
inline void PaintMenuPicture(TTXTheme& theme, TTBCanvas& canvas) {
    const TRect all{0, 0, kMenuPictureWidth, kMenuPictureHeight};
    theme.PaintBackgnd(canvas, {}, all, all, clAppWorkSpace, false, 0);
    // PaintCaption is given no colour, so each caption first sets the canvas text colour from the
    // theme's colour for that item.
    auto caption = [&](const TRect& r, const TTXItemInfo& info, const std::string& text, uint32_t format) {
        canvas.SetTextColor(TXColorRef(theme.GetItemTextColor(info)));
        theme.PaintCaption(canvas, r, info, text, format, false);
    };
    // the menu bar
    const TRect bar{0, 0, kMenuPictureWidth, 22};
    theme.PaintBackgnd(canvas, {}, bar, bar, theme.GetViewColor(vtMenuBar), false, vtMenuBar);
    const char* titles[] = {"File", "Edit", "View"};
    // Only "File" (i == 0) is hot, pushed and a popup parent, as the button of the open menu; the
    // buttons are 36 wide at x 4, 44 and 84.
    for (int i = 0; i < 3; ++i) {
        TTXItemInfo info{};
        info.ViewType = vtMenuBar;
        info.ItemOptions = ioToolbarStyle | ioAppActive | ioSubmenuItems;
        info.Enabled = true;
        info.HoverKind = i == 0 ? hkMouse : hkNone;
        info.Pushed = i == 0;
        info.IsPopupParent = i == 0;
        const TRect r{4 + i * 40, 2, 40 + i * 40, 20};
        theme.PaintButton(canvas, r, info);
        caption(r, info, titles[i], DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // a popup with its items
    auto popup = [&](const TRect& window, const TRect& parent, auto&& items) {
        TTXPopupInfo pi{};
        pi.ViewType = vtPopupMenu;
        pi.ParentRect = parent;
        // The popup's border size is read from the theme before it is used, both for the frame and
        // to inset the client rectangle.
        theme.GetViewBorder(vtPopupMenu, pi.BorderSize);
        theme.PaintPopupNCArea(canvas, window, pi);
        const TRect client{window.Left + pi.BorderSize.X, window.Top + pi.BorderSize.Y, window.Right - pi.BorderSize.X,
                           window.Bottom - pi.BorderSize.Y};
        theme.PaintBackgnd(canvas, {}, client, client, theme.GetViewColor(vtPopupMenu), false, vtPopupMenu);
        items(client);
    };
    constexpr int kColumn = 20, kRow = 18;
    // Each item leaves a kColumn-wide column on the left for the check glyph. Its caption starts
    // after that column plus the theme's image-text space and left caption margin.
    auto item = [&](const TRect& r, const std::string& text, bool enabled, uint8_t hover, bool checked, bool submenu) {
        TTXItemInfo info{};
        info.ViewType = vtPopupMenu;
        info.ItemOptions = ioAppActive | (submenu ? ioSubmenuItems : 0);
        info.Enabled = enabled;
        info.HoverKind = hover;
        info.Checked = checked;
        info.PopupMargin = kColumn;
        // An item is a popup parent only when it has a submenu and is hovered, so only "Open" is
        // marked open.
        info.IsPopupParent = submenu && hover != hkNone;
        theme.PaintMenuItem(canvas, r, info);
        if (checked) theme.PaintCheckGlyph(canvas, {r.Left, r.Top, r.Left + kColumn, r.Bottom}, info);
        const int left = r.Left + kColumn + theme.GetIntegerMetrics(tmMenuImageTextSpace) +
                         theme.GetIntegerMetrics(tmMenuLeftCaptionMargin);
        caption({left, r.Top, r.Right, r.Bottom}, info, text, DT_SINGLELINE | DT_VCENTER);
    };
    auto separator = [&](const TRect& r) {
        TTXItemInfo info{};
        info.ViewType = vtPopupMenu;
        info.Enabled = true;
        theme.PaintSeparator(canvas, r, info, true, false);
    };
    // popup runs its items callback at once, so openTop holds the top of "Open" before the submenu
    // is placed with it.
    int openTop = 0;
    // Height 20 + 6 + 4 * 18 + 9 gives a bottom of 107, holding four rows, the 9-pixel separator
    // and 6 more pixels; the parent rectangle lies above the window's top.
    popup(TRect{4, 20, 134, 20 + 6 + 4 * kRow + 9}, TRect{0, -18, 36, 0}, [&](const TRect& c) {
        int y = c.Top;
        item({c.Left, y, c.Right, y + kRow}, "New", true, hkNone, false, false);
        y += kRow;
        openTop = y;
        item({c.Left, y, c.Right, y + kRow}, "Open", true, hkMouse, false, true);
        y += kRow;
        item({c.Left, y, c.Right, y + kRow}, "Sound", true, hkNone, true, false);
        y += kRow;
        separator({c.Left, y, c.Right, y + 9});
        y += 9;
        item({c.Left, y, c.Right, y + kRow}, "Exit", false, hkNone, false, false);
    });
    // The submenu starts 3 pixels above "Open", is two rows plus 6 pixels tall, and has an empty
    // parent rectangle.
    popup(TRect{131, openTop - 3, 251, openTop - 3 + 6 + 2 * kRow}, TRect{}, [&](const TRect& c) {
        // "Recent" is hot by keyboard rather than by mouse, so both hover kinds appear in the
        // picture.
        item({c.Left, c.Top, c.Right, c.Top + kRow}, "Recent", true, hkKeyboard, false, false);
        item({c.Left, c.Top + kRow, c.Right, c.Top + 2 * kRow}, "Checked", true, hkNone, true, false);
    });
}

}  // namespace mosaro::testing
