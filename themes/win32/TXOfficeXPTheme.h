// The "OfficeXP" theme: light toolbars and menus whose colours are worked out from the system
// colours, highlighted items drawn as a tinted rectangle in a highlight-coloured frame, a popup
// shadow drawn by the program that leaves out the parent item, and hot images lifted by one pixel
// over a shadow. It never uses the visual styles. Its colours are computed again whenever the
// theme manager reports changed system parameters.
#pragma once

#include <windows.h>

#include <string>

#include "themes/TXOfficeXPColors.h"
#include "themes/TXTheme.h"

namespace mosaro {

class TTXOfficeXPTheme : public TTXTheme {
public:
    // Raises Exception when the glyphs of its caption buttons cannot be made.
    explicit TTXOfficeXPTheme(std::string name);
    ~TTXOfficeXPTheme() override;

    void Dispatch(TTXMessage& message) override;

    void GetImageOffset(TTBCanvas& canvas, const TTXItemInfo& itemInfo, const ITBImageList* imageList,
                        TPoint& offset) override;
    TColor GetItemColor(const TTXItemInfo& itemInfo) override;
    TColor GetItemTextColor(const TTXItemInfo& itemInfo) override;
    TColor GetItemImageBackground(const TTXItemInfo& itemInfo) override;
    void GetMargins(int marginId, TTXMargins& margins) override;
    int GetPopupShadowType() override;
    void GetViewBorder(TTXViewType viewType, TPoint& border) override;
    TColor GetViewColor(TTXViewType viewType) override;
    void GetViewMargins(TTXViewType viewType, TTXMargins& margins) override;
    void PaintBackgnd(TTBCanvas& canvas, const TRect& dockRect, const TRect& rect, const TRect& clipRect, TColor color,
                      bool transparent, TTXViewType viewType) override;
    void PaintButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo, const std::string& caption,
                      uint32_t format, bool rotated) override;
    void PaintCheckGlyph(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintChevron(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintEditFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                        const TTXEditInfo& editInfo) override;
    void PaintEditButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                         const TTXEditButtonInfo& buttonInfo) override;
    void PaintDock(TTBCanvas& canvas, const TRect& clientRect, const TRect& dockRect, int dockType) override;
    void PaintCaptionedFrame(TTBCanvas& canvas, const TRect& rect, const TTXCaptionedFrameInfo& info) override;
    void PaintDropDownArrow(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintFloatingBorder(TTBCanvas& canvas, const TRect& rect, const TTXWindowInfo& windowInfo) override;
    void PaintFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintImage(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo, const ITBImageList* imageList,
                    int imageIndex) override;
    void PaintCaptionButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo, int buttonKind) override;
    void PaintMenuItem(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintMenuItemFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintPageScrollButton(TTBCanvas& canvas, const TRect& rect, int buttonType, bool hot) override;
    void PaintPopupNCArea(TTBCanvas& canvas, const TRect& rect, const TTXPopupInfo& popupInfo) override;
    void PaintSeparator(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo, bool horizontal,
                        bool indent) override;
    void PaintToolbarNCArea(TTBCanvas& canvas, const TRect& rect, const TTXToolbarInfo& toolbarInfo) override;
    void PaintFrameControl(TTBCanvas& canvas, const TRect& rect, int kind, int state, void* params) override;
    void PaintStatusBar(TTBCanvas& canvas, const TRect& rect, int part) override;
    int GetIntegerMetrics(int index) override;
    bool GetBooleanMetrics(int index) override;
    // The border is a polygon whose corners are cut.
    bool FloatingBorderCutsCorners() const override { return true; }

    // Works the colour set out anew from the system colours (at construction and on every change
    // of the system parameters).
    virtual void SetupColorCache();
    const TTXOfficeXPColors& Colors() const { return colors_; }

private:
    // The close button of a floating frame (the strip's glyph), a docked toolbar or a captioned
    // frame (the theme's own cross), framed and filled with a toolbar state.
    void PaintCloseButton(HDC dc, const TRect& r, int toolbarState, bool stripGlyph);

    TTXOfficeXPColors colors_;
};

// Registers the theme under "OfficeXP" (once, by the themes' start-up).
void RegisterOfficeXPTheme();

}  // namespace mosaro
