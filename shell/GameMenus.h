// TGameMenus: the main window's menus, owned by it: a dock at the top holding the menu bar and an
// empty one at the bottom, the play area's right-click menu, the theme switcher, and in the
// full-screen look the clock on the menu bar. The menus are built from the project's menu tree (BuildMenu.h) when a game
// starts; their commands run the project's script items through the action dispatcher, after the
// menu has closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Lifetime.h"
#include "shell/MenuClasses.h"

namespace mosaro {

class TForm;
class TMosaroProject2;
class TScriptItem;
class TTXSwitcher;

class TGameMenus {
public:
    // The docks, the menu bar and the popup menu are the window's components (freed with it).
    TGameMenus(const TComponentPtr<TMosaroProject2>& Project, TForm& Window);
    ~TGameMenus();
    TGameMenus(const TGameMenus&) = delete;
    TGameMenus& operator=(const TGameMenus&) = delete;

    TGameDock* TopDock = nullptr;
    TGameDock* BottomDock = nullptr;
    TGameToolbar* MenuBar = nullptr;
    TGamePopupMenu* PopupMenu = nullptr;
    // Chooses the theme: visual styles on and "OfficeXP" at first, then as the look code says.
    TTXSwitcher* Switcher = nullptr;
    // The full-screen look's clock on the menu bar; nil before that look is first applied.
    TTBCustomItem* ClockItem() const { return clock_.get(); }

    // The project's look: the theme and the visual styles chosen and the menu bar shown or hidden
    // by its look code; then, when the project has a menu tree, the menu bar's items are built
    // anew from it.
    void ApplyLook();
    // Builds the popup menu's items anew from the project's menu tree; whether it has any (kept
    // in PopupEnabled: a right click beside the pieces opens it only then).
    bool BuildPopupMenu();
    bool PopupEnabled = false;
    // Opens the popup menu at a screen point; returns when it has closed (its command runs later).
    void Popup(int X, int Y);
    // F11: shows the menu bar when hidden, hides it when shown.
    void ToggleMenuBar();
    void HideMenuBar();
    // Puts the clock on the menu bar (made the first time; it stays when the bar is built anew).
    void ShowClockItem();
    // The clock's caption, when there is a clock.
    void ShowTime(const std::string& Text);
    // The check marks of the items of the switches: sound off, clock off, game paused.
    void ShowSwitches(bool SoundOff, bool TimerOff, bool Paused);

    // Whether a menu of the window runs its loop now.
    bool MenuLoopRunning() const;
    // Posts Call; when it comes while a menu runs its loop, the menu is closed first and Call
    // posted again, so that it runs once the loop has ended. Nothing runs after this object goes.
    void PostAfterMenus(std::function<void()> Call);

private:
    void RebuildMenuBar();
    // What a built menu item runs: its script item, while this object lives and the project it
    // was built from is still the one played.
    std::function<void(TScriptItem&)> CommandRunner() const;

    const TComponentPtr<TMosaroProject2>& project_;
    TComponentPtr<TTBCustomItem> clock_;
    bool popupRunning_ = false;
    TLifetime lifetime_;
};

}  // namespace mosaro
