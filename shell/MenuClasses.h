// The classes the game's menus are made of: the docks, the menu bar, the popup menu and the items
// built from the project's menu tree.
#pragma once

#include "toolbars/Dock.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/Toolbar.h"

namespace mosaro {

using TGameDock = TTBDock;
using TGameToolbar = TTBCustomToolbar;
using TGamePopupMenu = TTBPopupMenu;
using TGameMenuItem = TTBItem;
using TGameSubmenuItem = TTBSubmenuItem;
using TGameSeparatorItem = TTBSeparatorItem;

}  // namespace mosaro
