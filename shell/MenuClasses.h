// The classes the game's menus are made of: the docks, the menu bar, the popup menu and the items
// built from the project's menu tree.
#pragma once

#include "themes/TXDock.h"
#include "themes/TXItem.h"
#include "themes/TXPopup.h"
#include "themes/TXToolbar.h"

namespace mosaro {

using TGameDock = TTXDock;
using TGameToolbar = TTXToolbar;
using TGamePopupMenu = TTXPopupMenu;
using TGameMenuItem = TTXItem;
using TGameSubmenuItem = TTXSubmenuItem;
using TGameSeparatorItem = TTXSeparatorItem;

}  // namespace mosaro
