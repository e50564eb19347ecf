// The themed edit items painted through the current theme: the caption (menus), the edit frame
// with its buttons, the image in front of the field, and the field's text.
#include <windows.h>

#include "themes/TXExtItems.h"
#include "themes/TXItemRules.h"
#include "themes/TXItemViewer.h"
#include "themes/TXNexus.h"
#include "themes/win32/TXItemPaint.h"
#include "themes/win32/TXPainterWin.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

void TWindowsTXPainter::PaintEditItem(TTXEditItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                                      bool isSelected, bool isPushed) {
    TTXTheme* theme = CurrentThemeOrNull();
    if (!theme) {
        viewer.TTBEditItemViewer::Paint(canvas, clientAreaRect, isSelected, isPushed, false);
        return;
    }
    HDC dc = canvas.DC();
    TTXEditItem& item = viewer.TXItem();
    const TTXItemInfo info = viewer.GetItemInfo(isSelected, isPushed);
    const TTBFontSpec viewFont = canvas.Font();
    // The caption, in menus.
    if (!viewer.IsToolbarStyle() && !item.EditCaption().empty()) {
        TTXFont font{viewFont, clNone};
        item.FontSettings().Apply(font);
        canvas.SetFont(font.Spec);
        // No highlight band is drawn behind an edit item's caption: it keeps the colour of an
        // item that is not hot (a selected item's text colour would vanish on the menu).
        TTXItemInfo captionInfo = info;
        captionInfo.HoverKind = hkNone;
        captionInfo.Pushed = false;
        const TColor color =
            font.Color != clNone && info.Enabled ? font.Color : theme->GetItemTextColor(captionInfo);
        canvas.SetTextColor(TXColorRef(color));
        const int left = clientAreaRect.Left + theme->GetIntegerMetrics(tmMenuImageTextSpace) + info.PopupMargin +
                         theme->GetIntegerMetrics(tmMenuLeftCaptionMargin);
        const TRect r{left, clientAreaRect.Top, left + viewer.CaptionWidth(), clientAreaRect.Bottom};
        uint32_t format = DT_SINGLELINE | DT_VCENTER;
        if (viewer.View().HidesAccelerators()) format |= kDTHidePrefix;
        SetBkMode(dc, TRANSPARENT);
        theme->PaintCaption(canvas, r, captionInfo, item.EditCaption(), format, false);
        canvas.SetFont(viewFont);
    }
    // The frame and its buttons.
    const TRect frame = viewer.FrameRect();
    theme->PaintEditFrame(canvas, frame, info, viewer.GetEditInfo(info));
    const TRect edit = viewer.GetEditRect();
    // The image in the left indent.
    const int before = viewer.GetIndentBefore();
    if (before > 0) {
        const ITBImageList* images = viewer.GetImageList();
        const int index = item.GetImageIndex();
        if (images && index >= 0 && index < images->Count()) {
            // through the image routine, in the item's state (as a toolbar's image, in a menu too)
            const int top = (frame.Top + frame.Bottom - images->Height()) / 2;
            const TRect r{edit.Left - before, top, edit.Left - before + images->Width(), top + images->Height()};
            TXDrawItemImage(canvas, r, images, index, GetItemStateFlags(info));
        }
    }
    // The field's text (the edit control shows it while editing).
    if (viewer.Editing()) return;
    TTXFont font{viewFont, clNone};
    item.EditorFontSettings().Apply(font);
    canvas.SetFont(font.Spec);
    std::string text = item.Text();
    if (item.PasswordChar()) text.assign(text.size(), item.PasswordChar());
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (item.Alignment() == taRightJustify) format |= DT_RIGHT;
    if (item.Alignment() == taCenter) format |= DT_CENTER;
    const TColor color = !info.Enabled ? clGrayText : font.Color != clNone ? font.Color : clWindowText;
    TXDrawText(dc, text, edit, format, color, false);
    canvas.SetFont(viewFont);
}

}  // namespace mosaro
