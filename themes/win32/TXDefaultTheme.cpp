// The "Default" theme's colour cache, colours, metrics, margins and borders, and its registration.
#include "themes/win32/TXDefaultTheme.h"

#include <uxtheme.h>

#include <optional>

#include "themes/TXThemeRegistry.h"
#include "themes/TXThemeSystem.h"
#include "themes/win32/UxThemeCalls.h"
#include "toolbars/DockPlatform.h"

namespace mosaro {

namespace {

// Visual-styles parts, states and properties the theme asks about.
constexpr int kToolbarButtonPart = 1;       // TP_BUTTON
constexpr int kToolbarSplitDropDownPart = 4;  // TP_SPLITBUTTONDROPDOWN
constexpr int kStatusPanePart = 1;          // SP_PANE
constexpr int kContentMarginsProperty = 3602;  // TMT_CONTENTMARGINS
constexpr int kFillColorProperty = 3802;    // TMT_FILLCOLOR

// Returns the handle the system parameters hold for the class, cast for the visual-styles calls;
// it may be null, and each caller tests it.
HTHEME Handle(TTXThemeClass themeClass) {
    return static_cast<HTHEME>(ThemeSysParams().ThemeHandle(themeClass));
}

}  // namespace

// The colour cache is filled at once; the qualified call runs this class's SetupColorCache, as a
// derived override cannot run during construction anyway.
TTXDefaultTheme::TTXDefaultTheme(std::string name) : TTXTheme(std::move(name)) { TTXDefaultTheme::SetupColorCache(); }

TTXDefaultTheme::~TTXDefaultTheme() = default;

void TTXDefaultTheme::Dispatch(TTXMessage& message) {
    // Only a system-parameter change rebuilds the cache; every other message is ignored.
    if (message.Msg == kTXSysChangeMessage && message.WParam == tscSysParams) SetupColorCache();
}

void TTXDefaultTheme::SetupColorCache() {
    // Stays empty unless visual styles are active and the status class yields a fill colour, in
    // which case DefaultColorCache is given it.
    std::optional<TColor> statusFill;
    const TTXSysParams& sys = ThemeSysParams();
    if (sys.VisualStylesActive) {
        TColor c = 0;
        if (void* status = sys.ThemeHandle(tcStatus);
            status && TXThemeSystem().GetThemeColor(status, 0, 0, kFillColorProperty, c))
            statusFill = c;
    }
    colors_ = DefaultColorCache(sys, statusFill);
}

void TTXDefaultTheme::GetImageOffset(TTBCanvas&, const TTXItemInfo& itemInfo, const ITBImageList*, TPoint& offset) {
    offset = DefaultImageOffset(itemInfo);
}

TColor TTXDefaultTheme::GetItemColor(const TTXItemInfo& itemInfo) {
    return DefaultItemColor(itemInfo, colors_, ThemeSysParams());
}

TColor TTXDefaultTheme::GetItemTextColor(const TTXItemInfo& itemInfo) {
    return DefaultItemTextColor(itemInfo, ThemeSysParams());
}

TColor TTXDefaultTheme::GetItemImageBackground(const TTXItemInfo& itemInfo) {
    return DefaultItemImageBackground(itemInfo, colors_, ThemeSysParams());
}

void TTXDefaultTheme::GetMargins(int marginId, TTXMargins& margins) {
    std::optional<TTXMargins> buttonContent;
    std::optional<TRect> paneContent;
    if (ThemeSysParams().VisualStylesActive) {
        // The button's content margins; a style without them (Wine answers "not found") leaves
        // the classic margins.
        if (marginId == midToolbarButton) {
            auto get = UxThemeFunc<TUxEntry::GetThemeMargins>();
            MARGINS m{};
            // A missing entry, a null handle or a failed call leaves buttonContent empty.
            if (HTHEME h = Handle(tcToolbar);
                h && get && SUCCEEDED(get(h, nullptr, kToolbarButtonPart, 2, kContentMarginsProperty, nullptr, &m)))
                buttonContent = TTXMargins{m.cxLeftWidth, m.cxRightWidth, m.cyTopHeight, m.cyBottomHeight};
        } else if (marginId == midStatusPane) {
            auto get = UxThemeFunc<TUxEntry::GetThemeBackgroundContentRect>();
            // The pane's content rect is asked for inside a fixed 100x100 box, and that rect is
            // handed to DefaultMargins as it comes back.
            const RECT bounds{0, 0, 100, 100};
            RECT content{};
            if (HTHEME h = Handle(tcStatus);
                h && get && SUCCEEDED(get(h, nullptr, kStatusPanePart, 0, &bounds, &content)))
                paneContent = TRect{content.left, content.top, content.right, content.bottom};
        }
    }
    // Either optional may be empty here: styles are off, marginId asks for something else, or a
    // lookup failed.
    margins = DefaultMargins(marginId, buttonContent, paneContent);
}

int TTXDefaultTheme::GetPopupShadowType() { return pstSystem; }

void TTXDefaultTheme::GetViewBorder(TTXViewType viewType, TPoint& border) {
    // Resizable views take the platform's frame size for resizable windows, other views the fixed
    // one.
    border = DefaultViewBorder(viewType, DockPlatform().FrameSize((viewType & vtResizable) != 0));
}

TColor TTXDefaultTheme::GetViewColor(TTXViewType viewType) {
    return DefaultViewColor(viewType, colors_, ThemeSysParams());
}

void TTXDefaultTheme::GetViewMargins(TTXViewType viewType, TTXMargins& margins) {
    margins = DefaultViewMargins(viewType);
}

int TTXDefaultTheme::GetIntegerMetrics(int index) {
    const bool styles = ThemeSysParams().VisualStylesActive;
    // Stays -1 unless visual styles give the toolbar's split drop-down part a true size; any other
    // index is left wholly to DefaultIntegerMetric.
    int splitWidth = -1;
    if (styles && index == tmSplitDropDownWidth) {
        auto get = UxThemeFunc<TUxEntry::GetThemePartSize>();
        SIZE size{};
        if (HTHEME h = Handle(tcToolbar);
            h && get && SUCCEEDED(get(h, nullptr, kToolbarSplitDropDownPart, 1, nullptr, TS_TRUE, &size)))
            splitWidth = size.cx;
    }
    return DefaultIntegerMetric(index, styles, splitWidth);
}

bool TTXDefaultTheme::GetBooleanMetrics(int index) {
    return DefaultBooleanMetric(index, ThemeSysParams().VisualStylesActive);
}

// Makes "Default" available by name through a factory that builds TTXDefaultTheme.
void RegisterDefaultTheme() { RegisterTheme("Default", ThemeFactory<TTXDefaultTheme>()); }

}  // namespace mosaro
