// The theme registry: theme classes registered under a name (compared case-insensitively, ASCII),
// in registration order, and the shared, counted instances acquired from it. Each theme is
// registered once, by the themes' start-up (win32/ThemesStartup.h); the registry owns the
// instances it makes and frees each at its last release.
//
// Every error raises the class library's Exception and changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "themes/TXTheme.h"

namespace mosaro {

// Makes a theme given the name it was registered under (the theme's Name).
using TTXThemeFactory = std::function<std::unique_ptr<TTXTheme>(const std::string& name)>;

// The factory of theme class T (constructed from its name).
template <typename T>
TTXThemeFactory ThemeFactory() {
    return [](const std::string& name) -> std::unique_ptr<TTXTheme> { return std::make_unique<T>(name); };
}

// Adds an entry without an instance. Raises "Cannot register theme" for an empty name, a name
// longer than 255 characters or no factory, and "Theme <Name> is already registered" when the name
// is there in any case.
void RegisterTheme(const std::string& name, TTXThemeFactory factory);
// The index of the entry named Name (any case), -1 when none.
int FindThemeIndex(const std::string& name);
bool IsThemeRegistered(const std::string& name);
// The number of entries and an entry's name (as registered), in registration order.
int ThemeCount();
std::string ThemeName(int index);

// The shared instance of the theme named Name, made by its factory at the first acquire; raises
// "Unknown theme <Name>" when the name is not registered. An exception of the factory passes on
// and leaves the entry without an instance. Each acquire is matched by one ReleaseTheme.
TTXTheme& AcquireTheme(const std::string& name);
// Counts one holder of Theme off; the last release frees the instance and sets Theme to nil
// (otherwise Theme is left alone). Raises "Cannot release theme" when no entry holds Theme (nil
// included).
void ReleaseTheme(TTXTheme*& theme);
// The number of holders of the theme named Name (0 when none or not registered).
int ThemeRefCount(const std::string& name);

// Frees every instance still held and empties the registry (the themes' shut-down).
void ClearThemeRegistry();

}  // namespace mosaro
