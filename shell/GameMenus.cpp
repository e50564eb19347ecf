/*
 * Builds the main window's menu bar, popup menu and theme switcher from the project's menu tree,
 * and keeps them up to date. The constructor makes the docks, bar, popup and switcher as
 * components of the window. ApplyLook applies the skin look's theme and bar visibility and
 * rebuilds the bar, and BuildPopupMenu rebuilds the popup. Before each rebuild, and on
 * destruction, the tree's commands forget their items for that menu. Commands run through
 * CommandRunner, which skips them once the window's project is no longer the one the menu was
 * built with.
 */
#include "shell/GameMenus.h"

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/WindowSystem.h"
#include "data/ActionCodes.h"
#include "data/Project.h"
#include "shell/BuildMenu.h"
#include "themes/TXSwitcher.h"

namespace mosaro {

TGameMenus::TGameMenus(const TComponentPtr<TMosaroProject2>& Project, TForm& Window) : project_(Project) {
    TopDock = new TGameDock(&Window);
    TopDock->SetParent(&Window);
    BottomDock = new TGameDock(&Window);
    BottomDock->SetPosition(dpBottom);
    BottomDock->SetParent(&Window);
    MenuBar = new TGameToolbar(&Window);
    MenuBar->SetMenuBar(true);
    MenuBar->SetCurrentDock(TopDock);
    PopupMenu = new TGamePopupMenu(&Window);
    Switcher = new TTXSwitcher(&Window);
    Switcher->SetEnableXPStyles(true);
    Switcher->SetTheme(kOfficeXPTheme);
}

TGameMenus::~TGameMenus() {
    // The menus' commands no longer name their items (the window frees them after this object).
    if (project_) {
        ForgetMenuSenders(project_->MenuTree, kMenuBarByte);
        ForgetMenuSenders(project_->MenuTree, kPopupMenuByte);
    }
}

// The clock is removed before Clear and added back afterwards, so the clear does not take it and
// it stays last on the bar.
void TGameMenus::RebuildMenuBar() {
    const TMosaroProject2& project = *project_;
    TTBCustomItem& items = MenuBar->Items();
    // The clock is not the menu tree's: it stays, at the end.
    const bool withClock = clock_ && clock_->Parent() == &items;
    if (withClock) items.Remove(clock_.get());
    ForgetMenuSenders(project.MenuTree, kMenuBarByte);
    items.Clear();
    BuildMenu(project.MenuTree, kMenuBarByte, items, CommandRunner());
    if (withClock) items.Add(clock_.get());
}

std::function<void(TScriptItem&)> TGameMenus::CommandRunner() const {
    // The runner captures the window's project pointer by reference and the project it points to
    // now. At run time the two are compared, so a replaced project's commands do nothing.
    return lifetime_.Guard([&project = project_, built = project_.get()](TScriptItem& command) {
        // A command of a project that is no longer played runs nothing.
        if (project.get() == built) command.Execute();
    });
}

void TGameMenus::ApplyLook() {
    if (!project_) return;
    const TLookRow look = LookOf(project_->SkinLook);
    // A look without a theme leaves the current theme and styles as they are.
    if (look.Theme) {
        // The styles first: the new theme is made and painted with them already in force.
        Switcher->SetEnableXPStyles(look.XPStyles);
        Switcher->SetTheme(look.Theme);
    }
    switch (look.MenuBar) {
        case TBarChange::Shown: MenuBar->Show(); break;
        case TBarChange::Hidden: MenuBar->Hide(); break;
        case TBarChange::Unchanged: break;
    }
    // An empty tree leaves the bar's items as they stand.
    if (!project_->MenuTree.empty()) RebuildMenuBar();
}

// PopupEnabled ends up true only when the rebuilt popup has at least one item; without a project
// it is false.
bool TGameMenus::BuildPopupMenu() {
    TTBCustomItem& items = PopupMenu->Items();
    if (project_) ForgetMenuSenders(project_->MenuTree, kPopupMenuByte);
    items.Clear();
    PopupEnabled = false;
    if (!project_) return false;
    BuildMenu(project_->MenuTree, kPopupMenuByte, items, CommandRunner());
    PopupEnabled = items.Count() > 0;
    return PopupEnabled;
}

void TGameMenus::Popup(int X, int Y) {
    popupRunning_ = true;
    // The flag stays set while Popup runs its loop and is cleared however it returns;
    // MenuLoopRunning reads it.
    const ScopeExit done([this] { popupRunning_ = false; });
    PopupMenu->Popup(X, Y);
}

void TGameMenus::ToggleMenuBar() {
    if (MenuBar->Visible())
        MenuBar->Hide();
    else
        MenuBar->Show();
}

void TGameMenus::HideMenuBar() { MenuBar->Hide(); }

void TGameMenus::ShowClockItem() {
    // The clock is made once and added only when it is not already on the bar, so repeated calls
    // never duplicate it.
    if (!clock_) clock_ = MakeComponent<TGameMenuItem>();
    if (clock_->Parent() != &MenuBar->Items()) MenuBar->Items().Add(clock_.get());
}

void TGameMenus::ShowTime(const std::string& Text) {
    if (clock_) clock_->SetCaption(Text);
}

void TGameMenus::ShowSwitches(bool SoundOff, bool TimerOff, bool Paused) {
    if (!project_) return;
    // Only items whose code is sound, timer or pause get a check mark; every other item is left
    // untouched.
    const auto show = [&](TTBCustomItem& item, int32_t code) {
        switch (code) {
            case acSoundOnOff: item.SetChecked(SoundOff); break;
            case acTimerOnOff: item.SetChecked(TimerOff); break;
            case acPauseOnOff: item.SetChecked(Paused); break;
            default: break;
        }
    };
    ForEachMenuCommand(project_->MenuTree, kMenuBarByte, show);
    ForEachMenuCommand(project_->MenuTree, kPopupMenuByte, show);
}

// A menu bar whose view is in its modal state also counts as a running menu loop.
bool TGameMenus::MenuLoopRunning() const { return popupRunning_ || (MenuBar->View().State & vsModal) != 0; }

void TGameMenus::PostAfterMenus(std::function<void()> Call) {
    lifetime_.PostWhileAlive([this, call = std::move(Call)]() mutable {
        // While a menu loop runs, the mouse capture is cancelled and the call is posted again; it
        // runs once no loop is left.
        if (MenuLoopRunning()) {
            // The menu's loop ends when it loses the mouse; the call comes again after it.
            WindowSystem().CancelCapture();
            PostAfterMenus(std::move(call));
            return;
        }
        call();
    });
}

}  // namespace mosaro
