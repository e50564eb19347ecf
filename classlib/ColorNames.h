// Named colours: the names a program gives colours (the themes add theirs at start-up), found in
// any case (ASCII), and the reading of a colour from text: a registered name or a number.
#pragma once

#include <string>
#include <string_view>

#include "classlib/Graphics.h"

namespace mosaro {

// Adds Name with Value; a name that is there already (in any case) takes the new value.
void RegisterColorName(const std::string& name, TColor value);
// Takes Name out (any case); nothing when it is not there.
void UnregisterColorName(std::string_view name);
// The colour registered as Ident (any case); false when none.
bool IdentToColor(std::string_view ident, TColor& color);
// The first name registered for Color, as registered; false when none.
bool ColorToIdent(TColor color, std::string& ident);
// A colour from text: a registered name, or a 32-bit number in decimal (a leading '-' allowed)
// or in hexadecimal after "$" or "0x". False for anything else (nothing around it, no overflow).
bool StringToColor(std::string_view text, TColor& color);

}  // namespace mosaro
