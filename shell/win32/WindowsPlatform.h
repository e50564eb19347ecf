// The shell's Windows platform: the system shell, the screen and the pointer, window stacking, the
// simple-sound player and GDI drawing of the shell's own controls. InstallShellWindowsPlatform
// installs it; the game calls it first thing in its main, and the shell's Windows test programs
// before their tests.
#pragma once

namespace mosaro {

class IShellPlatform;

void InstallShellWindowsPlatform();

// The platform itself (ShellPlatformWin.cpp).
IShellPlatform& WindowsShellPlatform();

}  // namespace mosaro
