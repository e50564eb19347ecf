// TTXSwitcher: the component through which a program chooses the look of all its themed toolbars
// and menus at once: the current theme by name, whether the visual styles are used and the
// flat-menu style. It keeps no setting of its own: every property reads and writes the nexus's
// current theme and the theme manager's settings, which outlive the switcher.
//
// Every theme-change notice of the nexus raises OnThemeChange (a switch raises it three times;
// each system notice passed on once). The switcher hears them through a windowless control of its
// own in the nexus's notify list.
//
// Portable.
#pragma once

#include <memory>
#include <string>

#include "classlib/Events.h"
#include "classlib/Persistent.h"

namespace mosaro {

enum TFlatMenuStyle { fmsAuto, fmsEnable, fmsDisable };

class TTXSwitcher : public TComponent {
public:
    explicit TTXSwitcher(TComponent* owner = nullptr);
    ~TTXSwitcher() override;

    std::string ClassName() const override { return "TTXSwitcher"; }

    // The current theme's name; writing switches by name (a name that is not registered changes
    // nothing and raises nothing; the current one is switched to again).
    std::string Theme() const;
    void SetTheme(const std::string& value);
    // The theme manager's visual-styles setting (true without a manager; writing then does
    // nothing).
    bool EnableXPStyles() const;
    void SetEnableXPStyles(bool value);
    // The theme manager's flat-menu setting (fmsAuto without a manager; writing then does
    // nothing).
    TFlatMenuStyle FlatMenuStyle() const;
    void SetFlatMenuStyle(TFlatMenuStyle value);

    // Called with the switcher as sender on every theme-change notice.
    TNotifyEvent OnThemeChange;

    // The number of switchers that exist.
    static int Count();

private:
    class TNoticeWindow;
    void ThemeChanged();

    std::unique_ptr<TNoticeWindow> window_;
};

}  // namespace mosaro
