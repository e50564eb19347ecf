/*
 * Implements TTXSwitcher without any theme state of its own. Theme reads and writes the current
 * theme by name. The visual-styles and flat-menu properties translate to and from the theme
 * manager's system parameters, and return defaults or do nothing when there is no manager. A
 * private TNoticeWindow joins the theme notification list when it is built and leaves it when
 * destroyed. It turns each theme-change message into an OnThemeChange event with the switcher as
 * sender.
 */
#include "themes/TXSwitcher.h"

#include "classlib/Controls.h"
#include "themes/TXNexus.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

namespace {

// Raised in every constructor and lowered in every destructor; Count reports it.
int switcherCount = 0;

}  // namespace

// The switcher's place in the notify list: no window is ever made for it, so the nexus's messages
// reach its WndProc directly.
class TTXSwitcher::TNoticeWindow final : public TWinControl {
public:
    explicit TNoticeWindow(TTXSwitcher& switcher) : switcher_(switcher) { AddThemeNotification(*this); }
    ~TNoticeWindow() override { RemoveThemeNotification(*this); }

    std::string ClassName() const override { return "TTXSwitcherNotice"; }

    bool WndProc(uint32_t msg, uintptr_t, intptr_t, intptr_t& result) override {
        // Other messages are reported as unhandled.
        if (msg != kTXThemeChangeMessage) return false;
        switcher_.ThemeChanged();
        result = 0;
        return true;
    }

private:
    TTXSwitcher& switcher_;
};

TTXSwitcher::TTXSwitcher(TComponent* owner) : TComponent(owner), window_(std::make_unique<TNoticeWindow>(*this)) {
    ++switcherCount;
}

TTXSwitcher::~TTXSwitcher() {
    --switcherCount;
    // The reset happens in the destructor body, so the notice window leaves the notify list before
    // the switcher's members and base are torn down.
    window_.reset();  // out of the notify list
}

int TTXSwitcher::Count() { return switcherCount; }

void TTXSwitcher::ThemeChanged() {
    RaiseEvent(*this, OnThemeChange, this);
}

std::string TTXSwitcher::Theme() const { return GetCurrentTheme(); }

void TTXSwitcher::SetTheme(const std::string& value) { SetCurrentTheme(value); }

// A parameter value of 0 means the styles are on. Writing true stores 0 and writing false stores
// 2.
bool TTXSwitcher::EnableXPStyles() const { return !ThemeManager() || GetThemeSysParam(tspXPStyles) == 0; }

void TTXSwitcher::SetEnableXPStyles(bool value) {
    if (ThemeManager()) SetThemeSysParam(tspXPStyles, value ? 0 : 2);
}

TFlatMenuStyle TTXSwitcher::FlatMenuStyle() const {
    if (!ThemeManager()) return fmsAuto;
    // fmsAlwaysFlat maps to fmsEnable and fmsNeverFlat to fmsDisable; any other value reads as
    // fmsAuto. Writing fmsAuto stores fmsFollowSystem.
    switch (GetThemeSysParam(tspFlatMenuStyle)) {
    case fmsAlwaysFlat:
        return fmsEnable;
    case fmsNeverFlat:
        return fmsDisable;
    default:
        return fmsAuto;
    }
}

void TTXSwitcher::SetFlatMenuStyle(TFlatMenuStyle value) {
    if (!ThemeManager()) return;
    const int setting = value == fmsEnable ? fmsAlwaysFlat : value == fmsDisable ? fmsNeverFlat : fmsFollowSystem;
    SetThemeSysParam(tspFlatMenuStyle, setting);
}

}  // namespace mosaro
