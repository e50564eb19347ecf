// The popup animation of the themed menus: a mode chosen once (0 none, 1 as the system says, 2
// random, 3 unfold, 4 slide, 5 fade), lowered at construction to what the system offers, and the
// animation it gives each popup (0 none, 1 unfold, 2 slide, 3 fade).
#pragma once

namespace mosaro {

enum TTXAnimationMode { amNone, amSystem, amRandom, amUnfold, amSlide, amFade };
enum TTXPopupAnimation { paNone, paUnfold, paSlide, paFade };

class TTXMenuAnimation {
public:
    explicit TTXMenuAnimation(int mode);
    int Mode() const { return mode_; }
    // 0 always; 1 to 4 on Windows NT 5.0 or later and Windows 9x 4.10 or later; 5 only on NT 5.0
    // or later.
    static bool ModeAvailable(int mode);
    // The animation of the next popup. The system's menu animation and fade settings decide for
    // mode 1; mode 2 draws from the program's random generator.
    TTXPopupAnimation Choose() const;

private:
    int mode_;
};

// The object start-up makes (mode 1) and shut-down frees; nullptr outside that time, when
// popups behave as mode 1 asks.
TTXMenuAnimation* MenuAnimationObject();
// Installs Animation (the caller keeps it alive) and returns the one it replaces.
TTXMenuAnimation* SetMenuAnimationObject(TTXMenuAnimation* animation);
// The animation of the next popup under the installed object.
TTXPopupAnimation ChoosePopupAnimation();

}  // namespace mosaro
