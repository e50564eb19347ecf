// The "Stripes" theme: the classic button-face look of "Default" with toolbars, tool windows and
// popups painted in fine horizontal stripes, soft rounded button frames, light dithered fills for
// pressed and checked items, dotted drag handles and captions, and a drawn popup shadow. It never
// draws visual-styles parts itself.
#pragma once

#include "themes/TXStripesRules.h"
#include "themes/win32/TXDefaultTheme.h"

namespace mosaro {

class TTXStripesTheme : public TTXDefaultTheme {
public:
    explicit TTXStripesTheme(std::string name);

    TColor GetItemTextColor(const TTXItemInfo& itemInfo) override;
    int GetPopupShadowType() override;
    void GetViewBorder(TTXViewType viewType, TPoint& border) override;
    TColor GetViewColor(TTXViewType viewType) override;
    void PaintBackgnd(TTBCanvas& canvas, const TRect& dockRect, const TRect& rect, const TRect& clipRect, TColor color,
                      bool transparent, TTXViewType viewType) override;
    void PaintButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) override;
    void PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo, const std::string& caption,
                      uint32_t format, bool rotated) override;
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
    void PaintCaptionButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                            int buttonKind) override;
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

    TColor GrayColor() const { return gray_; }

protected:
    void SetupColorCache() override;

private:
    // The 8x8 dot pattern on Base over R shrunk by Inset, aligned to its corner; without a base
    // colour (clNone) the dots alone, drawn directly (see DirectDotArea).
    void FillDots(HDC dc, const TRect& r, TColor base, int inset);
    // A rounded frame on R with corner cuts A (left) and B (right).
    void RoundedFrame(HDC dc, const TRect& r, int a, int b, TColor color);

    TColor gray_ = 0;
};

// Registers "Stripes" with the theme registry (the themes' start-up calls it once).
void RegisterStripesTheme();

}  // namespace mosaro
