// The shell's Windows platform: the system shell, the screen and the pointer, window stacking, the
// simple-sound player and GDI drawing of the shell's own controls. InstallShellWindowsPlatform
// installs it; the game calls it first thing in its main, and the shell's Windows test programs
// before their tests.
#pragma once

namespace mosaro {

class IShellPlatform;

void InstallShellWindowsPlatform();

// Every folder's Windows platform, the shell's included, and the action dispatcher: what the game
// installs first thing in its main (GamePlatforms.cpp).
void InstallGameWindowsPlatforms();

// The platform itself (ShellPlatformWin.cpp).
IShellPlatform& WindowsShellPlatform();

}  // namespace mosaro
