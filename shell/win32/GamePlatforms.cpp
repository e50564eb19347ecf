/*
 * Installs, in one call, the Windows implementation of each library's platform layer in a fixed
 * order, classlib first and the shell last, and then installs the action dispatcher.
 */
#include "classlib/win32/WindowsPlatform.h"
#include "gif/win32/WindowsPlatform.h"
#include "imaging/win32/WindowsPlatform.h"
#include "shell/MainForm.h"
#include "shell/win32/WindowsPlatform.h"
#include "sound/win32/WindowsPlatform.h"
#include "themes/win32/WindowsPlatform.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

void InstallGameWindowsPlatforms() {
    InstallClasslibWindowsPlatform();
    InstallImagingWindowsPlatform();
    InstallGifWindowsPlatform();
    InstallSoundWindowsPlatform();
    InstallToolbarsWindowsPlatform();
    InstallThemesWindowsPlatform();
    InstallShellWindowsPlatform();
    InstallActionDispatcher();
}

}  // namespace mosaro
