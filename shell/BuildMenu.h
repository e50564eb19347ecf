// The game's menus from the project's menu tree, and what each look code does to the theme and to
// the window's bars. The main window's menu object (TGameMenus) builds with it.
#pragma once

#include <cstdint>
#include <functional>

#include "data/ProjectData.h"

namespace mosaro {

class TTBCustomItem;
class TScriptItem;

// The menu byte of a menu record: which menu the record belongs to.
inline constexpr uint8_t kMenuBarByte = 0;
inline constexpr uint8_t kPopupMenuByte = 1;

// The look codes that choose a theme (the skinned and full-screen looks are in SkinLayout.h).
inline constexpr uint16_t kDefaultThemeLook = 15;
inline constexpr uint16_t kOfficeXPLook = 20;
inline constexpr uint16_t kStripesLook = 21;

// The names of the themes.
inline constexpr const char* kDefaultTheme = "Default";
inline constexpr const char* kOfficeXPTheme = "OfficeXP";
inline constexpr const char* kStripesTheme = "Stripes";

enum class TBarChange : uint8_t { Unchanged, Shown, Hidden };

// What a look code does: the theme it chooses (nil: the theme stays) with the visual-styles
// switch, the menu bar, the status bar and the window's border.
struct TLookRow {
    const char* Theme = nullptr;
    bool XPStyles = false;
    TBarChange MenuBar = TBarChange::Unchanged;
    TBarChange StatusBar = TBarChange::Unchanged;
    bool Borderless = false;
};
TLookRow LookOf(uint16_t Code);

// What a built item's click does: runs the record's command.
using TMenuCommand = std::function<void(TScriptItem& Command)>;

// Adds to Parent, in order, an item for every record of Records whose menu byte is MenuByte (the
// children of a record with the same byte): a record with children gives a submenu holding them,
// a record captioned "-" a separator, any other a plain item. Items are captioned with the
// record's caption, or its name when the caption is empty, and shown as the record's Visible flag
// says (separators always). The click of an item (a submenu's too) runs the record's command
// through Run, unless its action code is acClosePage; a plain item is its command's sender.
void BuildMenu(const TMenuTree& Records, uint8_t MenuByte, TTBCustomItem& Parent, const TMenuCommand& Run);

// Drops the sender of the commands of the records of MenuByte (their items are about to go).
void ForgetMenuSenders(const TMenuTree& Records, uint8_t MenuByte);

// Calls Visit with the item and the action code of every plain item built from the records of
// MenuByte.
void ForEachMenuCommand(const TMenuTree& Records, uint8_t MenuByte,
                        const std::function<void(TTBCustomItem& Item, int32_t Code)>& Visit);

}  // namespace mosaro
