// The theme nexus: the one object that holds the current theme (an acquired TTXTheme) and the
// notify list of themed windows, and tells them when the theme changes.
//
// A switch (SetCurrentTheme) acquires the named theme, releases the one it replaces and sends
// every window in the list kTXThemeChangeMessage three times (WParam tscBegin, tscSysParams,
// tscEnd; LParam 1). The nexus listens to the theme manager too: the manager's system notices
// (kTXSysChangeMessage) are passed on to the windows as kTXThemeChangeMessage with the same
// WParam and LParam 0.
//
// The windows get their messages through ITXMessenger: Windows sends them to the window's
// handle; the headless messenger (and Windows, for a window that has no handle yet) hands them
// to the control's WndProc.
//
// Portable; the themes' start-up (win32/ThemesStartup.h) makes the nexus with "Default" and frees
// it at shut-down. Tests make their own with StartNexus / StopNexus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "themes/TXTheme.h"

namespace mosaro {

class TWinControl;

// --- Seam: messages to windows ---------------------------------------------------------------------
class ITXMessenger {
public:
    virtual ~ITXMessenger() = default;
    // Sends Msg to Window and returns its result (0 when the window leaves it alone).
    virtual intptr_t Send(TWinControl& window, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
};

// The messenger in use: the one installed last, else the headless one.
ITXMessenger& TXMessenger();
// Installs Messenger (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITXMessenger* SetTXMessenger(ITXMessenger* messenger);
// Hands the message to the control's WndProc (Result 0 when it does not handle it).
ITXMessenger& HeadlessTXMessenger();

// LParam of kTXThemeChangeMessage: a theme switch, or a system change passed on.
inline constexpr intptr_t kTXThemeSwitched = 1;
inline constexpr intptr_t kTXSystemChanged = 0;

// --- The nexus ---------------------------------------------------------------------------------------
class TTXNexus final : public ITXThemeListener {
public:
    // Acquires the theme named ThemeName (raises as AcquireTheme does: nothing is made then) and
    // joins the theme manager's listeners (when the manager runs).
    explicit TTXNexus(const std::string& themeName);
    // Leaves the manager's listeners and releases the current theme.
    ~TTXNexus();
    TTXNexus(const TTXNexus&) = delete;
    TTXNexus& operator=(const TTXNexus&) = delete;

    TTXTheme& Theme() const { return *theme_; }
    // The current theme's name, as registered.
    const std::string& ThemeName() const { return theme_->Name(); }

    // Nothing for a name that is not registered. Otherwise the named theme is acquired first (a
    // theme that raises while it is made leaves the current one in place, and nothing is sent),
    // then the current one is released, and the windows hear the three change notices. The
    // current theme's own name re-acquires it and still sends the notices.
    void SetTheme(const std::string& name);

    // Sends kTXThemeChangeMessage with each WParam in turn to every window of the notify list
    // that was there when the change began (added no later than the window with serial number
    // Joined; all of them by default). The list is taken once: a window added meanwhile hears
    // nothing of these, one removed meanwhile hears nothing more.
    static void Notify(const std::vector<uintptr_t>& codes, intptr_t lParam, uint64_t joined = UINT64_MAX);

    // The theme manager's notices: kTXSysChangeMessage is passed on to the windows. A window that
    // joins the list between a change's beginning and its end hears nothing of that change.
    void Dispatch(TTXMessage& message) override;

private:
    TTXTheme* theme_ = nullptr;
    // The last window listed when the system change now under way began (none under way: all).
    uint64_t changeJoined_ = UINT64_MAX;
};

// The nexus: made by StartNexus, nil before and after.
TTXNexus* Nexus();
// Makes the nexus with ThemeName as its current theme (nothing when one exists already; raises as
// AcquireTheme does). StopNexus frees it (nothing when none); the theme manager must still exist
// then if the nexus joined it.
void StartNexus(const std::string& themeName);
void StopNexus();

// The current theme: switches by name (nothing without a nexus, or for a name not registered),
// its name ("" without a nexus), the theme itself (raises "No current theme" without a nexus) or
// nil without a nexus.
void SetCurrentTheme(const std::string& name);
std::string GetCurrentTheme();
TTXTheme& CurrentTheme();
TTXTheme* CurrentThemeOrNull();

// The nexus's notify list: each window once, in the order added. A themed window adds itself when
// it is made and removes itself when it is freed; the list does not depend on the nexus existing
// (a window made before the themes start still hears every later switch). Not to be confused
// with the theme manager's listeners (AddThemeNotification of an ITXThemeListener,
// TXThemeManager.h).
void AddThemeNotification(TWinControl& window);
void RemoveThemeNotification(TWinControl& window);
bool HasThemeNotification(const TWinControl& window);
std::size_t ThemeNotificationCount();

}  // namespace mosaro
