// The "Stripes" theme's answers that need no device: its colour cache over the "Default" one, its
// metrics, view borders, view colours and caption colours. Everything it does not name here it
// takes from "Default" (TXDefaultRules.h).
#pragma once

#include "themes/TXDefaultRules.h"

namespace mosaro {

struct TTXStripesColors {
    TTXDefaultColors Base;   // ToolbarColor is the button face; PanelColor the face mixed with the window
    TColor GrayColor = 0;    // the shadow mixed with the face at 210 of 255 (the plain shadow on low colour)
};
TTXStripesColors StripesColorCache(const TTXDefaultColors& defaults, const TTXSysParams& sys);

int StripesIntegerMetric(int index, bool visualStyles, int splitPartWidth);
// Every Boolean metric is false: docks are never painted by this theme.
constexpr bool StripesBooleanMetric(int) { return false; }
TPoint StripesViewBorder(TTXViewType viewType, TSize frameSize);
TColor StripesViewColor(TTXViewType viewType, const TTXStripesColors& colors, const TTXSysParams& sys);
TColor StripesItemTextColor(const TTXItemInfo& info, const TTXStripesColors& colors);

// Whether a view's background carries stripes: every view but menu bars, views of both 0x4000 and
// 0x0001, and toolbars whose items are opaque.
bool StripedView(TTXViewType viewType);

// How the theme's image routine draws an item's image (OwnList and Background as for
// DefaultImageSteps). The framework's own lists draw themselves, one pixel down-right when
// pushed or checked. Otherwise, with the background dark below brightness 80: an idle enabled
// image is faded at 200 of 255 over the background (unless dark or the button face is white); a
// hovered one that is neither checked nor pushed gets its shadow (shaded, mode 1) one and two
// pixels down-right, then the image in place; a checked or pushed one moves one pixel down-right.
// Every enabled image that is not faded goes through the disabled rule only on a dark background
// (plainly on a light one). A disabled image is a button-shadow silhouette on a dark background,
// else a shadow (shaded, mode 0).
TTXImageSteps StripesImageSteps(const TTXItemInfo& info, bool ownList, TColor background, const TTXSysParams& sys);

}  // namespace mosaro
