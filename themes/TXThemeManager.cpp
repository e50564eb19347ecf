/*
 * Keeps the system parameters every theme reads and the single manager that refreshes them.
 * StartThemeManager resets the parameters, empties the registry and makes the manager, whose
 * constructor opens the utility window and then reads the parameters; a counter pairs starts with
 * stops. System changes arrive through the sink methods, and changed settings through SetSysParam;
 * both re-read the parameters with UpdateSysParams and then notify listeners in three broadcasts.
 * Listeners are held by pointer, not owned, and Broadcast walks a copy of the list.
 */
#include "themes/TXThemeManager.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXPlatform.h"
#include "themes/TXThemeRegistry.h"
#include "themes/UxTheme.h"

namespace mosaro {

namespace {

// Lives at file level and outlives the manager, so ThemeSysParams stays readable before start and
// after stop.
TTXSysParams sysParams;
std::unique_ptr<TTXThemeManager> manager;
// Counts nested starts; only the transitions from 0 to 1 and from 1 to 0 do any work.
int startCount = 0;

// Indexed by TTXThemeClass: UpdateSysParams opens handle i with name i, so the order must match
// the enum.
constexpr const char* kThemeClassNames[kTXThemeClassCount] = {
    "BUTTON", "SCROLLBAR", "REBAR", "TOOLBAR", "WINDOW", "COMBOBOX", "EXPLORERBAR", "STATUS", "SPIN",
};

}  // namespace

const char* TXThemeClassName(TTXThemeClass themeClass) { return kThemeClassNames[static_cast<std::size_t>(themeClass)]; }

const TTXSysParams& ThemeSysParams() { return sysParams; }

TTXMenuColors ResolveMenuColors(bool systemFlatMenus, int flatMenuStyle, TColor toolbarColor,
                                TColor toolbarTextColor) {
    // With the system's flat menus on, only fmsNeverFlat gives non-flat menus in the toolbar
    // colours; otherwise only fmsAlwaysFlat gives flat menus, drawn in window colours.
    if (systemFlatMenus) {
        if (flatMenuStyle == fmsNeverFlat) return {false, toolbarColor, toolbarTextColor};
        return {true, clMenu, clMenuText};
    }
    if (flatMenuStyle == fmsAlwaysFlat) return {true, clWindow, clWindowText};
    return {false, clMenu, clMenuText};
}

TTXThemeManager::TTXThemeManager() {
    // The window comes first because visual-style handles are opened on it during UpdateSysParams.
    TXThemeSystem().OpenWindow(*this);
    UpdateSysParams();
}

TTXThemeManager::~TTXThemeManager() {
    // Handles are closed before the visual-styles library is freed and the window is destroyed,
    // the reverse of the order in which they were opened.
    CloseThemeHandles();
    sysParams.VisualStylesActive = false;
    FreeUxTheme();
    TXThemeSystem().CloseWindow();
    listeners_.clear();
}

void* TTXThemeManager::WindowHandle() const { return TXThemeSystem().WindowHandle(); }

void TTXThemeManager::AddListener(ITXThemeListener& listener) {
    // Adding a listener that is already present does nothing, so each one hears each message once.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void TTXThemeManager::RemoveListener(ITXThemeListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void TTXThemeManager::CloseThemeHandles() {
    // Every open handle is closed, whether or not the styles were found active.
    for (void*& handle : sysParams.ThemeHandles) {
        if (handle) TXThemeSystem().CloseThemeData(handle);
        handle = nullptr;
    }
}

void TTXThemeManager::UpdateSysParams() {
    ITXThemeSystem& system = TXThemeSystem();
    system.RefreshDrawingCaches();

    // An 8-bit screen gives LowColor; a 16-bit or 32-bit screen does not.
    sysParams.LowColor = system.ScreenColorBits() < 12;
    // Compares only the low 24 bits with white, so any higher bits of the resolved colour do not
    // matter.
    sysParams.WhiteButtonFace = (ResolveColor(clBtnFace) & 0xFFFFFF) == 0xFFFFFF;
    sysParams.PlainColors = sysParams.LowColor || sysParams.WhiteButtonFace;

    // Everything from the last read is dropped first, so turning the styles off leaves no handle
    // open.
    CloseThemeHandles();
    FreeUxTheme();
    sysParams.VisualStylesActive = false;
    // Styles need version 5.1 or later, the enabled setting and a loaded library; handles are
    // opened only when the styles are in use.
    if (TXPlatform().VersionAtLeast(5, 1) && xpStylesEnabled_ && LoadUxTheme()) {
        sysParams.VisualStylesActive = UxThemeInUse();
        if (sysParams.VisualStylesActive)
            for (std::size_t i = 0; i < kTXThemeClassCount; ++i)
                sysParams.ThemeHandles[i] = system.OpenThemeData(kThemeClassNames[i]);
    }

    // These defaults stay unless the toolbar style supplies the property; each colour is read
    // separately.
    sysParams.ToolbarColor = clBtnFace;
    sysParams.ToolbarTextColor = clBtnText;
    if (sysParams.VisualStylesActive) {
        if (void* toolbar = sysParams.ThemeHandle(tcToolbar)) {
            TColor color = 0;
            if (system.GetThemeColor(toolbar, 0, 0, kTXToolbarFillColorProperty, color))
                sysParams.ToolbarColor = color;
            if (system.GetThemeColor(toolbar, 0, 0, kTXToolbarTextColorProperty, color))
                sysParams.ToolbarTextColor = color;
        }
    }

    const bool systemFlat = TXPlatform().VersionAtLeast(5, 1) && system.SystemFlatMenus();
    const TTXMenuColors menu =
        ResolveMenuColors(systemFlat, flatMenuStyle_, sysParams.ToolbarColor, sysParams.ToolbarTextColor);
    sysParams.FlatMenus = menu.FlatMenus;
    sysParams.MenuColor = menu.MenuColor;
    sysParams.MenuTextColor = menu.MenuTextColor;
}

// Result starts at 0 and each listener may overwrite it; the value after the last listener is
// returned.
intptr_t TTXThemeManager::Broadcast(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    TTXMessage message{msg, wParam, lParam, 0};
    if (listeners_.empty()) return message.Result;
    // A listener may add or remove listeners (a theme freed, a window destroyed, a handler that
    // switches themes): walk a copy and skip whoever left meanwhile.
    const std::vector<ITXThemeListener*> snapshot = listeners_;
    for (ITXThemeListener* listener : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) listener->Dispatch(message);
    return message.Result;
}

void TTXThemeManager::NotifyAll() {
    if (listeners_.empty()) return;
    // Listeners recompute on tscSysParams and repaint on tscEnd, so the three codes go out in this
    // order.
    Broadcast(kTXSysChangeMessage, tscBegin, 0);
    Broadcast(kTXSysChangeMessage, tscSysParams, 0);
    Broadcast(kTXSysChangeMessage, tscEnd, 0);
}

void TTXThemeManager::SystemChanged() {
    UpdateSysParams();  // refreshes the drawing caches and their gradient ramps too
    NotifyAll();
}

void TTXThemeManager::AppActivated(bool active) {
    Broadcast(kTXSysChangeMessage, active ? tscAppActivated : tscAppDeactivated, 0);
}

// An unchanged value returns early, without re-reading the parameters or notifying.
void TTXThemeManager::SetSysParam(int param, int value) {
    if (param == tspFlatMenuStyle) {
        if (flatMenuStyle_ == value) return;
        flatMenuStyle_ = value;
    } else if (param == tspXPStyles) {
        // A value of 0 means enabled: 0 turns XP styles on, and 2 or any other non-zero value
        // turns them off.
        if (xpStylesEnabled_ == (value == 0)) return;
        xpStylesEnabled_ = value == 0;
    } else {
        return;
    }
    UpdateSysParams();
    NotifyAll();
}

int TTXThemeManager::GetSysParam(int param) const {
    if (param == tspFlatMenuStyle) return flatMenuStyle_;
    if (param == tspXPStyles) return xpStylesEnabled_ ? 0 : 2;
    return -1;
}

TTXThemeManager* ThemeManager() { return manager.get(); }

void StartThemeManager() {
    // Later starts only raise the count.
    if (startCount++ > 0) return;
    sysParams = {};
    sysParams.HotLightColor = TXThemeSystem().HasHotLightColor() ? clHotLight : clHighlight;
    ClearThemeRegistry();
    manager = std::make_unique<TTXThemeManager>();
}

void StopThemeManager() {
    // A stop without a start is ignored, and only the stop that brings the count to 0 frees
    // anything.
    if (startCount == 0 || --startCount > 0) return;
    // The manager goes first, so its destructor closes its handles and window while the registry
    // still exists.
    manager.reset();
    ClearThemeRegistry();
}

void AddThemeNotification(ITXThemeListener& listener) {
    if (manager) manager->AddListener(listener);
}

void RemoveThemeNotification(ITXThemeListener& listener) {
    if (manager) manager->RemoveListener(listener);
}

void SetThemeSysParam(int param, int value) {
    // Debug builds stop here; otherwise a missing manager makes the call do nothing.
    assert(manager && "the themes have not started");
    if (manager) manager->SetSysParam(param, value);
}

int GetThemeSysParam(int param) {
    assert(manager && "the themes have not started");
    return manager ? manager->GetSysParam(param) : -1;
}

}  // namespace mosaro
