// A theme that answers zero and paints nothing: the base of the fake themes the registry,
// manager, nexus and switcher tests register. It keeps the theme messages it heard.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "themes/TXTheme.h"

namespace mosaro {

// Gives every theme query a zero, empty or no-shadow answer and every paint call an empty body, so
// a derived fake overrides only what its test checks.
class TNullTheme : public TTXTheme {
public:
    explicit TNullTheme(std::string name) : TTXTheme(std::move(name)) {}

    // Instead of handling a message, it stores a copy in Heard, in the order received, so tests
    // can see which theme messages reached this theme.
    void Dispatch(TTXMessage& message) override { Heard.push_back(message); }
    std::vector<TTXMessage> Heard;

    // Output parameters such as offsets, margins and borders are reset to zero rather than left as
    // the caller passed them.
    void GetImageOffset(TTBCanvas&, const TTXItemInfo&, const ITBImageList*, TPoint& offset) override { offset = {}; }
    // Every item and view colour is 0, whatever the item or view type.
    TColor GetItemColor(const TTXItemInfo&) override { return 0; }
    TColor GetItemTextColor(const TTXItemInfo&) override { return 0; }
    TColor GetItemImageBackground(const TTXItemInfo&) override { return 0; }
    void GetMargins(int, TTXMargins& margins) override { margins = {}; }
    int GetPopupShadowType() override { return pstNone; }
    void GetViewBorder(TTXViewType, TPoint& border) override { border = {}; }
    TColor GetViewColor(TTXViewType) override { return 0; }
    void GetViewMargins(TTXViewType, TTXMargins& margins) override { margins = {}; }
    // The painting methods draw nothing, so any canvas passed to them is left unchanged.
    void PaintBackgnd(TTBCanvas&, const TRect&, const TRect&, const TRect&, TColor, bool, TTXViewType) override {}
    void PaintButton(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintCaption(TTBCanvas&, const TRect&, const TTXItemInfo&, const std::string&, uint32_t, bool) override {}
    void PaintCheckGlyph(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintChevron(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintEditFrame(TTBCanvas&, const TRect&, const TTXItemInfo&, const TTXEditInfo&) override {}
    void PaintEditButton(TTBCanvas&, const TRect&, const TTXItemInfo&, const TTXEditButtonInfo&) override {}
    void PaintDock(TTBCanvas&, const TRect&, const TRect&, int) override {}
    void PaintCaptionedFrame(TTBCanvas&, const TRect&, const TTXCaptionedFrameInfo&) override {}
    void PaintDropDownArrow(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintFloatingBorder(TTBCanvas&, const TRect&, const TTXWindowInfo&) override {}
    void PaintFrame(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintImage(TTBCanvas&, const TRect&, const TTXItemInfo&, const ITBImageList*, int) override {}
    void PaintCaptionButton(TTBCanvas&, const TRect&, const TTXItemInfo&, int) override {}
    void PaintMenuItem(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintMenuItemFrame(TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintPageScrollButton(TTBCanvas&, const TRect&, int, bool) override {}
    void PaintPopupNCArea(TTBCanvas&, const TRect&, const TTXPopupInfo&) override {}
    void PaintSeparator(TTBCanvas&, const TRect&, const TTXItemInfo&, bool, bool) override {}
    void PaintToolbarNCArea(TTBCanvas&, const TRect&, const TTXToolbarInfo&) override {}
    void PaintFrameControl(TTBCanvas&, const TRect&, int, int, void*) override {}
    void PaintStatusBar(TTBCanvas&, const TRect&, int) override {}
    // Every integer metric index gives -1, unlike the zeros of the other queries, and every
    // boolean metric gives false; a test that relies on a metric must override these.
    int GetIntegerMetrics(int) override { return -1; }
    bool GetBooleanMetrics(int) override { return false; }
};

}  // namespace mosaro
