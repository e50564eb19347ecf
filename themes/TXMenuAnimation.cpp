/*
 * Picks the popup animation for themed menus. The constructor clamps the requested mode into 0..5
 * and steps it down until ModeAvailable accepts it for the running system version. Choose then
 * maps that mode to a popup animation each time it is called. ChoosePopupAnimation asks the
 * installed object, or a temporary mode-1 object when none is installed.
 */
#include "themes/TXMenuAnimation.h"

#include <algorithm>
#include <utility>

#include "classlib/Random.h"
#include "toolbars/TBSettings.h"

namespace mosaro {

namespace {

// Not owned: SetMenuAnimationObject only stores the caller's pointer here.
TTXMenuAnimation* installed = nullptr;

bool NT50OrLater(const TTBOsVersion& v) { return v.NT && v.Major >= 5; }
bool Win9x410OrLater(const TTBOsVersion& v) { return !v.NT && (v.Major > 4 || (v.Major == 4 && v.Minor >= 10)); }

}  // namespace

// The version is read on every call, and any mode outside 0..5 is reported unavailable.
bool TTXMenuAnimation::ModeAvailable(int mode) {
    const TTBOsVersion v = TBSysSettings().Version();
    if (mode == amNone) return true;
    if (mode >= amSystem && mode <= amSlide) return NT50OrLater(v) || Win9x410OrLater(v);
    if (mode == amFade) return NT50OrLater(v);
    return false;
}

// Example: mode 5 on Windows 9x 4.10 fails the fade check and drops to 4 (slide), while mode 9 is
// first clamped to 5; mode 0 always ends the loop.
TTXMenuAnimation::TTXMenuAnimation(int mode) : mode_(std::clamp(mode, 0, static_cast<int>(amFade))) {
    while (mode_ > amNone && !ModeAvailable(mode_)) --mode_;
}

TTXPopupAnimation TTXMenuAnimation::Choose() const {
    switch (mode_) {
        case amSystem:
            if (!TBSysSettings().MenuAnimation().value_or(false)) return paNone;
            return TBSysSettings().MenuFade().value_or(false) ? paFade : paSlide;
        case amRandom:
            // The draw starts one past paNone, and its range grows by one to reach paFade only
            // where fade is available.
            return static_cast<TTXPopupAnimation>(1 + Random(ModeAvailable(amFade) ? 3 : 2));
        case amUnfold: return paUnfold;
        case amSlide: return paSlide;
        case amFade: return paFade;
        default: return paNone;
    }
}

TTXMenuAnimation* MenuAnimationObject() { return installed; }

// std::exchange hands back the previous pointer so the caller can restore or free it.
TTXMenuAnimation* SetMenuAnimationObject(TTXMenuAnimation* animation) { return std::exchange(installed, animation); }

TTXPopupAnimation ChoosePopupAnimation() {
    if (installed) return installed->Choose();
    return TTXMenuAnimation(amSystem).Choose();
}

}  // namespace mosaro
