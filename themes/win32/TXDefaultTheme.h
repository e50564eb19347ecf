// The "Default" theme: the classic look of raised and sunken edges in system colours, or, while
// visual styles are active, the toolbar, rebar and window parts of the visual-styles library. It
// honours the flat-menu setting (menus drawn flat with the highlight colour). Its decisions that
// need no device are in themes/TXDefaultRules.h; "Stripes" derives from it.
#pragma once

#include <windows.h>

#include <optional>

#include "themes/TXDefaultRules.h"
#include "themes/TXGlyphs.h"
#include "themes/TXTheme.h"

namespace mosaro {

class TTXDefaultTheme : public TTXTheme {
public:
    explicit TTXDefaultTheme(std::string name);
    ~TTXDefaultTheme() override;

    // Recomputes the colour cache when the system's parameters changed.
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

    const TTXDefaultColors& Colors() const { return colors_; }

protected:
    // Fills the colour cache; called by the constructor and on every system change.
    virtual void SetupColorCache();

    // The strip a docked toolbar's drag handle lies in, beside its close button when it has one.
    static TRect DragHandleStrip(const TRect& rect, const TTXToolbarInfo& info, int handle, bool close,
                                 const TRect& closeRect);
    // A close button in CloseButtonState (cbsHot, cbsPushed): the toolbar's visual-styles button
    // when Styles, else a raised or sunken edge; then Glyph over it, one pixel down-right when pushed.
    static void PaintCloseButton(HDC dc, const TRect& r, uint32_t closeButtonState, const TTXGlyph& glyph,
                                 bool styles);
    // Frames a captioned frame in the toolbar colour and its body inside in Body; the caption's
    // strip, or nothing when the frame shows no caption.
    std::optional<TRect> FrameCaptioned(HDC dc, const TRect& rect, const TTXCaptionedFrameInfo& info, TColor body);

    TTXDefaultColors colors_;

private:
    void PaintEditButtonFrame(HDC dc, TRect& r, bool pushed, bool hot, bool opaque);
};

// Registers "Default" with the theme registry (the themes' start-up calls it once).
void RegisterDefaultTheme();

}  // namespace mosaro
