// The colour set of the "OfficeXP" theme: every colour it paints with, worked out from the system
// colours (light toolbars and menus, a tinted highlight), or the plain system colours on a
// low-colour display. Each value is an RGB colour the display can show, or clNone.
#pragma once

#include <array>

#include "classlib/Graphics.h"

namespace mosaro {

// Fill, text and frame of one item state.
struct TTXStateColors {
    TColor Fill = clNone, Text = clNone, Frame = clNone;
};

// Border, caption fill and caption text of a floating window's frame.
struct TTXFloatingColors {
    TColor Border = clNone, CaptionFill = clNone, CaptionText = clNone;
};

// Toolbar item states, by the number OfficeXPToolbarState gives.
enum TTXToolbarState : int {
    tsxNormal, tsxDisabled, tsxChecked, tsxPushed, tsxHot, tsxDisabledSelected, tsxCheckedHot, tsxSubmenuOpen
};
// Menu item states, by the number OfficeXPMenuState gives.
enum TTXMenuState : int { msxNormal, msxDisabled, msxHot, msxDisabledSelected };
// The floating sets: toolbars or panels (view type 0x4000), active or not.
enum TTXFloatingSet : int { fsxToolbarActive, fsxToolbarInactive, fsxPanelActive, fsxPanelInactive };

struct TTXOfficeXPColors {
    TColor MenuBarColor = clNone, ToolbarColor = clNone, PopupColor = clNone, PanelColor = clNone,
           PopupFrameColor = clNone;
    TColor HotFill = clNone, GrayShade = clNone;
    std::array<TTXStateColors, 8> Toolbar{};
    std::array<TTXStateColors, 4> Menu{};
    std::array<TTXFloatingColors, 4> Floating{};
    TColor GripColor = clNone, MenuSeparatorColor = clNone, ToolbarSeparatorColor = clNone;
    // Behind a hot image lifted off its button.
    TColor HotImageShadowColor = clNone;
    TColor StatusBarColor = clNone;
};

// The set for the current system colours; LowColor takes the plain system colours. Every value
// but clNone goes through the display's nearest colour (ITXPlatform).
TTXOfficeXPColors ComputeOfficeXPColors(bool lowColor);

}  // namespace mosaro
