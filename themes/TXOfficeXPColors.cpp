/*
 * Builds the OfficeXP colour set in two stages. Computed blends system colours with MixByPercent
 * and pushes foreground colours away from their backgrounds with EnsureContrast, while Plain uses
 * system colours nearly unchanged for low-colour displays. ComputeOfficeXPColors picks one of the
 * two, then passes every field other than clNone through Shown, which replaces it with the
 * platform's nearest displayable colour. Some values are shared: the hot fill feeds both the
 * toolbar and menu hot states, and the popup frame colour also frames the toolbar item whose
 * submenu is open.
 */
#include "themes/TXOfficeXPColors.h"

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXPlatform.h"

namespace mosaro {

namespace {

TColor Mix(TColor a, TColor b, int weight) { return MixByPercent(a, b, weight); }

// Works on a resolved copy, so the caller's colour constant is untouched; Threshold goes unchanged
// to EnsureContrast, and Background is passed as given.
TColor Contrast(TColor color, TColor background, int threshold) {
    TColor c = ResolveColor(color);
    EnsureContrast(c, background, threshold);
    return c;
}

TTXOfficeXPColors Computed() {
    TTXOfficeXPColors s;
    // The toolbar and popup backgrounds are blends of the window and face colours, and most text,
    // frame and grip colours below are contrast-checked against one of them.
    const TColor toolbar = Mix(clWindow, clBtnFace, 165);
    const TColor popup = Mix(clBtnFace, clWindow, 143);
    s.MenuBarColor = clBtnFace;
    s.ToolbarColor = toolbar;
    s.PopupColor = popup;
    s.PanelColor = popup;
    s.PopupFrameColor = Contrast(Mix(clBtnText, clBtnShadow, 20), popup, 100);
    // hot serves as the fill for the toolbar hot, menu hot and disabled-selected toolbar states,
    // and as the background that the hot text and the hot image shadow are worked out against.
    const TColor hot = Contrast(Mix(clHighlight, clWindow, 30), toolbar, 50);
    const TColor gray = Mix(clBtnShadow, clWindow, 90);
    s.HotFill = hot;
    s.GrayShade = gray;

    const TColor normalText = Contrast(clBtnText, toolbar, 180);
    // One value is shared by Toolbar[tsxHot] and Menu[msxHot], so both hot states always match.
    const TTXStateColors hotState{hot, Contrast(clMenuText, hot, 180), Contrast(clHighlight, toolbar, 100)};
    const TColor checkedHot = Contrast(Mix(clHighlight, clWindow, 50), toolbar, 30);
    // Normal and disabled states keep fill and frame as clNone, which Shown leaves as they are.
    s.Toolbar[tsxNormal] = {clNone, normalText, clNone};
    s.Toolbar[tsxDisabled] = {clNone, Contrast(gray, toolbar, 80), clNone};
    // The checked fill nests two blends: highlight mixed into the face/window blend, then nudged
    // against the toolbar with a low threshold of 5.
    s.Toolbar[tsxChecked] = {Contrast(Mix(clHighlight, Mix(clBtnFace, clWindow, 50), 10), toolbar, 5), normalText,
                             clHighlight};
    s.Toolbar[tsxPushed] = {Mix(clHighlight, clWindow, 50), clHighlightText, clHighlight};
    s.Toolbar[tsxHot] = hotState;
    s.Toolbar[tsxDisabledSelected] = {hot, gray, clHighlight};
    // Checked-hot text and frame are contrasted against the item's own fill, not the toolbar.
    s.Toolbar[tsxCheckedHot] = {checkedHot, Contrast(clHighlightText, checkedHot, 180),
                                Contrast(clHighlight, checkedHot, 100)};
    // An item with an open submenu takes the toolbar fill and the popup frame colour, so its frame
    // matches the popup's.
    s.Toolbar[tsxSubmenuOpen] = {toolbar, normalText, s.PopupFrameColor};

    const TColor grayed = Mix(clGrayText, clWindow, 70);
    s.Menu[msxNormal] = {clNone, Contrast(clWindowText, popup, 180), clNone};
    s.Menu[msxDisabled] = {clNone, Contrast(grayed, popup, 80), clNone};
    s.Menu[msxHot] = hotState;
    // The disabled-selected menu text uses grayed without a contrast check, unlike msxDisabled.
    s.Menu[msxDisabledSelected] = {popup, grayed, clHighlight};

    const TColor frameShade = Contrast(Mix(clBtnText, clBtnShadow, 15), toolbar, 120);
    const TColor inactiveText = Contrast(gray, clBtnFace, 120);
    // The active floating toolbar caption text is contrasted against its clBtnShadow caption fill.
    s.Floating[fsxToolbarActive] = {frameShade, clBtnShadow, Contrast(clBtnHighlight, clBtnShadow, 180)};
    s.Floating[fsxToolbarInactive] = {frameShade, clBtnFace, inactiveText};
    s.Floating[fsxPanelActive] = {clBtnShadow, clBtnFace, clBtnText};
    s.Floating[fsxPanelInactive] = {clBtnShadow, clBtnFace, inactiveText};

    s.GripColor = Contrast(Mix(clBtnShadow, clWindow, 75), toolbar, 85);
    // The chained assignment keeps the menu and toolbar separator colours equal.
    s.MenuSeparatorColor = s.ToolbarSeparatorColor = Contrast(Mix(clBtnShadow, clWindow, 70), toolbar, 50);
    s.HotImageShadowColor = Mix(clBlack, hot, 25);
    s.StatusBarColor = Contrast(Mix(clWindow, clBtnFace, 30), clBtnFace, 30);
    return s;
}

// The low-colour set, with system colour constants used directly.
TTXOfficeXPColors Plain() {
    TTXOfficeXPColors s;
    s.MenuBarColor = clBtnFace;
    s.ToolbarColor = clBtnFace;
    s.PopupColor = clWindow;
    s.PanelColor = clWindow;
    s.PopupFrameColor = clBtnText;
    // no plain value of their own: the computed ones
    s.HotFill = Contrast(Mix(clHighlight, clWindow, 30), Mix(clWindow, clBtnFace, 165), 50);
    s.GrayShade = Mix(clBtnShadow, clWindow, 90);
    // Rows follow TTXToolbarState order: normal, disabled, checked, pushed, hot,
    // disabled-selected, checked-hot, submenu-open.
    s.Toolbar = {{{clNone, clBtnText, clNone},
                  {clNone, clBtnShadow, clNone},
                  {clWindow, clWindowText, clHighlight},
                  {clHighlight, clHighlightText, clHighlight},
                  {clWindow, clWindowText, clHighlight},
                  {clWindow, clBtnShadow, clHighlight},
                  {clHighlight, clHighlightText, clHighlight},
                  {clBtnFace, clBtnText, clBtnText}}};
    // Rows follow TTXMenuState order: normal, disabled, hot, disabled-selected.
    s.Menu = {{{clNone, clWindowText, clNone},
               {clNone, clGrayText, clNone},
               {clWindow, clWindowText, clHighlight},
               {clWindow, clGrayText, clHighlight}}};
    // Rows follow TTXFloatingSet order: toolbar active, toolbar inactive, panel active, panel
    // inactive.
    s.Floating = {{{clBtnShadow, clBtnShadow, clBtnHighlight},
                   {clBtnShadow, clBtnShadow, clBtnHighlight},
                   {clBtnShadow, clBtnFace, clBtnText},
                   {clBtnShadow, clBtnFace, clBtnText}}};
    s.GripColor = clBtnText;
    s.MenuSeparatorColor = s.ToolbarSeparatorColor = clBtnShadow;
    s.HotImageShadowColor = clBtnFace;
    s.StatusBarColor = clBtnShadow;
    return s;
}

// clNone is kept. Any other colour is resolved, mapped by the platform to its nearest colour, and
// masked to the low 24 bits, which drops any high byte the platform returns.
void Shown(TColor& color) {
    if (color == clNone) return;
    color = static_cast<TColor>(TXPlatform().NearestColor(static_cast<uint32_t>(ResolveColor(color))) & 0xFFFFFF);
}

}  // namespace

TTXOfficeXPColors ComputeOfficeXPColors(bool lowColor) {
    TTXOfficeXPColors s = lowColor ? Plain() : Computed();
    // These are all twelve plain colour fields of TTXOfficeXPColors; a field added to the struct
    // must also be listed here, or it stays unmapped.
    for (TColor* c : {&s.MenuBarColor, &s.ToolbarColor, &s.PopupColor, &s.PanelColor, &s.PopupFrameColor, &s.HotFill,
                      &s.GrayShade, &s.GripColor, &s.MenuSeparatorColor, &s.ToolbarSeparatorColor,
                      &s.HotImageShadowColor, &s.StatusBarColor})
        Shown(*c);
    // The comma operator runs the three calls in order for each state.
    for (auto& st : s.Toolbar) Shown(st.Fill), Shown(st.Text), Shown(st.Frame);
    for (auto& st : s.Menu) Shown(st.Fill), Shown(st.Text), Shown(st.Frame);
    for (auto& f : s.Floating) Shown(f.Border), Shown(f.CaptionFill), Shown(f.CaptionText);
    return s;
}

}  // namespace mosaro
