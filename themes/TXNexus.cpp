#include "themes/TXNexus.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "classlib/Controls.h"
#include "classlib/Exceptions.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"

namespace mosaro {

namespace {

class THeadlessTXMessenger final : public ITXMessenger {
public:
    intptr_t Send(TWinControl& window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
        intptr_t result = 0;
        return window.WndProc(msg, wParam, lParam, result) ? result : 0;
    }
};

ITXMessenger* installedMessenger = nullptr;
std::unique_ptr<TTXNexus> nexus;

// Each entry carries the serial number it was added with, so that a window freed during a
// broadcast and a new one made at the same address are told apart.
struct TListedWindow {
    TWinControl* Window = nullptr;
    uint64_t Serial = 0;
};

std::vector<TListedWindow>& NotifyList() {
    static std::vector<TListedWindow> windows;
    return windows;
}

uint64_t nextSerial = 0;

bool Listed(const TListedWindow& entry) {
    const auto& windows = NotifyList();
    return std::any_of(windows.begin(), windows.end(), [&](const TListedWindow& listed) {
        return listed.Window == entry.Window && listed.Serial == entry.Serial;
    });
}

bool Listed(const TWinControl* window) {
    const auto& windows = NotifyList();
    return std::any_of(windows.begin(), windows.end(),
                       [&](const TListedWindow& listed) { return listed.Window == window; });
}

}  // namespace

ITXMessenger& HeadlessTXMessenger() {
    static THeadlessTXMessenger messenger;
    return messenger;
}

ITXMessenger& TXMessenger() { return installedMessenger ? *installedMessenger : HeadlessTXMessenger(); }

ITXMessenger* SetTXMessenger(ITXMessenger* messenger) {
    ITXMessenger* previous = installedMessenger ? installedMessenger : &HeadlessTXMessenger();
    installedMessenger = messenger;
    return previous;
}

TTXNexus::TTXNexus(const std::string& themeName) : theme_(&AcquireTheme(themeName)) {
    AddThemeNotification(static_cast<ITXThemeListener&>(*this));
}

TTXNexus::~TTXNexus() {
    RemoveThemeNotification(static_cast<ITXThemeListener&>(*this));
    if (theme_) {
        try {
            ReleaseTheme(theme_);
        } catch (const Exception&) {
            // the registry was emptied under the nexus: nothing is left to release
        }
    }
}

void TTXNexus::SetTheme(const std::string& name) {
    if (!IsThemeRegistered(name)) return;
    // The new theme first: when it cannot be made, the current one stays and nobody is told.
    TTXTheme* next = &AcquireTheme(name);
    TTXTheme* previous = std::exchange(theme_, next);
    ReleaseTheme(previous);
    Notify({tscBegin, tscSysParams, tscEnd}, kTXThemeSwitched);
}

void TTXNexus::Notify(const std::vector<uintptr_t>& codes, intptr_t lParam, uint64_t joined) {
    const std::vector<TListedWindow> snapshot = NotifyList();
    for (uintptr_t code : codes)
        for (const TListedWindow& entry : snapshot)
            if (entry.Serial <= joined && Listed(entry))
                TXMessenger().Send(*entry.Window, kTXThemeChangeMessage, code, lParam);
}

void TTXNexus::Dispatch(TTXMessage& message) {
    if (message.Msg != kTXSysChangeMessage) return;
    // The manager tells a change as three notices: a window that joins after the first would
    // otherwise hear an end without a beginning.
    if (message.WParam == tscBegin) changeJoined_ = nextSerial;
    const uint64_t joined = message.WParam == tscSysParams || message.WParam == tscEnd ? changeJoined_ : UINT64_MAX;
    if (message.WParam == tscEnd) changeJoined_ = UINT64_MAX;
    Notify({message.WParam}, kTXSystemChanged, joined);
}

TTXNexus* Nexus() { return nexus.get(); }

void StartNexus(const std::string& themeName) {
    if (!nexus) nexus = std::make_unique<TTXNexus>(themeName);
}

void StopNexus() { nexus.reset(); }

void SetCurrentTheme(const std::string& name) {
    if (nexus) nexus->SetTheme(name);
}

std::string GetCurrentTheme() { return nexus ? nexus->ThemeName() : std::string(); }

TTXTheme& CurrentTheme() {
    if (!nexus) throw Exception("No current theme");
    return nexus->Theme();
}

TTXTheme* CurrentThemeOrNull() { return nexus ? &nexus->Theme() : nullptr; }

void AddThemeNotification(TWinControl& window) {
    if (!Listed(&window)) NotifyList().push_back({&window, ++nextSerial});
}

void RemoveThemeNotification(TWinControl& window) {
    auto& windows = NotifyList();
    std::erase_if(windows, [&](const TListedWindow& listed) { return listed.Window == &window; });
}

bool HasThemeNotification(const TWinControl& window) { return Listed(&window); }

std::size_t ThemeNotificationCount() { return NotifyList().size(); }

}  // namespace mosaro
