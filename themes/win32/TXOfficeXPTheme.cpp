/*
 * Binds the theme interface to the OfficeXP rule and draw helpers, using one cached colour set.
 * The constructor fills that cache and then takes the glyph strip, which the destructor releases.
 * Dispatch recomputes the cache when system parameters change. Every colour query reads `colors_`,
 * so a query made after a system change but before that message arrives gets the old colours.
 */
#include "themes/win32/TXOfficeXPTheme.h"

#include "themes/TXOfficeXPRules.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"
#include "themes/win32/TXOfficeXPDraw.h"
#include "toolbars/TBImageList.h"

namespace mosaro {

TTXOfficeXPTheme::TTXOfficeXPTheme(std::string name) : TTXTheme(std::move(name)) {
    SetupColorCache();
    AcquireXPGlyphStrip();  // last: when it raises, nothing is held
}

// Releases the glyph strip that the constructor acquired.
TTXOfficeXPTheme::~TTXOfficeXPTheme() { ReleaseXPGlyphStrip(); }

// Apart from the system colours it reads, the colour set depends only on the LowColor flag of the
// theme's system parameters.
void TTXOfficeXPTheme::SetupColorCache() { colors_ = ComputeOfficeXPColors(ThemeSysParams().LowColor); }

void TTXOfficeXPTheme::Dispatch(TTXMessage& message) {
    // Only a system-change message carrying tscSysParams recomputes the colours; the theme ignores
    // every other message.
    if (message.Msg == kTXSysChangeMessage && message.WParam == tscSysParams) SetupColorCache();
}

void TTXOfficeXPTheme::GetImageOffset(TTBCanvas&, const TTXItemInfo& itemInfo, const ITBImageList* imageList,
                                      TPoint& offset) {
    // The offset depends on whether the list is the framework's own custom list, which is the same
    // test PaintImage uses to pick its drawing branch.
    offset = XPImageOffset(itemInfo, dynamic_cast<const TTBCustomImageList*>(imageList) != nullptr);
}

TColor TTXOfficeXPTheme::GetItemColor(const TTXItemInfo& itemInfo) { return XPItemColor(colors_, itemInfo); }

TColor TTXOfficeXPTheme::GetItemTextColor(const TTXItemInfo& itemInfo) { return XPItemTextColor(colors_, itemInfo); }

TColor TTXOfficeXPTheme::GetItemImageBackground(const TTXItemInfo& itemInfo) {
    return XPItemImageBackground(colors_, itemInfo);
}

void TTXOfficeXPTheme::GetMargins(int marginId, TTXMargins& margins) { margins = XPMargins(marginId); }

// A program-drawn shadow that leaves out the parent item; the popup window passes this value into
// its shadow planning.
int TTXOfficeXPTheme::GetPopupShadowType() { return pstDrawnExcludeParent; }

void TTXOfficeXPTheme::GetViewBorder(TTXViewType viewType, TPoint& border) {
    // Gives XPViewBorder both the dialog-frame and the sizing-frame metrics, and it chooses
    // between them by view type.
    const TTXFrameSizes frames{Point(GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)),
                               Point(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME))};
    border = XPViewBorder(viewType, frames);
}

TColor TTXOfficeXPTheme::GetViewColor(TTXViewType viewType) { return XPViewColor(colors_, viewType); }

// No view type gets any margins.
void TTXOfficeXPTheme::GetViewMargins(TTXViewType, TTXMargins& margins) { margins = TTXMargins{}; }

int TTXOfficeXPTheme::GetIntegerMetrics(int index) { return XPIntegerMetric(index); }

bool TTXOfficeXPTheme::GetBooleanMetrics(int index) { return XPBooleanMetric(index); }

// Docks get no painting of their own from this theme.
void TTXOfficeXPTheme::PaintDock(TTBCanvas&, const TRect&, const TRect&, int) {}

void RegisterOfficeXPTheme() { RegisterTheme("OfficeXP", ThemeFactory<TTXOfficeXPTheme>()); }

}  // namespace mosaro
