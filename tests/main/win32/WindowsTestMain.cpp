// The Windows test programs' main: the folders' Windows platforms first, as in the game, then the
// tests.
#include <gmock/gmock.h>

#include "classlib/win32/WindowsPlatform.h"
#include "gif/win32/WindowsPlatform.h"
#include "imaging/win32/WindowsPlatform.h"
#include "sound/win32/WindowsPlatform.h"
#include "themes/win32/WindowsPlatform.h"
#include "toolbars/win32/WindowsPlatform.h"

int main(int argc, char** argv) {
    mosaro::InstallClasslibWindowsPlatform();
    mosaro::InstallImagingWindowsPlatform();
    mosaro::InstallGifWindowsPlatform();
    mosaro::InstallSoundWindowsPlatform();
    mosaro::InstallToolbarsWindowsPlatform();
    mosaro::InstallThemesWindowsPlatform();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
