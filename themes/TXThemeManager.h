// The theme manager: one object, made by the themes' start-up, that keeps the system parameters
// every theme reads (colour depth, visual-style handles, toolbar and flat-menu colours), hears
// system changes on a utility window and tells its listeners (the themes and the nexus) by
// message. Portable: the platform's answers come through ITXThemeSystem (TXThemeSystem.h),
// ITXPlatform, imaging's ISystemColors and the visual-styles binding (UxTheme.h).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "classlib/Graphics.h"
#include "themes/TXTheme.h"
#include "themes/TXThemeSystem.h"

namespace mosaro {

// FlatMenuStyle: follow the system, never flat, always flat.
inline constexpr int fmsFollowSystem = 0;
inline constexpr int fmsNeverFlat = 1;
inline constexpr int fmsAlwaysFlat = 2;

// SetThemeSysParam / GetThemeSysParam parameters.
inline constexpr int tspFlatMenuStyle = 1;
inline constexpr int tspXPStyles = 2;  // 0 XP styles enabled, 2 disabled

// The visual-style handles the manager keeps open, one per class, in the order they are opened.
enum TTXThemeClass : int {
    tcButton,
    tcScrollBar,
    tcRebar,
    tcToolbar,
    tcWindow,
    tcComboBox,
    tcExplorerBar,
    tcStatus,
    tcSpin,
};
inline constexpr std::size_t kTXThemeClassCount = 9;
// "BUTTON", "SCROLLBAR", "REBAR", "TOOLBAR", "WINDOW", "COMBOBOX", "EXPLORERBAR", "STATUS", "SPIN".
const char* TXThemeClassName(TTXThemeClass themeClass);

// The toolbar class's fill and text colour properties (part 0, state 0).
inline constexpr int kTXToolbarFillColorProperty = 3802;
inline constexpr int kTXToolbarTextColorProperty = 3803;

// The system parameters every theme reads.
struct TTXSysParams {
    bool LowColor = false;         // the screen shows fewer than 12 bits per pixel
    bool WhiteButtonFace = false;  // the button-face colour is pure white
    bool PlainColors = false;      // LowColor or WhiteButtonFace: no blended colours
    bool VisualStylesActive = false;
    std::array<void*, kTXThemeClassCount> ThemeHandles{};  // nil when not open
    TColor ToolbarColor = 0;
    TColor ToolbarTextColor = 0;
    bool FlatMenus = false;
    TColor MenuColor = 0;
    TColor MenuTextColor = 0;
    TColor HotLightColor = 0;  // clHotLight when the system has one, else clHighlight

    void* ThemeHandle(TTXThemeClass themeClass) const { return ThemeHandles[static_cast<std::size_t>(themeClass)]; }
};

// The system parameters (all false and zero before the themes start).
const TTXSysParams& ThemeSysParams();

// The menu colours for the system's flat-menu setting and FlatMenuStyle.
struct TTXMenuColors {
    bool FlatMenus = false;
    TColor MenuColor = 0;
    TColor MenuTextColor = 0;
    friend bool operator==(const TTXMenuColors&, const TTXMenuColors&) = default;
};
TTXMenuColors ResolveMenuColors(bool systemFlatMenus, int flatMenuStyle, TColor toolbarColor,
                                TColor toolbarTextColor);

class TTXThemeManager final : private ITXSysChangeSink {
public:
    // Opens the utility window and reads the system parameters.
    TTXThemeManager();
    // Closes the visual-style handles, frees the visual-styles library and destroys the window.
    ~TTXThemeManager();
    TTXThemeManager(const TTXThemeManager&) = delete;
    TTXThemeManager& operator=(const TTXThemeManager&) = delete;

    bool XPStylesEnabled() const { return xpStylesEnabled_; }
    int FlatMenuStyle() const { return flatMenuStyle_; }
    void* WindowHandle() const;

    // Listeners, in the order added (once each; not owned).
    void AddListener(ITXThemeListener& listener);
    void RemoveListener(ITXThemeListener& listener);
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Reads the system parameters anew (see ThemeSysParams).
    void UpdateSysParams();
    // Hands {Msg, WParam, LParam, Result 0} to every listener in order and returns the Result it
    // ends with (0 without listeners). A listener added meanwhile hears nothing of this message;
    // one removed meanwhile hears nothing more.
    intptr_t Broadcast(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    // With listeners: kTXSysChangeMessage with tscBegin, tscSysParams, tscEnd.
    void NotifyAll();

    // tspFlatMenuStyle sets FlatMenuStyle, tspXPStyles XPStylesEnabled (Value = 0); a changed
    // value updates the system parameters and notifies. Other parameters do nothing.
    void SetSysParam(int param, int value);
    // FlatMenuStyle; 0 when XP styles are enabled, else 2; -1 for other parameters.
    int GetSysParam(int param) const;

private:
    void SystemChanged() override;
    void AppActivated(bool active) override;
    void CloseThemeHandles();

    bool xpStylesEnabled_ = true;
    int flatMenuStyle_ = fmsFollowSystem;
    std::vector<ITXThemeListener*> listeners_;
};

// The themes' manager: made by StartThemeManager, nil before and after.
TTXThemeManager* ThemeManager();
// The registry unit's start and end, paired by a counter (the first start and the last stop do
// the work): sets HotLightColor, empties the registry and makes the manager; frees the manager and
// empties the registry.
void StartThemeManager();
void StopThemeManager();

// The manager's listener list (nothing when no manager exists).
void AddThemeNotification(ITXThemeListener& listener);
void RemoveThemeNotification(ITXThemeListener& listener);
// The manager's SetSysParam / GetSysParam; the manager must exist.
void SetThemeSysParam(int param, int value);
int GetThemeSysParam(int param);

}  // namespace mosaro
