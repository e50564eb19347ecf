/*
 * Each theme joins the theme manager's listener list for its lifetime; by default Dispatch ignores
 * every message.
 */
#include "themes/TXTheme.h"

#include <utility>

#include "themes/TXThemeManager.h"

namespace mosaro {

TTXTheme::TTXTheme(std::string name) : name_(std::move(name)) { AddThemeNotification(*this); }

TTXTheme::~TTXTheme() { RemoveThemeNotification(*this); }

void TTXTheme::Dispatch(TTXMessage&) {}

}  // namespace mosaro
