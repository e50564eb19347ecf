// The themes' start-up and shut-down, called by the program's main (and by tests) explicitly:
// nothing of this runs from a static initialiser.
//
// StartThemes, in order: the imaging library's visual-styles helper (TThemeNexus), the theme
// manager, the sound warm-up thread, the three themes' registrations ("Default", "OfficeXP",
// "Stripes", each once), the nexus with "Default" current, the popup animation object (mode 1) and
// the extra colour names. StopThemes undoes it in reverse. Both are safe to call again: a second
// start while started and a stop while stopped do nothing. A start that raises undoes what it
// did and passes the exception on.
#pragma once

namespace mosaro {

void StartThemes();
void StopThemes();
bool ThemesStarted();

// The colour names start-up adds: "clHotLight" (the system hot-light colour), "clMoneyGreen",
// "clSkyBlue", "clCream" and "clMedGray".
void RegisterThemeColorNames();
void UnregisterThemeColorNames();

// Stops any sound and plays none (loading the sound services on the way); the system's answer.
bool PlayNoSound();
// What the warm-up thread calls: PlayNoSound, or a test's probe.
using TSoundWarmUpCall = bool (*)();

// Loads the sound services before the first menu sound: a thread of the lowest priority, on a
// small stack, that makes Call and ends (its handle is closed at once). Only on NT 5.0 or later;
// returns whether the thread was started.
bool StartSoundWarmUp(TSoundWarmUpCall call = PlayNoSound);

}  // namespace mosaro
