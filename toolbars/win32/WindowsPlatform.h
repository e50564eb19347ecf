// The toolbar framework's Windows platform. InstallToolbarsWindowsPlatform installs every Windows
// implementation of the framework's seams; a Windows program calls it first thing in its main, as
// the Windows test programs' main does.
#pragma once

#include "toolbars/win32/TBPainterWin.h"

namespace mosaro {

void InstallToolbarsWindowsPlatform();

}  // namespace mosaro
